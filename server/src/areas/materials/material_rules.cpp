/*
 * Checks materials input before anything is stored. `read_material` reads each field with a length
 * cap, trims it and applies defaults. It throws through `fail_invalid` at the first problem, so a
 * body with several faults reports only the earliest. `is_web_link` accepts only http or https
 * addresses with a host and no blanks or control characters.
 */
#include "areas/materials/material_rules.h"

#include "core/api_error.h"
#include "core/roles.h"
#include "http/json_io.h"
#include "util/text.h"

namespace quarvo::areas::materials {
namespace {

constexpr std::size_t kMaxLinkChars = 2048;
constexpr std::size_t kMaxCategoryChars = 60;

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && text::lower_pt(s.substr(0, prefix.size())) == prefix;
}

}  // namespace

bool is_material_manager(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "de clube"});
}

bool is_web_link(std::string_view link) {
  std::size_t scheme = 0;
  if (starts_with_nocase(link, "https://")) scheme = 8;
  else if (starts_with_nocase(link, "http://")) scheme = 7;
  else return false;
  if (link.size() == scheme) return false;
  const char first = link[scheme];
  if (first == '/' || first == '?' || first == '#') return false;
  // Scans the whole link, scheme included. A space, a byte below 0x20 or DEL rejects it, while
  // bytes from 0x80 up, as in UTF-8 letters, pass.
  for (const char c : link)
    if (c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

MaterialDraft read_material(const nlohmann::json& body) {
  MaterialDraft d;
  d.titulo = text::trim(http::line_or_empty(body, "titulo", http::kMaxTitleChars));
  if (d.titulo.empty()) fail_invalid("Informe o título do material.");
  d.descricao = text::trim(http::text_or_empty(body, "descricao", http::kMaxLongTextChars));
  d.categoria = text::trim(http::line_or_empty(body, "categoria", kMaxCategoryChars));
  // A blank category after trimming falls back to "Geral", the same default as MaterialDraft.
  if (d.categoria.empty()) d.categoria = "Geral";
  // The page sends the link as typed, blanks around it included.
  d.link = text::trim(http::text_or_empty(body, "link", kMaxLinkChars));
  if (d.link.empty()) fail_invalid("Informe o link do material.");
  if (!is_web_link(d.link)) fail_invalid("Informe um link completo, começando com http:// ou https://.");
  d.publico = text::trim(http::line_or_empty(body, "publico", 40));
  if (d.publico.empty()) d.publico = "clube";
  // Compared exactly after trimming, so "Clube" is rejected.
  if (d.publico != "clube" && d.publico != "unidade") fail_invalid("Público inválido: use clube ou unidade.");
  // Read and trimmed in every case, but kept only for unit materials; with "clube" a unit name is
  // dropped.
  const auto unidade = text::trim(http::line_or_empty(body, "unidade", http::kMaxNameChars));
  if (d.publico == "unidade") {
    if (unidade.empty()) fail_invalid("Informe a unidade que verá o material.");
    d.unidade = unidade;
  }
  return d;
}

}  // namespace quarvo::areas::materials
