/*
 * Implements NotificationStore in SQL over one db::Connection. kColumns and kVisible are shared by
 * list() and find(), so both apply the same club and audience filter and read_row decodes both.
 * list() loads the visible notices and then walks the club's reading, interest and answer tables,
 * attaching each row to its notice by id. Writes about one member are single upserts on
 * (notificacao_id, matricula).
 */
#include "areas/notifications/sql_notification_store.h"

#include <map>

#include "util/dates.h"

namespace quarvo::areas::notifications {
namespace {

// The column order here is the index order read_row reads; the LEFT JOIN keeps notices with no
// unit, whose unit name comes back as ''.
constexpr const char* kColumns =
    "SELECT n.id, n.clube_id, n.titulo, n.mensagem, n.tipo, n.prioridade, n.alvo, n.unidade_id,"
    " COALESCE(u.nome, ''), n.destinatario_matricula, n.questoes, n.enviado_por, n.nome_enviado, n.criado_em"
    " FROM notificacoes n LEFT JOIN unidades u ON u.id = n.unidade_id ";

// The club's notices that the audience bound after the club id may see.
constexpr const char* kVisible =
    "WHERE n.clube_id = ? AND (n.alvo = 'clube'"
    " OR (n.alvo = 'unidade' AND (? = 1 OR n.unidade_id = ?))"
    " OR (n.alvo = 'membro' AND n.destinatario_matricula = ?))";

// Bound in the order of kVisible's four placeholders. Example: all_units false, unidade_id 7,
// matricula 42 gives club notices, unit 7's notices and notices sent to member 42. With no unit,
// n.unidade_id = NULL never holds, so only all_units opens unit notices.
db::Params visible_params(std::int64_t clube_id, const Audience& who) {
  return {clube_id, who.all_units, who.unidade_id, who.matricula};
}

NotificationRecord read_row(const db::Row& r) {
  NotificationRecord n;
  n.id = r.int64(0);
  n.clube_id = r.int64(1);
  n.titulo = r.text(2);
  n.mensagem = r.text(3);
  n.tipo = r.text(4);
  n.prioridade = r.text(5);
  n.alvo = r.text(6);
  n.unidade_id = r.opt_int64(7);
  n.unidade = r.text(8);
  n.destinatario_matricula = r.opt_int64(9);
  n.questoes = r.text(10);
  n.enviado_por = r.opt_int64(11);
  n.nome_enviado = r.text(12);
  n.criado_em = r.text(13);
  return n;
}

}  // namespace

std::vector<NotificationRecord> SqlNotificationStore::list(std::int64_t clube_id, const Audience& who) {
  std::vector<NotificationRecord> out;
  db_.snapshot([&] {
    // Ties on criado_em fall back to the higher id first.
    out = db_.list<NotificationRecord>(std::string(kColumns) + kVisible + " ORDER BY n.criado_em DESC, n.id DESC",
                                       visible_params(clube_id, who), read_row);
    // Pointers into out stay valid because out is not resized after this point.
    std::map<std::int64_t, NotificationRecord*> at;
    for (auto& n : out) at[n.id] = &n;
    const auto each = [&](const char* sql, auto add) {
      // Each query filters by club only; rows for notices this audience cannot see find no entry
      // in the map and are dropped.
      db_.run(sql, {clube_id}, [&](const db::Row& r) {
        const auto it = at.find(r.int64(0));
        if (it != at.end()) add(*it->second, r);
      });
    };
    each("SELECT l.notificacao_id, l.matricula FROM notificacao_leituras l"
         " JOIN notificacoes n ON n.id = l.notificacao_id WHERE n.clube_id = ? ORDER BY l.lido_em, l.matricula",
         [](NotificationRecord& n, const db::Row& r) { n.lido_por.push_back(r.int64(1)); });
    // Each declaration goes to exactly one of the two lists by its interessado flag.
    each("SELECT i.notificacao_id, i.matricula, i.interessado FROM notificacao_interesses i"
         " JOIN notificacoes n ON n.id = i.notificacao_id WHERE n.clube_id = ? ORDER BY i.matricula",
         [](NotificationRecord& n, const db::Row& r) {
           (r.boolean(2) ? n.interessados : n.nao_interessados).push_back(r.int64(1));
         });
    each("SELECT a.notificacao_id, a.matricula, a.respostas FROM notificacao_respostas a"
         " JOIN notificacoes n ON n.id = a.notificacao_id WHERE n.clube_id = ? ORDER BY a.respondido_em, a.matricula",
         [](NotificationRecord& n, const db::Row& r) { n.respostas.emplace_back(r.int64(1), r.text(2)); });
  });
  return out;
}

std::optional<NotificationRecord> SqlNotificationStore::find(std::int64_t clube_id, std::int64_t id,
                                                             const Audience& who) {
  auto params = visible_params(clube_id, who);
  // The id fills the placeholder after the four visibility ones; kVisible closes its parentheses,
  // so this AND narrows the whole filter.
  params.emplace_back(id);
  return db_.one<NotificationRecord>(std::string(kColumns) + kVisible + " AND n.id = ?", params, read_row);
}

std::int64_t SqlNotificationStore::insert(const NotificationRecord& n) {
  // A record with no criado_em is stamped with the current UTC time; the new id comes from
  // RETURNING.
  return db_.insert(
      "INSERT INTO notificacoes (clube_id, titulo, mensagem, tipo, prioridade, alvo, unidade_id,"
      " destinatario_matricula, questoes, enviado_por, nome_enviado, criado_em)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {n.clube_id, n.titulo, n.mensagem, n.tipo, n.prioridade, n.alvo, n.unidade_id, n.destinatario_matricula,
       n.questoes, n.enviado_por, n.nome_enviado, n.criado_em.empty() ? dates::utc_now_iso() : n.criado_em});
}

bool SqlNotificationStore::remove(std::int64_t clube_id, std::int64_t id) {
  // Scoped by club, so an id of another club deletes nothing and returns false.
  return db_.execute("DELETE FROM notificacoes WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

void SqlNotificationStore::mark_read(std::int64_t id, std::int64_t matricula) {
  // DO NOTHING keeps the first reading and its lido_em, which list() orders readers by.
  db_.execute(
      "INSERT INTO notificacao_leituras (notificacao_id, matricula, lido_em) VALUES (?, ?, ?)"
      " ON CONFLICT (notificacao_id, matricula) DO NOTHING",
      {id, matricula, dates::utc_now_iso()});
}

void SqlNotificationStore::set_interest(std::int64_t id, std::int64_t matricula, bool interessado) {
  // A later declaration overwrites the earlier flag, moving the member between the two lists.
  db_.execute(
      "INSERT INTO notificacao_interesses (notificacao_id, matricula, interessado) VALUES (?, ?, ?)"
      " ON CONFLICT (notificacao_id, matricula) DO UPDATE SET interessado = excluded.interessado",
      {id, matricula, interessado});
}

void SqlNotificationStore::save_answers(std::int64_t id, std::int64_t matricula, const std::string& respostas) {
  // Replaces both the answers and their time, so only a member's latest submission is kept.
  db_.execute(
      "INSERT INTO notificacao_respostas (notificacao_id, matricula, respostas, respondido_em) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (notificacao_id, matricula) DO UPDATE SET respostas = excluded.respostas,"
      " respondido_em = excluded.respondido_em",
      {id, matricula, respostas, dates::utc_now_iso()});
}

}  // namespace quarvo::areas::notifications
