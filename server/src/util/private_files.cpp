/*
 * Makes folders and the database file owner-only through POSIX calls. Any failure throws
 * std::runtime_error carrying the errno text.
 */
#include "util/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace quarvo::private_files {
namespace {

// Reads errno, so it must run right after the call that failed, before anything else can change
// it.
[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Drops group and other bits of an existing file; a missing one is fine.
void restrict_if_present(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    fail("cannot inspect", path);
  }
  // Non-regular files are left alone, and so is a file with no group or other bits. Otherwise only
  // the owner bits are kept, so 0644 becomes 0600.
  if (!S_ISREG(st.st_mode) || (st.st_mode & 077) == 0) return;
  if (::chmod(path.c_str(), st.st_mode & 0700) != 0) fail("cannot restrict", path);
}

}  // namespace

void create_private_dirs(const std::string& dir) {
  if (dir.empty()) return;
  std::filesystem::path built;
  // Builds the path one piece at a time so that every missing parent gets made. For an absolute
  // path the first piece is "/", which already exists and hits EEXIST.
  for (const auto& part : std::filesystem::path(dir)) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0) {
      // mkdir's mode passes through the umask, which may take owner bits too.
      if (::chmod(built.c_str(), 0700) != 0) fail("cannot restrict", built.string());
    } else if (errno != EEXIST) {
      fail("cannot create folder", built.string());
    }
  }
}

void prepare_database_file(const std::string& path) {
  if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
  // The mode applies only when open creates the file, and the umask can only narrow it. An
  // existing file keeps its mode, which the loop below then restricts; the empty suffix stands for
  // the main file.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) fail("cannot open database", path);
  ::close(fd);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) restrict_if_present(path + suffix);
}

}  // namespace quarvo::private_files
