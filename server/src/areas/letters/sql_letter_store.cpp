/*
 * Implements the letter store over SQL. Every query filters by `clube_id`, and reads share one
 * column list, joined to members for the creator's name, that `read_letter` decodes by position.
 * `insert` and `update` run inside a transaction, so picking a number through `next_number` and
 * writing the row happen together; a number is chosen there only when the caller passes `numero`
 * 0. The body paragraphs are kept in one column as a JSON array text.
 */
#include "areas/letters/sql_letter_store.h"

#include <nlohmann/json.hpp>

#include "util/dates.h"

namespace quarvo::areas::letters {
namespace {

// `read_letter` reads these columns by position, so adding or moving one means renumbering its
// reads. The LEFT JOIN keeps letters whose creator has no member row or is null, and COALESCE
// gives them an empty name. The trailing space lets callers append a WHERE clause directly.
constexpr const char* kColumns =
    "SELECT o.id, o.clube_id, o.numero, o.ano, o.data, o.cidade, o.titulo, o.assunto, o.saudacao, o.corpo,"
    " o.destinatario_tratamento, o.destinatario_nome, o.destinatario_cargo, o.destinatario_instituicao,"
    " o.diretor_nome, o.diretor_cargo, o.nome_clube, o.endereco_igreja, o.telefone_contato, o.tipo_clube,"
    " o.pdf_gerado, o.criado_por, COALESCE(m.nome, ''), o.criado_em"
    " FROM oficios o LEFT JOIN membros m ON m.matricula = o.criado_por ";

// Decodes one row selected with `kColumns`; indexes 0 to 23 follow that list's order.
Letter read_letter(const db::Row& r) {
  Letter l;
  l.id = r.int64(0);
  l.clube_id = r.int64(1);
  l.numero = r.int64(2);
  l.ano = r.int64(3);
  l.data = r.text(4);
  l.cidade = r.text(5);
  l.titulo = r.text(6);
  l.assunto = r.text(7);
  l.saudacao = r.text(8);
  // Parsed with exceptions off: a malformed `corpo` gives a value that is not an array, so the
  // letter comes back with no paragraphs instead of failing the read. Non-string elements are
  // skipped, so ["a", 3, "b"] gives two paragraphs.
  const auto corpo = nlohmann::json::parse(r.text(9), nullptr, false);
  if (corpo.is_array())
    for (const auto& p : corpo)
      if (p.is_string()) l.corpo.push_back(p.get<std::string>());
  l.destinatario_tratamento = r.text(10);
  l.destinatario_nome = r.text(11);
  l.destinatario_cargo = r.text(12);
  l.destinatario_instituicao = r.text(13);
  l.diretor_nome = r.text(14);
  l.diretor_cargo = r.text(15);
  l.nome_clube = r.text(16);
  l.endereco_igreja = r.text(17);
  l.telefone_contato = r.text(18);
  l.tipo_clube = r.text(19);
  l.pdf_gerado = r.boolean(20);
  l.criado_por = r.opt_int64(21);
  l.nome_criador = r.text(22);
  l.criado_em = r.text(23);
  return l;
}

// Writes the paragraphs in the JSON array form that `read_letter` parses back.
std::string corpo_json(const Letter& l) { return nlohmann::json(l.corpo).dump(); }

}  // namespace

// Ties on year and number fall back to the id, so the order is stable.
std::vector<Letter> SqlLetterStore::list(std::int64_t clube_id) {
  return db_.list<Letter>(std::string(kColumns) + "WHERE o.clube_id = ? ORDER BY o.ano DESC, o.numero DESC, o.id DESC",
                          {clube_id}, read_letter);
}

std::optional<Letter> SqlLetterStore::find(std::int64_t clube_id, std::int64_t id) {
  return db_.one<Letter>(std::string(kColumns) + "WHERE o.clube_id = ? AND o.id = ?", {clube_id, id}, read_letter);
}

// Answers one more than the year's highest number, or 1 for a year with no letters, since COALESCE
// turns the empty MAX into 0. Only `insert` and `update` call it, each inside its transaction.
std::int64_t SqlLetterStore::next_number(std::int64_t clube_id, std::int64_t ano) {
  // Serialises numbering across connections and instances; the UNIQUE rule on
  // (club, year, number) stays the last word.
  db_.lock_for_writes("oficios");
  return db_.scalar("SELECT COALESCE(MAX(numero), 0) + 1 FROM oficios WHERE clube_id = ? AND ano = ?",
                    {clube_id, ano});
}

std::int64_t SqlLetterStore::insert(Letter& l) {
  std::int64_t id = 0;
  db_.transaction([&] {
    // A caller's nonzero `numero` is kept as given; if that year already uses it, the UNIQUE rule
    // rejects the insert.
    if (l.numero == 0) l.numero = next_number(l.clube_id, l.ano);
    // The creation instant is always set here, replacing anything the caller put in `criado_em`.
    l.criado_em = dates::utc_now_iso();
    // `pdf_gerado` is written as the literal 0, so a new letter never starts with a PDF recorded.
    id = db_.insert(
        "INSERT INTO oficios (clube_id, numero, ano, data, cidade, titulo, assunto, saudacao, corpo,"
        " destinatario_tratamento, destinatario_nome, destinatario_cargo, destinatario_instituicao, diretor_nome,"
        " diretor_cargo, nome_clube, endereco_igreja, telefone_contato, tipo_clube, pdf_gerado, criado_por, criado_em)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?) RETURNING id",
        {l.clube_id, l.numero, l.ano, l.data, l.cidade, l.titulo, l.assunto, l.saudacao, corpo_json(l),
         l.destinatario_tratamento, l.destinatario_nome, l.destinatario_cargo, l.destinatario_instituicao,
         l.diretor_nome, l.diretor_cargo, l.nome_clube, l.endereco_igreja, l.telefone_contato, l.tipo_clube,
         l.criado_por, l.criado_em});
  });
  // The caller's Letter gets its new id here, and its assigned number and `criado_em` were already
  // written into it inside the transaction.
  l.id = id;
  return id;
}

bool SqlLetterStore::update(Letter& l) {
  bool found = false;
  db_.transaction([&] {
    if (l.numero == 0) {
      // Keeps its number when the year stays; a letter moved to another year
      // takes that year's next number.
      const auto current = db_.one<std::pair<std::int64_t, std::int64_t>>(
          "SELECT numero, ano FROM oficios WHERE clube_id = ? AND id = ?", {l.clube_id, l.id},
          [](const db::Row& r) { return std::make_pair(r.int64(0), r.int64(1)); });
      // With no such letter in this club, the lambda returns before writing, so `found` stays
      // false and `update` answers false.
      if (!current) return;
      // Example: letter 7 of year A, saved again with year A, keeps 7; moved to year B, where 1
      // and 2 exist, it becomes 3.
      l.numero = current->second == l.ano ? current->first : next_number(l.clube_id, l.ano);
    }
    // `criado_por` and `criado_em` are not in the SET list, so they keep their stored values.
    // `found` is true only when a row of this club matched.
    found = db_.execute(
                "UPDATE oficios SET numero = ?, ano = ?, data = ?, cidade = ?, titulo = ?, assunto = ?, saudacao = ?,"
                " corpo = ?, destinatario_tratamento = ?, destinatario_nome = ?, destinatario_cargo = ?,"
                " destinatario_instituicao = ?, diretor_nome = ?, diretor_cargo = ?, nome_clube = ?,"
                " endereco_igreja = ?, telefone_contato = ?, tipo_clube = ?, pdf_gerado = 0"
                " WHERE clube_id = ? AND id = ?",
                {l.numero, l.ano, l.data, l.cidade, l.titulo, l.assunto, l.saudacao, corpo_json(l),
                 l.destinatario_tratamento, l.destinatario_nome, l.destinatario_cargo, l.destinatario_instituicao,
                 l.diretor_nome, l.diretor_cargo, l.nome_clube, l.endereco_igreja, l.telefone_contato, l.tipo_clube,
                 l.clube_id, l.id}) > 0;
  });
  return found;
}

// Scoped by club: an id that belongs to another club matches no row and answers false.
bool SqlLetterStore::remove(std::int64_t clube_id, std::int64_t id) {
  return db_.execute("DELETE FROM oficios WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

// Answers false when the club has no such letter; the flag goes back to 0 on the next `update`.
bool SqlLetterStore::mark_pdf(std::int64_t clube_id, std::int64_t id) {
  return db_.execute("UPDATE oficios SET pdf_gerado = 1 WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

}  // namespace quarvo::areas::letters
