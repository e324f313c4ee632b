#include "http/service_host.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "http/json_io.h"
#include "util/log_text.h"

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
  std::printf("%s %s %s %d %lldms\n", service, log_text::escape(req.method).c_str(),
              log_text::escape(req.path).c_str(), res.status, ms);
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

// Enough workers for the page, the desktop client's parallel loads and a busy
// club on one machine, with room left when some connections are slow.
ConnectionLimits api_limits() {
  ConnectionLimits l;
  l.workers = 96;
  return l;
}

ConnectionLimits chat_limits() {
  ConnectionLimits l;
  l.workers = 16;
  return l;
}

void setup_common(httplib::Server& s) {
  s.set_payload_max_length(kMaxBodyBytes);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(10, 0);
}

// A Content-Length that is not a plain number, or one beyond the body limit, is
// answered before any of the body is waited for, and the connection is closed
// since the unread bytes would otherwise be taken for the next request.
std::optional<int> refuse_length(const httplib::Request& req) {
  const auto count = req.get_header_value_count("Content-Length");
  if (count == 0) return std::nullopt;
  const auto first = req.get_header_value("Content-Length", 0);
  for (std::size_t i = 1; i < count; ++i) {
    if (req.get_header_value("Content-Length", i) != first) return 400;
  }
  if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) return 400;
  const auto digits = first.find_first_not_of('0');
  if (digits == std::string::npos) return std::nullopt;  // zero
  if (first.size() - digits > 10 || std::stoull(first.substr(digits)) > kMaxBodyBytes) return 413;
  return std::nullopt;
}

// A request with neither Content-Length nor Transfer-Encoding has no body, but
// the library would wait for one until the client closes: mark it empty.
void no_length_means_no_body(const httplib::Request& req) {
  if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding")) return;
  // The library's request object is not const; it only hands it out as one.
  const_cast<httplib::Request&>(req).set_header("Content-Length", "0");
}

httplib::Server::HandlerResponse before_routing(const httplib::Request& req, httplib::Response& res,
                                               bool json_answers) {
  mark_start();
  no_length_means_no_body(req);
  const auto refused = refuse_length(req);
  if (!refused) return httplib::Server::HandlerResponse::Unhandled;
  BoundedServer::close_after_answer();
  res.set_header("Connection", "close");
  res.status = *refused;
  if (json_answers) send_detail(res, *refused, default_detail(*refused));
  else res.set_content(default_detail(*refused), "text/plain; charset=utf-8");
  return httplib::Server::HandlerResponse::Handled;
}

// The cause of an unexpected failure goes to the log, never to the client (the
// library would otherwise put it in a header of the answer).
void log_exception(const char* service, const httplib::Request& req, const std::exception_ptr& ep) {
  std::string what = "unknown error";
  try {
    if (ep) std::rethrow_exception(ep);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::cerr << service << " error in " << log_text::escape(req.method) << ' '
            << log_text::escape(req.path) << ": " << log_text::escape(what) << std::endl;
}

}  // namespace

ServiceHost::ServiceHost(std::string host, const RouteInstaller& install_routes)
    : host_(std::move(host)), api_(api_limits()), chat_(chat_limits()) {
  setup_common(api_);
  setup_common(chat_);

  // Answers carry personal data: never sniffed as another type, never cached.
  // The chat sign-in page asks for a password, so no other page may frame it
  // (its routes mark their own answers no-store).
  api_.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
  chat_.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                             {"X-Frame-Options", "DENY"},
                             {"Content-Security-Policy", "frame-ancestors 'none'"}});

  api_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    return before_routing(req, res, true);
  });
  chat_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    return before_routing(req, res, false);
  });

  api_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) send_detail(res, res.status, default_detail(res.status));
  });
  chat_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(default_detail(res.status), "text/plain; charset=utf-8");
  });
  api_.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    log_exception("api", req, ep);
    send_detail(res, 500, default_detail(500));
  });
  chat_.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    log_exception("chat", req, ep);
    res.status = 500;
    res.set_content(default_detail(500), "text/plain; charset=utf-8");
  });

  api_.set_logger([](const httplib::Request& q, const httplib::Response& r) { log_request("api", q, r); });
  chat_.set_logger([](const httplib::Request& q, const httplib::Response& r) { log_request("chat", q, r); });

  install_routes(api_, chat_);
}

ServiceHost::~ServiceHost() = default;

bool ServiceHost::bind(int api_port, int chat_port) {
  if (!api_.bind_listener(host_, api_port)) {
    std::cerr << "quarvo-server: cannot listen on " << host_ << ':' << api_port << std::endl;
    return false;
  }
  if (!chat_.bind_listener(host_, chat_port)) {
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
