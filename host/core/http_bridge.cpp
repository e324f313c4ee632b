#include "http_bridge.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <set>

#include "curl_api.h"
#include "http_bridge_reason.h"

namespace quarvo::http {
namespace {

constexpr const char* kBridgeVersion = "1.2.0";

using Clock = std::chrono::steady_clock;
// A small answer's body usually trails its head by microseconds; its head waits this
// long at most for it, so that both go out together.
constexpr auto kSmallBodyWait = std::chrono::milliseconds(3);
constexpr curl_off_t kSmallBody = 64 * 1024;

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool is_token(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (c <= 0x20 || c >= 0x7f || std::strchr("\"(),/:;<=>?@[\\]{}", c) != nullptr) return false;
  }
  return true;
}

bool is_header_value(std::string_view s) {
  for (unsigned char c : s) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// Only reached once a request was admitted, which needed the library loaded.
const curl::Api& lib() { return *curl::api(); }

}  // namespace

std::string default_user_agent() { return std::string("quarvo-http-bridge/") + kBridgeVersion; }

struct Bridge::Transfer {
  std::uint64_t request_id = 0;
  std::uint64_t body_id = 0;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  std::string request_body;
  char error_buffer[CURL_ERROR_SIZE] = {};
  long max_redirections = 10;

  // Head being received. A header block that leads to a redirection or an interim
  // 1xx answer is dropped; the first final block becomes the head.
  HeaderList block_headers;
  std::string block_reason;
  bool block_has_location = false;
  bool sets_cookie = false;  // the jar is written again once the transfer is over
  bool head_ready = false;
  ResponseHead head;
  HeadCallback on_head;
  bool whole_body = false;  // a body already complete goes with the head
  Clock::time_point head_held_until{};  // set while the head waits for a small body

  // Body handed over on demand.
  std::string buffer;
  size_t buffer_limit = 0;
  bool paused = false;
  PieceCallback on_piece;

  bool finished = false;
  std::string failure;  // empty when the transfer ended well
};

struct Bridge::Worker {
  Bridge& bridge;
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  CURL* jar = nullptr;  // writes the shared cookies to the jar file; none without a file
  std::mutex mutex;
  std::vector<std::function<void(Worker&)>> queue;
  bool stop = false;
  std::map<std::uint64_t, std::shared_ptr<Transfer>> requests;
  std::map<std::uint64_t, std::shared_ptr<Transfer>> bodies;
  std::map<CURL*, std::shared_ptr<Transfer>> running;
  std::set<std::uint64_t> cancelled;  // request handles cancelled before their execute

  explicit Worker(Bridge& b) : bridge(b) {
    multi = lib().multi_init();
    share = lib().share_init();
    lib().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    lib().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    const std::string& jar = bridge.options_.cookie_jar;
    if (!jar.empty()) {
      // Reads the jar into the shared cookie store once. Writing it back is this
      // handle's job alone, and only after an answer that set a cookie: a transfer
      // with the jar set would rewrite the file at the end of every request.
      this->jar = lib().easy_init();
      lib().easy_setopt(this->jar, CURLOPT_SHARE, share);
      lib().easy_setopt(this->jar, CURLOPT_COOKIEFILE, jar.c_str());
      lib().easy_setopt(this->jar, CURLOPT_COOKIELIST, "RELOAD");
      lib().easy_setopt(this->jar, CURLOPT_COOKIEJAR, jar.c_str());
    }
  }

  ~Worker() {
    for (auto& [easy, transfer] : running) {
      lib().multi_remove_handle(multi, easy);
      release_easy(*transfer);
    }
    if (jar) lib().easy_cleanup(jar);  // writes the jar a last time
    lib().multi_cleanup(multi);
    lib().share_cleanup(share);
  }

  void run() {
    while (true) {
      std::vector<std::function<void(Worker&)>> commands;
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        commands.swap(queue);
      }
      for (auto& command : commands) command(*this);
      int still_running = 0;
      lib().multi_perform(multi, &still_running);
      collect_finished();
      lib().multi_poll(multi, nullptr, 0, poll_timeout_ms(), nullptr);
    }
    fail_all("HTTP bridge stopped");
  }

  // --- commands ---

  void start(std::shared_ptr<Transfer> t, RequestRecord request, std::string url) {
    requests[t->request_id] = t;
    CURL* easy = lib().easy_init();
    t->easy = easy;
    t->max_redirections = request.max_redirections.value_or(bridge.options_.max_redirections);
    t->buffer_limit = bridge.options_.buffer_limit;
    lib().easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    lib().easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error_buffer);
    lib().easy_setopt(easy, CURLOPT_URL, url.c_str());
    lib().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    lib().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib().easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2TLS);
    lib().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    lib().easy_setopt(easy, CURLOPT_MAXREDIRS, t->max_redirections);
    lib().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    lib().easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    lib().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    lib().easy_setopt(easy, CURLOPT_SHARE, share);
    // Cookies on, from the shared store, without reading any file.
    lib().easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    if (request.connect_timeout_ms) lib().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, *request.connect_timeout_ms);

    // The proxy is chosen here rather than by libcurl so that every spelling of the
    // variables counts; an empty value turns libcurl's own lookup off.
    auto scheme = url.substr(0, url.find(':'));
    ProxyChoice proxy = proxy_for_scheme(scheme, bridge.options_.env);
    lib().easy_setopt(easy, CURLOPT_PROXY, proxy.proxy.c_str());
    if (!proxy.no_proxy.empty()) lib().easy_setopt(easy, CURLOPT_NOPROXY, proxy.no_proxy.c_str());

    const std::string method = request.method.empty() ? "GET" : request.method;
    bool has_user_agent = false;
    bool has_content_type = false;
    for (const auto& [name, value] : request.headers) {
      std::string lname = lower(name);
      has_user_agent |= lname == "user-agent";
      has_content_type |= lname == "content-type";
      // "Name;" is libcurl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->header_list = lib().slist_append(t->header_list, line.c_str());
    }
    // libcurl would otherwise add headers the page never asked for.
    if (!has_content_type) t->header_list = lib().slist_append(t->header_list, "Content-Type:");
    t->header_list = lib().slist_append(t->header_list, "Expect:");
    lib().easy_setopt(easy, CURLOPT_HTTPHEADER, t->header_list);
    if (!has_user_agent) lib().easy_setopt(easy, CURLOPT_USERAGENT, bridge.options_.user_agent.c_str());

    if (request.data) {
      t->request_body = std::move(*request.data);
      lib().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request_body.size()));
      lib().easy_setopt(easy, CURLOPT_POSTFIELDS, t->request_body.data());
    } else if (method == "POST" || method == "PUT" || method == "PATCH") {
      lib().easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
      lib().easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    }
    if (method == "HEAD") {
      lib().easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || request.data) {
      lib().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    lib().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::on_header);
    lib().easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    lib().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::on_write);
    lib().easy_setopt(easy, CURLOPT_WRITEDATA, t.get());

    if (lib().multi_add_handle(multi, easy) != CURLM_OK) {
      finish(*t, "cannot start the request");
      release_easy(*t);
      return;
    }
    running[easy] = t;
  }

  void execute(std::uint64_t rid, HeadCallback done, bool whole_body) {
    auto it = requests.find(rid);
    if (it == requests.end()) {
      bool was_cancelled = cancelled.erase(rid) > 0;
      done(Outcome<ResponseHead>::failure(was_cancelled ? kCancelled : "invalid request handle"));
      return;
    }
    auto t = it->second;
    if (t->on_head) {
      done(Outcome<ResponseHead>::failure("the request is already being executed"));
      return;
    }
    t->on_head = std::move(done);
    t->whole_body = whole_body;
    // A running transfer is answered after this round's perform, which may have read
    // the rest of the answer by then.
    if (!running.contains(t->easy)) deliver_head(*t);
  }

  void cancel(std::uint64_t rid) {
    auto it = requests.find(rid);
    if (it == requests.end()) return;
    auto t = it->second;
    requests.erase(it);
    abort(*t);
    if (t->on_head)
      std::exchange(t->on_head, nullptr)(Outcome<ResponseHead>::failure(kCancelled));
    else
      cancelled.insert(rid);
  }

  void read_body(std::uint64_t rid, PieceCallback done) {
    auto it = bodies.find(rid);
    if (it == bodies.end()) {
      done(Outcome<std::string>::failure("invalid body handle"));
      return;
    }
    auto t = it->second;
    if (t->on_piece) {
      done(Outcome<std::string>::failure("the body is already being read"));
      return;
    }
    t->on_piece = std::move(done);
    deliver_piece(*t);
  }

  void cancel_body(std::uint64_t rid) {
    auto it = bodies.find(rid);
    if (it == bodies.end()) return;
    auto t = it->second;
    bodies.erase(it);
    abort(*t);
    if (t->on_piece) std::exchange(t->on_piece, nullptr)(Outcome<std::string>::failure(kCancelled));
  }

  // --- libcurl callbacks (bridge thread, inside curl_multi_perform) ---

  static size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t length = size * count;
    if (t->head_ready) return length;  // trailers
    std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
      t->block_headers.clear();
      t->block_has_location = false;
      size_t sp1 = line.find(' ');
      size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
      t->block_reason = sp2 == std::string_view::npos ? "" : std::string(trim(line.substr(sp2 + 1)));
      return length;
    }
    if (trim(line).empty()) {
      long status = 0;
      lib().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      bool interim = status >= 100 && status < 200;
      bool followed = status >= 300 && status < 400 && status != 304 && t->block_has_location;
      if (!interim && !followed) mark_head(*t, status);
      return length;
    }
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      std::string name(trim(line.substr(0, colon)));
      std::string value(trim(line.substr(colon + 1)));
      const std::string lname = lower(name);
      if (lname == "location" && !value.empty()) t->block_has_location = true;
      if (lname == "set-cookie") t->sets_cookie = true;
      t->block_headers.emplace_back(std::move(name), std::move(value));
    }
    return length;
  }

  static size_t on_write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t length = size * count;
    if (!t->head_ready) return length;  // body of a redirection that is being followed
    if (t->buffer.size() >= t->buffer_limit) {
      t->paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    t->buffer.append(data, length);
    return length;
  }

  // --- helpers ---

  static void mark_head(Transfer& t, long status) {
    t.head_ready = true;
    t.head.status = static_cast<int>(status);
    t.head.status_text = t.block_reason.empty() ? std::string(reason_phrase(t.head.status)) : t.block_reason;
    t.head.headers = std::move(t.block_headers);
    char* effective = nullptr;
    if (lib().easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
      t.head.url = effective;
  }

  // Whether the head waits (briefly) for the rest of a small body that is on its way.
  bool hold_head(Transfer& t) {
    if (!t.whole_body || !t.head_ready || t.finished) return false;
    curl_off_t length = -1;
    lib().easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length < 0 || length > kSmallBody) return false;
    const auto now = Clock::now();
    if (t.head_held_until == Clock::time_point{}) t.head_held_until = now + kSmallBodyWait;
    return now < t.head_held_until;
  }

  int poll_timeout_ms() const {
    auto timeout = std::chrono::milliseconds(1000);
    const auto now = Clock::now();
    for (const auto& [easy, t] : running) {
      if (!t->on_head || t->head_held_until == Clock::time_point{}) continue;
      auto left = std::chrono::ceil<std::chrono::milliseconds>(t->head_held_until - now);
      timeout = std::clamp(left, std::chrono::milliseconds(0), timeout);
    }
    return static_cast<int>(timeout.count());
  }

  void deliver_head(Transfer& t) {
    if (!t.on_head || hold_head(t)) return;
    if (t.head_ready && t.whole_body && t.finished && t.failure.empty()) {
      requests.erase(t.request_id);
      t.head.body = std::move(t.buffer);
      std::exchange(t.on_head, nullptr)(Outcome<ResponseHead>::success(std::move(t.head)));
    } else if (t.head_ready) {
      t.body_id = bridge.next_id_++;
      t.head.rid = t.body_id;
      bodies[t.body_id] = requests[t.request_id];
      requests.erase(t.request_id);
      std::exchange(t.on_head, nullptr)(Outcome<ResponseHead>::success(t.head));
    } else if (t.finished) {
      requests.erase(t.request_id);
      std::exchange(t.on_head, nullptr)(Outcome<ResponseHead>::failure(t.failure));
    }
  }

  void deliver_piece(Transfer& t) {
    if (!t.on_piece) return;
    if (!t.buffer.empty()) {
      size_t n = std::min(t.buffer.size(), bridge.options_.piece_size);
      std::string piece = t.buffer.substr(0, n);
      piece.push_back(kPieceData);
      t.buffer.erase(0, n);
      auto done = std::exchange(t.on_piece, nullptr);
      if (t.paused && !t.finished && t.buffer.size() < t.buffer_limit) {
        t.paused = false;
        // May hand the held data straight to on_write; no callback is pending then.
        lib().easy_pause(t.easy, CURLPAUSE_CONT);
      }
      done(Outcome<std::string>::success(std::move(piece)));
    } else if (t.finished) {
      bodies.erase(t.body_id);
      auto done = std::exchange(t.on_piece, nullptr);
      if (t.failure.empty())
        done(Outcome<std::string>::success(std::string(1, kPieceEnd)));
      else
        done(Outcome<std::string>::failure(t.failure));
    }
  }

  void collect_finished() {
    int left = 0;
    while (CURLMsg* msg = lib().multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = running.find(easy);
      if (it == running.end()) continue;
      auto t = it->second;
      std::string failure;
      if (code != CURLE_OK) failure = t->error_buffer[0] ? t->error_buffer : lib().easy_strerror(code);
      if (code == CURLE_OK && !t->head_ready) {
        long status = 0;
        lib().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        mark_head(*t, status);
      }
      finish(*t, failure);
      lib().multi_remove_handle(multi, easy);
      running.erase(it);
      // The answer first; the handle's clean-up (and the jar) after.
      deliver_head(*t);
      deliver_piece(*t);
      release_easy(*t);
      if (std::exchange(t->sets_cookie, false)) save_cookies();
    }
    // Data that arrived during this round may complete a waiting read or execute.
    for (auto& [easy, t] : running) {
      deliver_head(*t);
      if (t->head_ready) deliver_piece(*t);
    }
  }

  static void finish(Transfer& t, std::string failure) {
    t.finished = true;
    t.failure = std::move(failure);
    if (t.failure.empty() && !t.head_ready) t.failure = "no response";
  }

  void abort(Transfer& t) {
    if (t.easy) {
      lib().multi_remove_handle(multi, t.easy);
      running.erase(t.easy);
      release_easy(t);
    }
    if (std::exchange(t.sets_cookie, false)) save_cookies();
    if (!t.finished) finish(t, kCancelled);
    if (t.body_id) bodies.erase(t.body_id);
    requests.erase(t.request_id);
  }

  void save_cookies() {
    if (jar) lib().easy_setopt(jar, CURLOPT_COOKIELIST, "FLUSH");
  }

  static void release_easy(Transfer& t) {
    if (t.easy) lib().easy_cleanup(t.easy);
    t.easy = nullptr;
    lib().slist_free_all(t.header_list);
    t.header_list = nullptr;
    t.request_body.clear();
  }

  void fail_all(const std::string& text) {
    for (auto& [id, t] : requests)
      if (t->on_head) std::exchange(t->on_head, nullptr)(Outcome<ResponseHead>::failure(text));
    for (auto& [id, t] : bodies)
      if (t->on_piece) std::exchange(t->on_piece, nullptr)(Outcome<std::string>::failure(text));
  }
};

Bridge::Bridge(HttpScope scope, BridgeOptions options) : scope_(std::move(scope)), options_(std::move(options)) {
  if (options_.user_agent.empty()) options_.user_agent = default_user_agent();
}

Bridge::~Bridge() {
  if (!worker_) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  lib().multi_wakeup(worker_->multi);
  thread_.join();
  worker_.reset();
}

void Bridge::post(std::function<void(Worker&)> command) {
  // The thread, libcurl and the cookie jar wait for the first request: a start that
  // makes none pays for none of them. Only an admitted request starts them.
  std::call_once(started_, [this] {
    worker_ = std::make_unique<Worker>(*this);
    thread_ = std::thread([this] { worker_->run(); });
    started_flag_.store(true);
  });
  {
    std::lock_guard lock(worker_->mutex);
    worker_->queue.push_back(std::move(command));
  }
  lib().multi_wakeup(worker_->multi);
}

Outcome<std::uint64_t> Bridge::send(RequestRecord request) {
  if (!curl::api()) return Outcome<std::uint64_t>::failure("the HTTP bridge could not load libcurl");
  auto url = scope_.admit(request.url);
  if (!url) return Outcome<std::uint64_t>::failure(scope_.refusal(request.url));
  if (!request.method.empty() && !is_token(request.method))
    return Outcome<std::uint64_t>::failure("invalid HTTP method: " + request.method);
  for (const auto& [name, value] : request.headers) {
    if (!is_token(name)) return Outcome<std::uint64_t>::failure("invalid HTTP header name: " + name);
    if (!is_header_value(value)) return Outcome<std::uint64_t>::failure("invalid HTTP header value for " + name);
  }
  auto transfer = std::make_shared<Transfer>();
  transfer->request_id = next_id_++;
  std::uint64_t id = transfer->request_id;
  post([transfer, request = std::move(request), url = *url](Worker& w) mutable {
    w.start(transfer, std::move(request), url);
  });
  return Outcome<std::uint64_t>::success(id);
}

// Before the first request no handle can be valid. Those calls are answered here, as the
// worker would answer them, so that a stray handle neither starts the worker nor needs
// libcurl, which may not have loaded.
void Bridge::cancel(std::uint64_t rid) {
  if (!started_flag_.load()) return;
  post([rid](Worker& w) { w.cancel(rid); });
}

void Bridge::execute(std::uint64_t rid, HeadCallback done, bool whole_body) {
  if (!started_flag_.load()) return done(Outcome<ResponseHead>::failure("invalid request handle"));
  post([rid, done = std::move(done), whole_body](Worker& w) mutable { w.execute(rid, std::move(done), whole_body); });
}

void Bridge::read_body(std::uint64_t rid, PieceCallback done) {
  if (!started_flag_.load()) return done(Outcome<std::string>::failure("invalid body handle"));
  post([rid, done = std::move(done)](Worker& w) mutable { w.read_body(rid, std::move(done)); });
}

void Bridge::cancel_body(std::uint64_t rid) {
  if (!started_flag_.load()) return;
  post([rid](Worker& w) { w.cancel_body(rid); });
}

}  // namespace quarvo::http
