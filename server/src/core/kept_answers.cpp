#include "core/kept_answers.h"

namespace quarvo {
namespace {

std::size_t bytes_of(const KeptAnswers::Text& text, const KeptAnswers::Pieces& pieces) {
  return text->size() + (pieces ? pieces->size() * sizeof(KeptPiece) : 0);
}

}  // namespace

KeptAnswers::Text KeptAnswers::find(const std::string& key, std::int64_t version, const std::string& now) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key != key) continue;
    if (!it->served) return nullptr;
    if (it->version != version || (!it->valid_until.empty() && !(now < it->valid_until))) {
      it->served = false;
      return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().text;
  }
  return nullptr;
}

KeptAnswers::Material KeptAnswers::material(const std::string& key) {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.key == key) return {e.text, e.pieces};
  return {};
}

void KeptAnswers::keep(const std::string& key, std::int64_t version, Text text, std::string valid_until,
                       Pieces pieces) {
  if (!text) return;
  const auto bytes = bytes_of(text, pieces);
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key != key) continue;
    bytes_ -= it->bytes;
    entries_.erase(it);
    break;
  }
  // Over the bound alone it is not kept, and what the key held is no material for
  // a build either: the next one starts afresh.
  if (bytes > max_bytes_) return;
  bytes_ += bytes;
  entries_.push_front({key, version, std::move(text), std::move(valid_until), std::move(pieces), bytes, true});
  drop_over_bounds();
}

void KeptAnswers::drop_over_bounds() {
  while (!entries_.empty() && (entries_.size() > max_answers_ || bytes_ > max_bytes_)) {
    bytes_ -= entries_.back().bytes;
    entries_.pop_back();
  }
}

}  // namespace quarvo
