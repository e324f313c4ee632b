#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Who keeps the club's books, and what a movement and a fee payment must look like
// before anything is stored. Readers throw ApiError 422 with a Portuguese `detail`.
namespace quarvo::areas::treasury {

// A treasurer whose books are one unit's only.
bool is_unit_treasurer(std::string_view funcao);
// Writes every movement and fee of the club: the direction and the club's treasurer.
bool keeps_club_books(std::string_view funcao);
// Reads the whole club's books: those who keep them and the club's officers.
bool reads_club_books(std::string_view funcao);

struct MovementDraft {
  std::string tipo;  // "receita" or "despesa"
  std::int64_t valor_centavos = 0;
  std::string categoria;
  std::string descricao;
  std::string unidade;  // a unit's name; empty for the club as a whole
};

MovementDraft read_movement(const nlohmann::json& body);

struct FeeDraft {
  std::int64_t matricula = 0;
  std::int64_t valor_centavos = 0;
  std::string periodo;  // YYYY-MM
};

FeeDraft read_fee(const nlohmann::json& body);

// "YYYY-MM" with a real month.
bool valid_period(std::string_view periodo);
// "2025-03" -> "03/2025".
std::string period_br(std::string_view periodo);

}  // namespace quarvo::areas::treasury
