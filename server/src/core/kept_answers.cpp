#include "core/kept_answers.h"

namespace quarvo {

KeptAnswers::Text KeptAnswers::find(const std::string& key, std::int64_t version, const std::string& now) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key != key) continue;
    if (it->version != version || (!it->valid_until.empty() && !(now < it->valid_until))) {
      bytes_ -= it->text->size();
      entries_.erase(it);
      return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().text;
  }
  return nullptr;
}

void KeptAnswers::keep(const std::string& key, std::int64_t version, Text text, std::string valid_until) {
  if (!text || text->size() > max_bytes_) return;
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key != key) continue;
    bytes_ -= it->text->size();
    entries_.erase(it);
    break;
  }
  bytes_ += text->size();
  entries_.push_front({key, version, std::move(text), std::move(valid_until)});
  drop_over_bounds();
}

void KeptAnswers::drop_over_bounds() {
  while (!entries_.empty() && (entries_.size() > max_answers_ || bytes_ > max_bytes_)) {
    bytes_ -= entries_.back().text->size();
    entries_.pop_back();
  }
}

}  // namespace quarvo
