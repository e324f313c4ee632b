#include "http/connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace quarvo::http {
namespace {

using Clock = std::chrono::steady_clock;

thread_local bool t_close_after_answer = false;

// Waits until `sock` is ready for `events` or `deadline` passes; true when ready.
bool wait_ready(socket_t sock, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{sock, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 60'000)));
    if (n > 0) return true;  // ready, or an error/hang-up the next call reports
    if (n < 0 && errno != EINTR) return false;
  }
}

void ip_and_port(const sockaddr_storage& addr, std::string& ip, int& port) {
  std::array<char, NI_MAXHOST> host{};
  std::array<char, NI_MAXSERV> serv{};
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), sizeof(addr), host.data(), host.size(),
                    serv.data(), serv.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host.data();
    port = std::atoi(serv.data());
  }
}

// The socket as the library's Stream, with a deadline for each phase of a
// request: headers (whole), body (whole), answer (each wait).
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, const ConnectionLimits& limits) : sock_(sock), limits_(limits) {}

  // A new request begins; its headers are due `limits.headers` after `start`.
  void begin_request(Clock::time_point start) {
    in_headers_ = true;
    line_end_ = 0;
    deadline_ = start + limits_.headers;
  }

  bool has_buffered() const { return begin_ < end_; }

  bool is_readable() const override { return has_buffered() || wait_ready(sock_, POLLIN, deadline_); }
  bool is_writable() const override {
    return wait_ready(sock_, POLLOUT, Clock::now() + limits_.write);
  }

  ssize_t read(char* ptr, size_t size) override {
    if (!has_buffered()) {
      if (!wait_ready(sock_, POLLIN, deadline_)) return -1;
      ssize_t n;
      do {
        n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) return n;
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_.data() + begin_, n);
    begin_ += n;
    if (in_headers_) watch_header_end(ptr, n);
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    std::size_t sent = 0;
    while (sent < size) {
      if (!is_writable()) return -1;
      const ssize_t n = ::send(sock_, ptr + sent, size - sent, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return -1;
      }
      sent += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip_and_port(addr, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip_and_port(addr, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  // The headers end at the first "\r\n\r\n"; from then on the body deadline applies.
  void watch_header_end(const char* p, std::size_t n) {
    static constexpr char kEnd[] = "\r\n\r\n";
    for (std::size_t i = 0; i < n; ++i) {
      line_end_ = p[i] == kEnd[line_end_] ? line_end_ + 1 : (p[i] == '\r' ? 1 : 0);
      if (line_end_ == 4) {
        in_headers_ = false;
        deadline_ = Clock::now() + limits_.body;
        return;
      }
    }
  }

  socket_t sock_;
  const ConnectionLimits& limits_;
  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool in_headers_ = true;
  int line_end_ = 0;
  Clock::time_point deadline_{};
};

// The answer went out before the body was read. Closing now would make the
// kernel reset the connection over the unread bytes, and a client still
// sending its body could lose the answer; so the sending side is closed and
// what still arrives is read and dropped for a short while.
void linger(socket_t sock) {
  ::shutdown(sock, SHUT_WR);
  const auto until = Clock::now() + std::chrono::seconds(2);
  std::array<char, 16384> sink{};
  while (wait_ready(sock, POLLIN, until)) {
    const ssize_t n = ::recv(sock, sink.data(), sink.size(), 0);
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
}

}  // namespace

BoundedServer::BoundedServer(ConnectionLimits limits) : limits_(limits) {
  const std::size_t workers = limits_.workers;
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  set_tcp_nodelay(true);
  // The library's default asks for SO_REUSEPORT, which lets another program of the
  // same user bind the port beside us and take our connections, and still refuses a
  // restart while the last run's connections wait out TIME_WAIT. SO_REUSEADDR alone
  // gives the quick restart without sharing the port.
  set_socket_options([this](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    listening_ = sock;
  });
  set_keep_alive_max_count(limits_.requests_per_connection);
  set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count());
}

bool BoundedServer::bind_listener(const std::string& host, int port) {
  if (!bind_to_port(host, port)) return false;
  // The library listens with a queue of five connections. When the clients of a
  // busy club reconnect together (kept-alive connections are closed after a number
  // of requests) the queue overflows, the system drops the surplus, and each of
  // those clients waits a full second before it tries again. Listening once more on
  // the bound socket only lengthens the queue.
  if (listening_ != INVALID_SOCKET) ::listen(listening_, SOMAXCONN);
  return true;
}

void BoundedServer::close_after_answer() { t_close_after_answer = true; }

bool BoundedServer::process_and_close_socket(socket_t sock) {
  const int on = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));

  DeadlineStream stream(sock, limits_);
  bool ok = false;
  // The first request is due as soon as the connection is accepted; later ones
  // may come after an idle pause, and their headers are timed from their first byte.
  auto start = Clock::now();
  for (std::size_t served = 0; served < limits_.requests_per_connection; ++served) {
    if (svr_sock_ == INVALID_SOCKET) break;
    if (served > 0) {
      // Waits in short slices so that a stopping server lets idle connections go.
      const auto idle_until = Clock::now() + limits_.idle;
      bool ready = stream.has_buffered();
      while (!ready && svr_sock_ != INVALID_SOCKET && Clock::now() < idle_until) {
        ready = wait_ready(sock, POLLIN, std::min(idle_until, Clock::now() + std::chrono::milliseconds(200)));
      }
      if (!ready) break;
      start = Clock::now();
    }
    stream.begin_request(start);
    t_close_after_answer = false;
    const bool last = served + 1 == limits_.requests_per_connection;
    bool closed = false;
    ok = process_request(stream, last, closed, nullptr);
    if (!ok || closed || t_close_after_answer) break;
  }
  if (t_close_after_answer) linger(sock);
  t_close_after_answer = false;
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace quarvo::http
