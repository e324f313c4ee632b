/*
 * Keeps meetings in SQL tables for meetings, topics, votes and attendees, with every statement
 * filtered by club. A read runs one query per table inside a snapshot and attaches the child rows
 * to their meetings by id. Creation writes the meeting, its attendees and its topics in one
 * transaction. Every topic change, finalising included, goes through change_topics, which locks
 * the topics table and checks that the meeting exists and is still being planned. It then turns a
 * Refused thrown by the change into the answer while the transaction is undone.
 */
#include "areas/meetings/sql_meeting_store.h"

#include <functional>
#include <map>

#include "util/dates.h"

namespace quarvo::areas::meetings {
namespace {

// The status a finalised meeting carries; change_topics refuses any meeting that has it.
constexpr const char* kStatusFinalised = "finalizada";

// Thrown inside a topic transaction to undo it and answer why.
struct Refused {
  TopicChange why;
};

// `AND r.id = ?` narrows a read to one meeting.
std::string narrowed(std::string sql, std::optional<std::int64_t> id, db::Params& params) {
  // The clause follows `r.clube_id = ?`, so the id is appended after the club: for id 7 the
  // parameters become {clube_id, 7}. All four queries in read() alias the meetings table as r so
  // this clause fits each of them.
  if (id) {
    sql += " AND r.id = ?";
    params.emplace_back(*id);
  }
  return sql;
}

}  // namespace

// With no id the whole club is read; with an id, at most that one meeting.
std::vector<Meeting> SqlMeetingStore::read(std::int64_t clube_id, std::optional<std::int64_t> id) {
  std::vector<Meeting> out;
  db_.snapshot([&] {
    db::Params params{clube_id};
    const auto meetings_sql = narrowed(
        "SELECT r.id, r.clube_id, r.titulo, r.data, r.hora_inicio, r.hora_fim, r.oracao_inicial, r.oracao_final,"
        " r.devocional, r.status, r.criado_por, COALESCE(m.nome, ''), r.criado_em, r.finalizada_em"
        " FROM reunioes r LEFT JOIN membros m ON m.matricula = r.criado_por WHERE r.clube_id = ?",
        id, params);
    out = db_.list<Meeting>(meetings_sql + " ORDER BY r.data DESC, r.id DESC", params, [](const db::Row& r) {
      Meeting m;
      m.id = r.int64(0);
      m.clube_id = r.int64(1);
      m.info = {r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7), r.text(8)};
      m.status = r.text(9);
      m.criado_por = r.opt_int64(10);
      m.nome_criador = r.text(11);
      m.criado_em = r.text(12);
      m.finalizada_em = r.opt_text(13);
      return m;
    });
    // With no meetings there is nothing to attach rows to, so the other three queries are skipped.
    if (out.empty()) return;
    std::map<std::int64_t, Meeting*> by_id;
    for (auto& m : out) by_id[m.id] = &m;

    // narrowed appended the id to params, so each query starts again from the club alone.
    params = {clube_id};
    const auto topics_sql = narrowed(
        "SELECT t.reuniao_id, t.id, t.posicao, t.titulo, t.descricao, t.responsavel_topico, t.decisao, t.fechado"
        " FROM reuniao_topicos t JOIN reunioes r ON r.id = t.reuniao_id WHERE r.clube_id = ?",
        id, params);
    std::map<std::int64_t, Topic*> topic_by_id;
    // This uses the same club and id filter as the first query inside the same snapshot, so each
    // topic's meeting is in by_id, which at() depends on. Ordering by posicao leaves each topicos
    // list in position order.
    db_.run(topics_sql + " ORDER BY t.reuniao_id, t.posicao", params, [&](const db::Row& r) {
      auto& list = by_id.at(r.int64(0))->topicos;
      list.push_back({r.int64(1), r.int64(2), r.text(3), r.text(4), r.text(5), r.text(6), r.boolean(7), {}, {}});
    });
    // Pointers are taken only after every topic has been pushed, because a push_back can move a
    // vector's elements and leave earlier pointers dangling.
    for (auto& m : out)
      for (auto& t : m.topicos) topic_by_id[t.id] = &t;

    params = {clube_id};
    const auto votes_sql = narrowed(
        "SELECT v.topico_id, v.matricula, v.voto FROM reuniao_votos v JOIN reuniao_topicos t ON t.id = v.topico_id"
        " JOIN reunioes r ON r.id = t.reuniao_id WHERE r.clube_id = ?",
        id, params);
    db_.run(votes_sql + " ORDER BY v.topico_id, v.matricula", params, [&](const db::Row& r) {
      // A vote of "favor" goes to votos_favor; any other value goes to votos_contra.
      auto* t = topic_by_id.at(r.int64(0));
      (r.text(2) == "favor" ? t->votos_favor : t->votos_contra).push_back(r.int64(1));
    });

    params = {clube_id};
    const auto people_sql = narrowed(
        "SELECT p.reuniao_id, p.matricula, p.nome FROM reuniao_presentes p JOIN reunioes r ON r.id = p.reuniao_id"
        " WHERE r.clube_id = ?",
        id, params);
    // Attendees come out sorted by name, then by registration number.
    db_.run(people_sql + " ORDER BY p.reuniao_id, p.nome, p.matricula", params, [&](const db::Row& r) {
      by_id.at(r.int64(0))->presentes.push_back({r.int64(1), r.text(2)});
    });
  });
  return out;
}

std::vector<Meeting> SqlMeetingStore::meetings(std::int64_t clube_id) { return read(clube_id, std::nullopt); }

std::optional<Meeting> SqlMeetingStore::meeting(std::int64_t clube_id, std::int64_t id) {
  auto list = read(clube_id, id);
  if (list.empty()) return std::nullopt;
  return std::move(list.front());
}

void SqlMeetingStore::insert_topic(std::int64_t reuniao_id, std::int64_t posicao, const TopicDraft& t) {
  db_.execute(
      "INSERT INTO reuniao_topicos (reuniao_id, posicao, titulo, descricao, responsavel_topico)"
      " VALUES (?, ?, ?, ?, ?)",
      {reuniao_id, posicao, t.titulo, t.descricao, t.responsavel_topico});
}

std::int64_t SqlMeetingStore::create(const NewMeeting& m) {
  std::int64_t id = 0;
  db_.transaction([&] {
    const auto& i = m.info;
    id = db_.insert(
        "INSERT INTO reunioes (clube_id, titulo, data, hora_inicio, hora_fim, oracao_inicial, oracao_final,"
        " devocional, status, criado_por, criado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'planejamento', ?, ?)"
        " RETURNING id",
        {m.clube_id, i.titulo, i.data, i.hora_inicio, i.hora_fim, i.oracao_inicial, i.oracao_final, i.devocional,
         m.criado_por, dates::utc_now_iso()});
    for (const auto& p : m.presentes)
      db_.execute("INSERT INTO reuniao_presentes (reuniao_id, matricula, nome) VALUES (?, ?, ?)",
                  {id, p.matricula, p.nome});
    // Draft topics get positions 0, 1, 2… in the order given, the numbering that add_topic and
    // remove_topic keep.
    std::int64_t posicao = 0;
    for (const auto& t : m.topicos) insert_topic(id, posicao++, t);
  });
  return id;
}

bool SqlMeetingStore::update_info(std::int64_t clube_id, std::int64_t id, const MeetingInfo& i) {
  // False when no row of this club has the id, so a meeting of another club is never touched.
  return db_.execute(
             "UPDATE reunioes SET titulo = ?, data = ?, hora_inicio = ?, hora_fim = ?, oracao_inicial = ?,"
             " oracao_final = ?, devocional = ? WHERE clube_id = ? AND id = ?",
             {i.titulo, i.data, i.hora_inicio, i.hora_fim, i.oracao_inicial, i.oracao_final, i.devocional, clube_id,
              id}) > 0;
}

bool SqlMeetingStore::remove(std::int64_t clube_id, std::int64_t id) {
  return db_.execute("DELETE FROM reunioes WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

TopicChange SqlMeetingStore::change_topics(std::int64_t clube_id, std::int64_t id,
                                           const std::function<void()>& body) {
  try {
    // Refused is caught outside the transaction, so it leaves the transaction body as an exception
    // and the work is undone before the answer is returned.
    db_.transaction([&] {
      // Positions shift when a topic goes; two changes at once must not both read
      // the old numbering, nor a change slip in beside the finalising.
      db_.lock_for_writes("reuniao_topicos");
      // Reading the status by club and id checks both existence and club scope: a meeting of
      // another club answers no_meeting.
      const auto status = db_.one<std::string>("SELECT status FROM reunioes WHERE clube_id = ? AND id = ?",
                                               {clube_id, id}, [](const db::Row& r) { return r.text(0); });
      if (!status) throw Refused{TopicChange::no_meeting};
      if (*status == kStatusFinalised) throw Refused{TopicChange::finalised};
      body();
    });
  } catch (const Refused& r) {
    return r.why;
  }
  return TopicChange::done;
}

TopicChange SqlMeetingStore::finalise(std::int64_t clube_id, std::int64_t id) {
  return change_topics(clube_id, id, [&] {
    // Closing the topics and setting the status happen in the same locked transaction. From then
    // on change_topics answers finalised, and that includes a second finalise.
    db_.execute("UPDATE reuniao_topicos SET fechado = 1 WHERE reuniao_id = ?", {id});
    db_.execute("UPDATE reunioes SET status = ?, finalizada_em = ? WHERE clube_id = ? AND id = ?",
                {kStatusFinalised, dates::utc_now_iso(), clube_id, id});
  });
}

TopicChange SqlMeetingStore::add_topic(std::int64_t clube_id, std::int64_t id, const TopicDraft& t) {
  return change_topics(clube_id, id, [&] {
    // Takes the position after the highest one, or 0 when the meeting has no topics: positions 0,
    // 1, 2 give 3.
    insert_topic(id, db_.scalar("SELECT COALESCE(MAX(posicao) + 1, 0) FROM reuniao_topicos WHERE reuniao_id = ?", {id}),
                 t);
  });
}

TopicChange SqlMeetingStore::remove_topic(std::int64_t clube_id, std::int64_t id, std::int64_t posicao) {
  return change_topics(clube_id, id, [&] {
    // If nothing was deleted, no topic has that position, and the answer is no_topic.
    if (db_.execute("DELETE FROM reuniao_topicos WHERE reuniao_id = ? AND posicao = ?", {id, posicao}) == 0)
      throw Refused{TopicChange::no_topic};
    // Closes the gap: removing position 1 of 0..3 moves 2 and 3 to 1 and 2, so positions stay
    // 0..n-1.
    db_.execute("UPDATE reuniao_topicos SET posicao = posicao - 1 WHERE reuniao_id = ? AND posicao > ?", {id, posicao});
  });
}

TopicChange SqlMeetingStore::set_decision(std::int64_t clube_id, std::int64_t id, std::int64_t posicao,
                                          const std::string& decisao) {
  return change_topics(clube_id, id, [&] {
    // The topic is found by its position within the meeting; if no row matches, the answer is
    // no_topic.
    if (db_.execute("UPDATE reuniao_topicos SET decisao = ? WHERE reuniao_id = ? AND posicao = ?",
                    {decisao, id, posicao}) == 0)
      throw Refused{TopicChange::no_topic};
  });
}

std::optional<std::string> SqlMeetingStore::member_name(std::int64_t clube_id, std::int64_t matricula) {
  // Scoped by club: a registration number from another club gives nothing.
  return db_.one<std::string>("SELECT nome FROM membros WHERE clube_id = ? AND matricula = ?", {clube_id, matricula},
                              [](const db::Row& r) { return r.text(0); });
}

}  // namespace quarvo::areas::meetings
