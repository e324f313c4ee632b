#pragma once
#include <string>

namespace quarvo::private_files {

// The database holds password hashes and minors' personal data, so its files are
// for the owner only, whatever the umask of the process that starts the server.

// Creates the folder and any missing parents with mode 0700 (folders that
// already exist are left as they are: they may be shared ones like /tmp).
// Throws std::runtime_error when a folder cannot be made.
void create_private_dirs(const std::string& dir);

// Before the database at `path` is opened: creates the file with mode 0600 when
// missing, and takes group/other access away from it and from its "-wal",
// "-shm" and "-journal" side files when present. SQLite gives side files it
// creates later the mode of the main file. Paths that are not plain files
// (empty, ":memory:", "file:" URIs) are left alone.
void prepare_database_file(const std::string& path);

}  // namespace quarvo::private_files
