#pragma once
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "http/connection.h"

namespace quarvo::http {

// The two listeners of the executable: the REST contract and, on its own port
// (so its origin differs), the chat sign-in stand-in. Both bind loopback only.
class ServiceHost {
 public:
  // Puts the routes on the REST listener and on the chat listener.
  using RouteInstaller = std::function<void(httplib::Server& api, httplib::Server& chat)>;

  ServiceHost(std::string host, const RouteInstaller& install_routes);
  ~ServiceHost();

  // Binds both ports; false (with a message on stderr) when either is taken.
  bool bind(int api_port, int chat_port);
  // Serves until stop(); blocks.
  void run();
  // Safe from any thread.
  void stop();

 private:
  std::string host_;
  BoundedServer api_;
  BoundedServer chat_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_requested_ = false;
  int listeners_ended_ = 0;
};

}  // namespace quarvo::http
