#include "single_instance.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarvo::platform {
namespace {

// The runtime directory, or a private folder under /tmp when the session has none.
// Only a directory that belongs to this user and nobody else can use is accepted.
std::string private_runtime_dir() {
  std::string dir;
  if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    dir = runtime;
  } else {
    dir = std::string(g_get_tmp_dir()) + "/br.com.pedralume.quarvo-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
  }
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir;
}

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool read_all(int fd, char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::recv(fd, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool fill_address(sockaddr_un& addr, const std::string& path) {
  addr = {};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Sends the hand-over and waits until the running instance has handled it.
bool hand_over(const std::string& socket_path, const std::vector<std::string>& args) {
  sockaddr_un addr;
  if (!fill_address(addr, socket_path)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return false;
  }
  // The listener must be this same user: the directory alone could be another's.
  ucred peer{};
  socklen_t len = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::getuid()) {
    ::close(fd);
    return false;
  }
  gchar* cwd = g_get_current_dir();
  std::string frame = handover::encode_frame(handover::kCode, handover::build_text(cwd, args));
  g_free(cwd);
  bool sent = write_all(fd, frame.data(), frame.size());
  if (sent) {
    char ack = 0;
    // Returns once the running instance answered or closed the connection.
    read_all(fd, &ack, 1);
  }
  ::close(fd);
  return sent;
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (watch_) g_source_remove(watch_);
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    ::unlink(socket_path_.c_str());
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);  // releases the lock
}

SingleInstance::Role SingleInstance::start(const std::string& identifier, const std::vector<std::string>& args,
                                           OnForwarded on_forwarded) {
  const std::string dir = private_runtime_dir();
  if (dir.empty()) return Role::kUnmanaged;
  const std::string lock_path = dir + "/" + identifier + std::string(handover::kLockSuffix);
  socket_path_ = dir + "/" + identifier + std::string(handover::kListenerSuffix);

  lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0) return Role::kUnmanaged;
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
    return hand_over(socket_path_, args) ? Role::kHandedOver : Role::kUnmanaged;
  }

  // First instance: whatever socket file is left belongs to an instance that ended.
  ::unlink(socket_path_.c_str());
  sockaddr_un addr;
  if (!fill_address(addr, socket_path_)) return Role::kFirst;
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_fd_ < 0) return Role::kFirst;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_fd_, 8) != 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    return Role::kFirst;
  }
  ::chmod(socket_path_.c_str(), 0600);
  on_forwarded_ = std::move(on_forwarded);
  watch_ = g_unix_fd_add(listen_fd_, G_IO_IN, &SingleInstance::on_connection, this);
  return Role::kFirst;
}

gboolean SingleInstance::on_connection(gint fd, GIOCondition, gpointer data) {
  auto* self = static_cast<SingleInstance*>(data);
  while (true) {
    int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    self->serve(client);
    ::close(client);
  }
  return G_SOURCE_CONTINUE;
}

void SingleInstance::serve(int client) {
  ucred peer{};
  socklen_t len = sizeof peer;
  if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::getuid()) return;
  // The sender writes everything before it waits; a stalled one must not freeze the window.
  timeval limit{2, 0};
  ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  int flags = ::fcntl(client, F_GETFL);
  ::fcntl(client, F_SETFL, flags & ~O_NONBLOCK);

  unsigned char header[handover::kHeaderSize];
  if (!read_all(client, reinterpret_cast<char*>(header), sizeof header)) return;
  auto frame = handover::decode_header(header);
  if (!frame) return;
  std::string text(frame->length, '\0');
  if (!read_all(client, text.data(), text.size())) return;
  // Messages with any other code are not for us; the sender is still released.
  if (frame->code == handover::kCode && on_forwarded_) on_forwarded_(handover::split_text(text));
  const char ack = 1;
  write_all(client, &ack, 1);
}

}  // namespace quarvo::platform
