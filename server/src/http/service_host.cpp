#include "http/service_host.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "http/json_io.h"

namespace quarvo::http {
namespace {

using Clock = std::chrono::steady_clock;
// Each request is served start to end on one worker thread, so the start time
// can travel from the pre-routing hook to the logger through a thread-local.
thread_local Clock::time_point t_started{};

void mark_start() { t_started = Clock::now(); }

// Method, path (never the query, which may carry search text), status, ms.
void log_request(const char* service, const httplib::Request& req, const httplib::Response& res) {
  long long ms = 0;
  if (t_started != Clock::time_point{}) {
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t_started).count();
    t_started = Clock::time_point{};
  }
  std::printf("%s %s %s %d %lldms\n", service, req.method.c_str(), req.path.c_str(), res.status, ms);
  std::fflush(stdout);
}

const char* default_detail(int status) {
  switch (status) {
    case 400: return "Requisição inválida.";
    case 404: return "Recurso não encontrado.";
    case 405: return "Método não permitido para este recurso.";
    case 413: return "O corpo da requisição excede o limite de 2 MB.";
    case 414: return "Endereço longo demais.";
    default: return status >= 500 ? "Erro interno do servidor. Tente novamente." : "Requisição recusada.";
  }
}

void setup_common(httplib::Server& s) {
  s.set_payload_max_length(kMaxBodyBytes);
  s.set_keep_alive_max_count(100);
  s.set_read_timeout(30, 0);
  s.set_write_timeout(30, 0);
}

}  // namespace

ServiceHost::ServiceHost(std::string host, const RouteInstaller& install_routes)
    : host_(std::move(host)) {
  setup_common(api_);
  setup_common(chat_);

  // An oversize body with a Content-Length is skipped unread by the library
  // (payload limit above) and answered 413 through the error handler.
  api_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    mark_start();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  chat_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    mark_start();
    return httplib::Server::HandlerResponse::Unhandled;
  });

  api_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) send_detail(res, res.status, default_detail(res.status));
  });
  chat_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(default_detail(res.status), "text/plain; charset=utf-8");
  });
  api_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    send_detail(res, 500, default_detail(500));
  });

  api_.set_logger([](const httplib::Request& q, const httplib::Response& r) { log_request("api", q, r); });
  chat_.set_logger([](const httplib::Request& q, const httplib::Response& r) { log_request("chat", q, r); });

  install_routes(api_, chat_);
}

ServiceHost::~ServiceHost() = default;

bool ServiceHost::bind(int api_port, int chat_port) {
  if (!api_.bind_to_port(host_, api_port)) {
    std::cerr << "quarvo-server: cannot listen on " << host_ << ':' << api_port << std::endl;
    return false;
  }
  if (!chat_.bind_to_port(host_, chat_port)) {
    std::cerr << "quarvo-server: cannot listen on " << host_ << ':' << chat_port << std::endl;
    return false;
  }
  return true;
}

void ServiceHost::run() {
  auto listen = [this](httplib::Server& server) {
    server.listen_after_bind();
    std::lock_guard lock(mutex_);
    ++listeners_ended_;
    changed_.notify_all();
  };
  std::thread api_thread(listen, std::ref(api_));
  std::thread chat_thread(listen, std::ref(chat_));
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stop_requested_ || listeners_ended_ > 0; });
  // A listener that has not entered its accept loop yet ignores stop(), so the
  // stop is repeated until both have ended (a signal may come right after bind).
  while (listeners_ended_ < 2) {
    api_.stop();
    chat_.stop();
    changed_.wait_for(lock, std::chrono::milliseconds(20));
  }
  lock.unlock();
  api_thread.join();
  chat_thread.join();
}

void ServiceHost::stop() {
  std::lock_guard lock(mutex_);
  stop_requested_ = true;
  changed_.notify_all();
}

}  // namespace quarvo::http
