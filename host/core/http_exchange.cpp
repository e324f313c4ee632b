/*
 * Turns the page's bridged requests into Bridge transfers and tracks them by the page's own id.
 * parse_exchange builds a RequestRecord from the percent-decoded JSON header plus the raw body.
 * start sends and executes it, recording the request handle in live_ and then the body handle once
 * the head arrives. read streams pieces and drops the entry at the end or on failure, keeping the
 * failure text for take_failure. cancel stops whichever handle is recorded, or remembers the id so
 * that a later start is refused. One mutex guards the three containers and is not held across
 * calls into the bridge.
 */
#include "http_exchange.h"

#include <algorithm>

#include "asset_paths.h"
#include "invoke_wire.h"

namespace quarvo::http {
namespace {

constexpr std::size_t kRemembered = 64;

// Example: a space (0x20) becomes %20 and a UTF-8 'é' becomes %C3%A9, while letters, digits and
// -_.!~*'() pass through unchanged.
std::string percent_encode(std::string_view text) {
  // What decodeURIComponent reads back: everything but the unreserved marks escaped.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Appends, then drops from the front until at most kRemembered (64) entries remain, so the oldest
// go first.
template <typename T>
void keep_bounded(std::deque<T>& list, T item) {
  list.push_back(std::move(item));
  while (list.size() > kRemembered) list.pop_front();
}

}  // namespace

Outcome<ExchangeRequest> parse_exchange(std::string_view description, std::string body) {
  auto j = nlohmann::json::parse(assets::percent_decode(description), nullptr, false);
  if (!j.is_object()) return Outcome<ExchangeRequest>::failure("invalid request: not an object");
  auto id = j.find("id");
  if (id == j.end() || !id->is_string() || id->get<std::string>().empty())
    return Outcome<ExchangeRequest>::failure("invalid request: id");
  // Body bytes never travel inside the description; they come only as the raw request body.
  if (j.contains("data")) return Outcome<ExchangeRequest>::failure("invalid request: data");
  auto record = wire::request_from_json(j);
  if (!record.ok()) return Outcome<ExchangeRequest>::failure(record.error);
  // An empty raw body leaves data as request_from_json produced it.
  if (!body.empty()) record.value->data = std::move(body);
  return Outcome<ExchangeRequest>::success({id->get<std::string>(), std::move(*record.value)});
}

std::string head_header(const Outcome<ResponseHead>& head) {
  nlohmann::json j;
  if (head.ok()) {
    j = wire::head_to_json(*head.value);
    // The body handle stays on the host side and is left out of the header the page receives.
    j.erase("rid");
  } else {
    j = {{"error", head.error}};
  }
  // Header values from a server need not be UTF-8; such bytes must not stop the answer.
  return percent_encode(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Exchanges::start(ExchangeRequest request, Bridge::HeadCallback done) {
  const std::string id = request.id;
  {
    std::lock_guard lock(mutex_);
    // A cancel that came before the start is consumed here, so a later start with the same id goes
    // ahead.
    if (auto it = std::find(cancelled_early_.begin(), cancelled_early_.end(), id); it != cancelled_early_.end()) {
      cancelled_early_.erase(it);
      return done(Outcome<ResponseHead>::failure(kCancelled));
    }
    if (live_.contains(id)) return done(Outcome<ResponseHead>::failure("the request id is already in use"));
  }
  auto sent = bridge_.send(std::move(request.record));
  if (!sent.ok()) return done(Outcome<ResponseHead>::failure(sent.error));
  {
    std::lock_guard lock(mutex_);
    // Registered before execute, so that a cancel arriving during the transfer finds the request
    // handle.
    live_[id] = Entry{*sent.value, 0};
  }
  bridge_.execute(*sent.value, [this, id, done = std::move(done)](Outcome<ResponseHead> head) {
    {
      std::lock_guard lock(mutex_);
      auto it = live_.find(id);
      // A body that came whole with the head leaves nothing to read or cancel.
      const bool over = !head.ok() || head.value->body;
      if (it != live_.end() && over) live_.erase(it);
      else if (it != live_.end()) it->second.body = head.value->rid;
    }
    done(std::move(head));
  }, /*whole_body=*/true);
}

void Exchanges::read(const std::string& id, std::uint64_t rid, Bridge::PieceCallback done) {
  bridge_.read_body(rid, [this, id, done = std::move(done)](Outcome<std::string> piece) {
    if (!piece.ok()) {
      remember_failure(id, piece.error);
      forget(id);
    } else if (piece.value->size() == 1 && piece.value->back() == kPieceEnd) {
      forget(id);
    }
    done(std::move(piece));
  });
}

void Exchanges::cancel(const std::string& id) {
  std::optional<Entry> entry;
  {
    std::lock_guard lock(mutex_);
    auto it = live_.find(id);
    if (it == live_.end()) {
      keep_bounded(cancelled_early_, id);
      return;
    }
    entry = it->second;
    live_.erase(it);
  }
  // Once the head is in, the body handle is the one to stop; before that, the request handle.
  if (entry->body)
    bridge_.cancel_body(entry->body);
  else
    bridge_.cancel(entry->request);
}

std::optional<std::string> Exchanges::take_failure(const std::string& id) {
  std::lock_guard lock(mutex_);
  // Takes the oldest stored failure for id; a later call returns the next one with that id, if
  // any.
  auto it = std::find_if(failures_.begin(), failures_.end(), [&](const auto& f) { return f.first == id; });
  if (it == failures_.end()) return std::nullopt;
  std::string text = std::move(it->second);
  failures_.erase(it);
  return text;
}

void Exchanges::forget(const std::string& id) {
  std::lock_guard lock(mutex_);
  live_.erase(id);
}

void Exchanges::remember_failure(const std::string& id, std::string text) {
  std::lock_guard lock(mutex_);
  keep_bounded(failures_, std::pair{id, std::move(text)});
}

}  // namespace quarvo::http
