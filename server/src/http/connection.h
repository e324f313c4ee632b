#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace quarvo::http {

// How long a connection may hold one of the server's workers. The library
// serves each connection on one worker thread and its own time-out applies to
// every single read, so a client that sends a byte now and then could hold a
// worker for hours; here the request line and headers have one deadline as a
// whole, and idle keep-alive connections are let go soon.
struct ConnectionLimits {
  std::chrono::milliseconds headers{5000};       // first byte .. blank line after the headers
  std::chrono::milliseconds body{30000};         // the whole body
  std::chrono::milliseconds idle{5000};          // between requests on a kept-alive connection
  std::chrono::milliseconds write{10000};        // each wait for the client to take the answer
  std::size_t requests_per_connection = 100;
  std::size_t workers = 64;
};

// An httplib::Server that reads requests through deadline-bound streams, sets
// TCP_NODELAY on every accepted connection (small answers on a kept-alive
// connection otherwise wait for the client's delayed ACK) and serves them from
// a pool of `workers` threads.
class BoundedServer : public httplib::Server {
 public:
  explicit BoundedServer(ConnectionLimits limits = {});

  // Binds and listens like bind_to_port, with a connection queue as long as the
  // system allows.
  bool bind_listener(const std::string& host, int port);

  // Called from a handler (or the pre-routing hook): the connection is closed
  // once the current answer is written, e.g. when a refused body is left unread.
  static void close_after_answer();

 private:
  bool process_and_close_socket(socket_t sock) override;

  ConnectionLimits limits_;
  socket_t listening_ = INVALID_SOCKET;
};

}  // namespace quarvo::http
