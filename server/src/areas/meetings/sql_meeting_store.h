/*
 * Implements MeetingStore over a db::Connection held by reference. Both reads go through read(),
 * and every topic change goes through change_topics.
 */
#pragma once
#include <functional>

#include "areas/meetings/meeting_store.h"
#include "db/connection.h"

namespace quarvo::areas::meetings {

class SqlMeetingStore final : public MeetingStore {
 public:
  explicit SqlMeetingStore(db::Connection& db) : db_(db) {}
  std::vector<Meeting> meetings(std::int64_t clube_id) override;
  std::optional<Meeting> meeting(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t create(const NewMeeting& m) override;
  bool update_info(std::int64_t clube_id, std::int64_t id, const MeetingInfo& info) override;
  bool remove(std::int64_t clube_id, std::int64_t id) override;
  TopicChange finalise(std::int64_t clube_id, std::int64_t id) override;
  TopicChange add_topic(std::int64_t clube_id, std::int64_t id, const TopicDraft& t) override;
  TopicChange remove_topic(std::int64_t clube_id, std::int64_t id, std::int64_t posicao) override;
  TopicChange set_decision(std::int64_t clube_id, std::int64_t id, std::int64_t posicao,
                           const std::string& decisao) override;
  std::optional<std::string> member_name(std::int64_t clube_id, std::int64_t matricula) override;

 private:
  // Loads meetings with attendees, topics and votes; an id narrows the load to that one meeting,
  // and no id loads the whole club.
  std::vector<Meeting> read(std::int64_t clube_id, std::optional<std::int64_t> id);
  // Runs `body` in a transaction once the meeting is known to exist and to be
  // still in planning; `body` may throw Refused to undo and answer.
  TopicChange change_topics(std::int64_t clube_id, std::int64_t id, const std::function<void()>& body);
  // Inserts one topic at the given position without checking the meeting's status; it runs inside
  // the transaction of create or change_topics.
  void insert_topic(std::int64_t reuniao_id, std::int64_t posicao, const TopicDraft& t);
  // Not owned: the connection must outlive the store.
  db::Connection& db_;
};

}  // namespace quarvo::areas::meetings
