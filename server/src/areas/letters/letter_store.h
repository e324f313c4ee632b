#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The club's official letters, numbered per club and year. Every read and write
// is scoped by the club.
namespace quarvo::areas::letters {

struct Letter {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::int64_t numero = 0;
  std::int64_t ano = 0;
  std::string data;  // YYYY-MM-DD
  std::string cidade, titulo, assunto, saudacao;
  std::vector<std::string> corpo;  // one text per paragraph
  std::string destinatario_tratamento = "Ao Senhor";
  std::string destinatario_nome, destinatario_cargo, destinatario_instituicao;
  std::string diretor_nome, diretor_cargo;
  std::string nome_clube, endereco_igreja, telefone_contato;
  std::string tipo_clube = "desbravadores";
  bool pdf_gerado = false;
  std::optional<std::int64_t> criado_por;
  std::string nome_criador;  // read alongside
  std::string criado_em;
};

class LetterStore {
 public:
  virtual ~LetterStore() = default;
  // Newest numbering first.
  virtual std::vector<Letter> list(std::int64_t clube_id) = 0;
  virtual std::optional<Letter> find(std::int64_t clube_id, std::int64_t id) = 0;
  // Stores a new letter; with `numero` 0 it takes the year's highest number + 1,
  // decided inside the transaction so two letters never share one. A number
  // already used that year is a db::ConstraintError. Answers the new id.
  virtual std::int64_t insert(Letter& letter) = 0;
  // Replaces the letter's fields (its creator and creation instant stay); `numero`
  // 0 numbers it anew in its year. Clears `pdf_gerado`. False when the club has
  // no such letter.
  virtual bool update(Letter& letter) = 0;
  virtual bool remove(std::int64_t clube_id, std::int64_t id) = 0;
  virtual bool mark_pdf(std::int64_t clube_id, std::int64_t id) = 0;
};

}  // namespace quarvo::areas::letters
