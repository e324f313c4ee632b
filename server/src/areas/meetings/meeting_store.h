#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The direction's own meetings: agenda topics kept in order and addressed by their
// position, decisions, votes and attendees. Every read and write is scoped by the club.
namespace quarvo::areas::meetings {

struct Topic {
  std::int64_t id = 0;
  std::int64_t posicao = 0;
  std::string titulo;
  std::string descricao;
  std::string responsavel_topico;
  std::string decisao;
  bool fechado = false;
  std::vector<std::int64_t> votos_favor;   // registration numbers
  std::vector<std::int64_t> votos_contra;
};

struct Attendee {
  std::int64_t matricula = 0;
  std::string nome;
};

// What the meeting dialog edits.
struct MeetingInfo {
  std::string titulo;
  std::string data;  // YYYY-MM-DD
  std::string hora_inicio;
  std::string hora_fim;
  std::string oracao_inicial;
  std::string oracao_final;
  std::string devocional;
};

struct TopicDraft {
  std::string titulo;
  std::string descricao;
  std::string responsavel_topico;
};

struct Meeting {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  MeetingInfo info;
  std::string status;  // "planejamento" or "finalizada"
  std::optional<std::int64_t> criado_por;
  std::string nome_criador;  // the creator's name, read alongside
  std::string criado_em;
  std::optional<std::string> finalizada_em;
  std::vector<Attendee> presentes;
  std::vector<Topic> topicos;  // by position
};

struct NewMeeting {
  std::int64_t clube_id = 0;
  MeetingInfo info;
  std::optional<std::int64_t> criado_por;
  std::vector<Attendee> presentes;
  std::vector<TopicDraft> topicos;
};

// The outcome of a change to a meeting's topics: the change is made only when the
// meeting exists, is still being planned and, where a position is named, has it.
enum class TopicChange { done, no_meeting, finalised, no_topic };

class MeetingStore {
 public:
  virtual ~MeetingStore() = default;

  // By date, the latest first; with attendees, topics and votes.
  virtual std::vector<Meeting> meetings(std::int64_t clube_id) = 0;
  virtual std::optional<Meeting> meeting(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t create(const NewMeeting& m) = 0;
  // False when the club has no such meeting.
  virtual bool update_info(std::int64_t clube_id, std::int64_t id, const MeetingInfo& info) = 0;
  virtual bool remove(std::int64_t clube_id, std::int64_t id) = 0;
  // Closes every topic and marks the meeting finalised, at once.
  virtual TopicChange finalise(std::int64_t clube_id, std::int64_t id) = 0;

  // Appends the topic after the last one.
  virtual TopicChange add_topic(std::int64_t clube_id, std::int64_t id, const TopicDraft& t) = 0;
  // Removes the topic at `posicao`; the ones after it move up by one.
  virtual TopicChange remove_topic(std::int64_t clube_id, std::int64_t id, std::int64_t posicao) = 0;
  virtual TopicChange set_decision(std::int64_t clube_id, std::int64_t id, std::int64_t posicao,
                                   const std::string& decisao) = 0;

  // The name of a member of the club, nothing when the club has no such member.
  virtual std::optional<std::string> member_name(std::int64_t clube_id, std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::meetings
