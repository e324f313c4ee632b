#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// What a published material must look like before it is stored. The reader
// throws ApiError 422 with a Portuguese `detail` on bad input.
namespace quarvo::areas::materials {

// Who may publish and remove materials.
bool is_material_manager(std::string_view funcao);

// A complete web address members can open: http or https in any case, a host
// after the scheme, no blanks or control characters inside. Members open it in
// their browser, so no other scheme may get in.
bool is_web_link(std::string_view link);

struct MaterialDraft {
  std::string titulo;
  std::string descricao;
  std::string categoria = "Geral";
  std::string link;  // trimmed
  std::string publico = "clube";  // "clube" or "unidade"
  std::string unidade;            // the typed unit name, with `publico` "unidade"
};

MaterialDraft read_material(const nlohmann::json& body);

}  // namespace quarvo::areas::materials
