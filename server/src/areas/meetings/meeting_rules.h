#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "areas/meetings/meeting_store.h"

// Who keeps the direction's meetings and what a meeting, a topic and a decision must
// look like before anything is stored. Readers throw ApiError 422 with a Portuguese
// `detail`.
namespace quarvo::areas::meetings {

// Reads the meetings: the direction and the club's officers.
bool reads_meetings(std::string_view funcao);
// Plans, changes and finalises them: the direction.
bool keeps_meetings(std::string_view funcao);

MeetingInfo read_info(const nlohmann::json& body);
TopicDraft read_topic(const nlohmann::json& body);
std::string read_decision(const nlohmann::json& body);
// The first topics of a new meeting (`topicos`, absent as none).
std::vector<TopicDraft> read_first_topics(const nlohmann::json& body);
// Registration numbers of `presentes` (numbers, texts of digits or objects with
// `matricula`), each once, in the order sent.
std::vector<std::int64_t> read_attendees(const nlohmann::json& body);

// "HH:MM" of a real time of day.
bool valid_time(std::string_view hhmm);

}  // namespace quarvo::areas::meetings
