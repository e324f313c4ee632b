#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "areas/clubs/club_store.h"
#include "areas/letters/letter_store.h"
#include "core/actor.h"

namespace quarvo::areas::letters {

// Drafts, numbers and prints the club's letters: the direction and the club's
// officers (secretary and the other "de clube" roles).
bool writes_letters(std::string_view funcao);

// A letter as the page sends it. Throws ApiError 422 with a Portuguese `detail`.
// `numero` absent (or null) leaves it 0: numbered by the server.
Letter read_letter(const nlohmann::json& body);

// The letter as a printed page.
std::string letter_pdf(const Letter& letter, const std::string& club_name);

class LetterService {
 public:
  LetterService(LetterStore& letters, clubs::ClubStore& clubs) : letters_(letters), clubs_(clubs) {}

  nlohmann::json list(const ClubActor& actor);
  nlohmann::json create(const ClubActor& actor, Letter draft);
  nlohmann::json update(const ClubActor& actor, std::int64_t id, Letter draft);
  void remove(const ClubActor& actor, std::int64_t id);
  // Renders the letter (so a broken one fails here) and records that its PDF exists.
  nlohmann::json render(const ClubActor& actor, std::int64_t id);
  // The PDF bytes and the file name to save them under.
  std::pair<std::string, std::string> pdf(const ClubActor& actor, std::int64_t id);
  // "oficio-{numero}.pdf"
  static std::string file_name(const Letter& letter);

 private:
  Letter owned(const ClubActor& actor, std::int64_t id);
  std::string club_name(std::int64_t clube_id);
  LetterStore& letters_;
  clubs::ClubStore& clubs_;
};

nlohmann::json letter_json(const Letter& l);

}  // namespace quarvo::areas::letters
