/*
 * Validates, stores and renders the club's letters. Only a role for which writes_letters holds
 * (the direction or a club officer) may list, create, change, delete or render them, and owned
 * combines that check with a lookup limited to the actor's club. read_letter turns a request body
 * into a Letter, refusing a bad date, number, form of address or body. create and update turn a
 * store constraint error into a message that the number is taken. PDFs are not kept: render only
 * marks the letter, and pdf draws it again on each call.
 */
#include "areas/letters/letter_service.h"

#include "core/api_error.h"
#include "core/roles.h"
#include "db/connection.h"
#include "http/json_io.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::letters {

bool writes_letters(std::string_view funcao) { return roles::is_direction(funcao) || roles::is_club_officer(funcao); }

namespace {

constexpr const char* kRefused = "Somente a direção e a secretaria do clube cuidam dos ofícios.";

std::string required_line(const nlohmann::json& body, const char* key, std::size_t max, const char* label) {
  auto v = http::line_or_empty(body, key, max);
  // Trimmed both for the emptiness test and for the result, so a field of only spaces counts as
  // missing.
  if (text::trim(v).empty()) fail_invalid(std::string("Informe ") + label + ".");
  return std::string(text::trim(v));
}

std::string line(const nlohmann::json& body, const char* key, std::size_t max) {
  return std::string(text::trim(http::line_or_empty(body, key, max)));
}

}  // namespace

Letter read_letter(const nlohmann::json& body) {
  Letter l;
  const auto data = http::line_or_empty(body, "data", http::kMaxShortTextChars);
  const auto iso = dates::parse_date(data);
  // The text must already be in the form parse_date returns; input that parses but comes back
  // different is refused.
  if (!iso || *iso != data) fail_invalid("Informe a data do ofício no formato AAAA-MM-DD.");
  l.data = *iso;
  // The year of the numbering is the year written in the date.
  l.ano = std::stoll(l.data.substr(0, 4));
  // An absent or null numero leaves the Letter's default. Otherwise it must be an integer from 1
  // to 999999, so 0 and 2.5 are refused.
  if (const auto it = body.find("numero"); it != body.end() && !it->is_null()) {
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 999999)
      fail_invalid("O número do ofício deve ser um inteiro positivo.");
    l.numero = it->get<std::int64_t>();
  }
  l.titulo = required_line(body, "titulo", http::kMaxTitleChars, "o título interno");
  l.assunto = required_line(body, "assunto", http::kMaxTitleChars, "o assunto");
  l.destinatario_nome = required_line(body, "destinatario_nome", http::kMaxNameChars, "o nome do destinatário");
  l.cidade = line(body, "cidade", http::kMaxNameChars);
  l.saudacao = line(body, "saudacao", http::kMaxTitleChars);
  l.destinatario_cargo = line(body, "destinatario_cargo", http::kMaxShortTextChars);
  l.destinatario_instituicao = line(body, "destinatario_instituicao", http::kMaxShortTextChars);
  l.diretor_nome = line(body, "diretor_nome", http::kMaxNameChars);
  l.diretor_cargo = line(body, "diretor_cargo", http::kMaxShortTextChars);
  l.nome_clube = line(body, "nome_clube", http::kMaxShortTextChars);
  l.endereco_igreja = line(body, "endereco_igreja", http::kMaxShortTextChars);
  l.telefone_contato = line(body, "telefone_contato", http::kMaxShortTextChars);
  const auto tipo = line(body, "tipo_clube", http::kMaxNameChars);
  // An empty tipo_clube keeps the Letter's default instead of overwriting it with an empty string.
  if (!tipo.empty()) l.tipo_clube = tipo;
  const auto tratamento = line(body, "destinatario_tratamento", http::kMaxNameChars);
  if (!tratamento.empty()) {
    // Only these three exact forms of address are accepted after trimming; an empty one leaves the
    // default.
    if (tratamento != "Ao Senhor" && tratamento != "À Senhora" && tratamento != "Ao Senhor(a)")
      fail_invalid("Tratamento inválido: use \"Ao Senhor\", \"À Senhora\" ou \"Ao Senhor(a)\".");
    l.destinatario_tratamento = tratamento;
  }
  const auto corpo = body.find("corpo");
  if (corpo == body.end() || !corpo->is_array()) fail_invalid("O corpo do ofício deve ser uma lista de parágrafos.");
  // The 200 limit counts blank entries, which are then dropped. The length limit applies to the
  // running total of trimmed paragraphs in UTF-8 characters and is checked as each one is added.
  if (corpo->size() > 200) fail_invalid("O corpo do ofício tem parágrafos demais.");
  std::size_t total = 0;
  for (const auto& p : *corpo) {
    if (!p.is_string()) fail_invalid("Cada parágrafo do corpo deve ser um texto.");
    const std::string text(text::trim(p.get<std::string>()));
    total += http::utf8_length(text);
    if (total > http::kMaxLongTextChars) fail_invalid("O corpo do ofício é longo demais.");
    if (!text.empty()) l.corpo.push_back(text);
  }
  // A body whose every paragraph is blank is refused like an empty one.
  if (l.corpo.empty()) fail_invalid("Escreva o corpo do ofício.");
  return l;
}

nlohmann::json letter_json(const Letter& l) {
  return {{"id", l.id},
          {"numero", l.numero},
          {"ano", l.ano},
          {"data", l.data},
          {"cidade", l.cidade},
          {"titulo", l.titulo},
          {"assunto", l.assunto},
          {"saudacao", l.saudacao},
          {"corpo", l.corpo},
          {"destinatario_tratamento", l.destinatario_tratamento},
          {"destinatario_nome", l.destinatario_nome},
          {"destinatario_cargo", l.destinatario_cargo},
          {"destinatario_instituicao", l.destinatario_instituicao},
          {"diretor_nome", l.diretor_nome},
          {"diretor_cargo", l.diretor_cargo},
          {"nome_clube", l.nome_clube},
          {"endereco_igreja", l.endereco_igreja},
          {"telefone_contato", l.telefone_contato},
          {"tipo_clube", l.tipo_clube},
          {"pdf_gerado", l.pdf_gerado},
          {"criado_em", l.criado_em},
          {"nome_criador", l.nome_criador}};
}

Letter LetterService::owned(const ClubActor& actor, std::int64_t id) {
  // The role is checked before the lookup, so a member without the right is refused as forbidden
  // even for an id that does not exist. The letter is returned by value.
  if (!writes_letters(actor.member.funcao)) fail_forbidden(kRefused);
  auto l = letters_.find(actor.clube_id, id);
  if (!l) fail_not_found("Ofício não encontrado.");
  return *l;
}

std::string LetterService::club_name(std::int64_t clube_id) {
  const auto club = clubs_.find(clube_id);
  // A missing club gives an empty name, which letter_pdf replaces with its own fallback.
  return club ? club->nome : std::string();
}

nlohmann::json LetterService::list(const ClubActor& actor) {
  if (!writes_letters(actor.member.funcao)) fail_forbidden(kRefused);
  auto out = nlohmann::json::array();
  for (const auto& l : letters_.list(actor.clube_id)) out.push_back(letter_json(l));
  return {{"oficios", out}};
}

namespace {

[[noreturn]] void number_taken(const Letter& l) {
  fail_conflict("Já existe o ofício nº " + std::to_string(l.numero) + "/" + std::to_string(l.ano) +
                ". Escolha outro número ou deixe vazio para numerar automaticamente.");
}

}  // namespace

nlohmann::json LetterService::create(const ClubActor& actor, Letter draft) {
  if (!writes_letters(actor.member.funcao)) fail_forbidden(kRefused);
  // Club and author always come from the actor, never from the body.
  draft.clube_id = actor.clube_id;
  draft.criado_por = actor.member.matricula;
  try {
    letters_.insert(draft);
  } catch (const db::ConstraintError&) {
    // Any constraint failure on insert is reported as that number being taken for the year;
    // number_taken never returns.
    number_taken(draft);
  }
  // Read back so that values the store sets are returned. Returning the draft assumes insert
  // filled draft.id, and the draft is sent if the read finds nothing.
  const auto saved = letters_.find(actor.clube_id, draft.id);
  return {{"ok", true}, {"oficio", letter_json(saved ? *saved : draft)}};
}

nlohmann::json LetterService::update(const ClubActor& actor, std::int64_t id, Letter draft) {
  // Called here only for the role and existence checks; the copy is discarded. The owned call at
  // the end reads the letter again after the update.
  owned(actor, id);
  draft.clube_id = actor.clube_id;
  draft.id = id;
  try {
    // The not-found error thrown here is not a ConstraintError, so it passes through the catch
    // unchanged.
    if (!letters_.update(draft)) fail_not_found("Ofício não encontrado.");
  } catch (const db::ConstraintError&) {
    number_taken(draft);
  }
  return {{"ok", true}, {"oficio", letter_json(owned(actor, id))}};
}

void LetterService::remove(const ClubActor& actor, std::int64_t id) {
  owned(actor, id);
  if (!letters_.remove(actor.clube_id, id)) fail_not_found("Ofício não encontrado.");
}

nlohmann::json LetterService::render(const ClubActor& actor, std::int64_t id) {
  const Letter l = owned(actor, id);
  // The drawn bytes are discarded. Drawing first means a failure while drawing leaves the letter
  // unmarked.
  letter_pdf(l, club_name(actor.clube_id));
  letters_.mark_pdf(actor.clube_id, id);
  return {{"ok", true}, {"pdf_gerado", true}, {"arquivo", file_name(l)}};
}

std::pair<std::string, std::string> LetterService::pdf(const ClubActor& actor, std::int64_t id) {
  // The letter is stored, not its file: the page is drawn again from the same
  // fields, on either database engine.
  const Letter l = owned(actor, id);
  return {letter_pdf(l, club_name(actor.clube_id)), file_name(l)};
}

std::string LetterService::file_name(const Letter& l) {
  // For example, numero 12 gives "oficio-12.pdf". A letter with no positive number falls back to
  // its id.
  return "oficio-" + std::to_string(l.numero > 0 ? l.numero : l.id) + ".pdf";
}

}  // namespace quarvo::areas::letters
