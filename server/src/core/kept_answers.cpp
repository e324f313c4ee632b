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


PieceAssembler::PieceAssembler(const KeptAnswers::Material& before, const std::string& now,
                               std::size_t segment_bytes)
    : before_(before), segment_bytes_(segment_bytes) {
  if (!before.text || !before.pieces) return;
  const auto& pieces = *before.pieces;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto& p = pieces[i];
    if (p.valid_until.empty() || now < p.valid_until) old_.emplace(p.id, Old{&p, i});
  }
}

bool PieceAssembler::has(std::int64_t id, std::int64_t version) const {
  const auto it = old_.find(id);
  return it != old_.end() && it->second.piece->version == version;
}

PieceAssembler::Built PieceAssembler::build(std::string head, const std::vector<Key>& order,
                                            const Write& write) const {
  static const ChunkedText::Chunk comma = std::make_shared<const std::string>(",");
  Built out;
  out.chunks.push_back(std::make_shared<const std::string>(std::move(head)));
  auto add = [&](KeptPiece&& p) {
    out.counts[0] += p.counts[0];
    out.counts[1] += p.counts[1];
    if (!p.valid_until.empty() && (out.open_until.empty() || p.valid_until < out.open_until))
      out.open_until = p.valid_until;
    out.pieces.push_back(std::move(p));
  };
  // Segments after the first follow a comma of their own, so that a segment taken
  // whole never needs one added inside it.
  auto push_segment = [&](ChunkedText::Chunk segment) {
    if (out.chunks.size() > 1) out.chunks.push_back(comma);
    out.chunks.push_back(std::move(segment));
    return out.chunks.size() - 1;
  };
  std::string open;  // the segment being written
  auto open_index = [&] { return out.chunks.size() + (out.chunks.size() > 1 ? 1 : 0); };
  auto close = [&] {
    if (open.empty()) return;
    // A segment closed early (the last, or one before a segment taken whole) would
    // otherwise hold on to the room reserved for a full one.
    if (open.capacity() > 2 * open.size()) open.shrink_to_fit();
    push_segment(std::make_shared<const std::string>(std::move(open)));
    open = std::string();
  };
  const std::vector<KeptPiece> none;
  const auto& was = before_.pieces ? *before_.pieces : none;

  out.pieces.reserve(order.size());
  for (std::size_t i = 0; i < order.size();) {
    const auto [id, version] = order[i];
    const bool kept = has(id, version);
    if (kept) {
      // A segment that starts here and comes again whole is taken as it is, unless
      // it is small enough to join the segment being written (so that segments
      // left small by earlier changes merge rather than pile up).
      const auto first = old_.at(id).index;
      const auto chunk = was[first].chunk;
      if (first == 0 || was[first - 1].chunk != chunk) {
        std::size_t len = 0;
        while (first + len < was.size() && was[first + len].chunk == chunk) ++len;
        bool whole = i + len <= order.size();
        for (std::size_t k = 0; whole && k < len; ++k)
          whole = order[i + k].id == was[first + k].id && has(order[i + k].id, order[i + k].version);
        const auto& segment = before_.text->chunks().at(chunk);
        if (whole && (open.empty() || open.size() + segment->size() > segment_bytes_)) {
          close();
          const auto index = push_segment(segment);
          for (std::size_t k = 0; k < len; ++k) {
            auto p = was[first + k];
            p.chunk = index;
            add(std::move(p));
          }
          i += len;
          continue;
        }
      }
    }
    if (open.empty()) open.reserve(segment_bytes_ + (segment_bytes_ >> 4));
    else open += ',';
    KeptPiece p{id, version, open.size(), 0, {}, {0, 0}, open_index()};
    if (kept) {
      const auto& old = *old_.at(id).piece;
      open.append(std::string_view(*before_.text->chunks().at(old.chunk)).substr(old.offset, old.size));
      p.valid_until = old.valid_until;
      p.counts[0] = old.counts[0];
      p.counts[1] = old.counts[1];
    } else {
      auto facts = write(id, open);
      p.valid_until = std::move(facts.valid_until);
      p.counts[0] = facts.counts[0];
      p.counts[1] = facts.counts[1];
    }
    p.size = open.size() - p.offset;
    add(std::move(p));
    if (open.size() >= segment_bytes_) close();
    ++i;
  }
  close();
  return out;
}

}  // namespace quarvo
