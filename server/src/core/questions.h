#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/json_writer.h"

// The question record shared by tasks and specialty tests, and the one grading
// engine both use. Pure functions: the services call them, tests call them directly.
namespace quarvo::questions {

// A question is graded by a reviewer when its `tipo` contains "subjetiva" in any
// case; a question without `tipo` is subjective too (it is answered as free text).
bool is_subjective(const nlohmann::json& question);

// `pontos` as a number; 0 when missing or not a number.
double points(const nlohmann::json& question);
// The most a reviewer may give: the question's points, or 10 when they are zero.
double max_subjective_mark(const nlohmann::json& question);

// The answer of one question as text: texts unchanged, objects and lists (a
// compound answer that arrived unflattened) as their JSON text, anything else empty.
std::string answer_text(const nlohmann::json& value);
// A compound answer: the JSON object the text holds, or an empty object.
nlohmann::json compound(const std::string& text);

// The points an objective answer earns; nothing for a subjective question.
// Compound kinds earn in proportion to the items answered right.
std::optional<double> auto_score(const nlohmann::json& question, const std::string& answer);

// Checks questions sent by an editor and gives them as stored: objects only, points
// a non-negative number (0 when missing), list fields lists, `ordem_original` set
// to the 1-based position. ApiError 422 on a malformed question.
nlohmann::json normalize(const nlohmann::json& questions);

// A question as a member who may not see answer keys receives it: no keys, and
// the right column of a matching question in an order that says nothing.
nlohmann::json without_keys(const nlohmann::json& question);
nlohmann::json without_keys_all(const nlohmann::json& questions);

// Reviewer marks by question position ("0", "1", ...): numbers from 0 to the
// question's most; marks for positions that are not subjective questions are
// dropped. ApiError 422 on a mark that is not a number or out of range.
nlohmann::json checked_marks(const nlohmann::json& questions, const nlohmann::json& marks);

// Questions as stored: the JSON text of each one, in order.
std::vector<std::string> to_texts(const nlohmann::json& questions);
nlohmann::json from_texts(const std::vector<std::string>& texts);
// Stored questions as a JSON list: as stored for those who may see the answer
// keys, else each one without_keys.
void write_questions(JsonWriter& w, const std::vector<std::string>& texts, bool with_keys);

// Reviewer marks as stored with an answer, by question position ("0", "1", ...).
using Marks = std::map<std::string, double>;
// The numeric marks of a JSON object (anything else is dropped).
Marks marks_of(const nlohmann::json& marks);
nlohmann::json marks_json(const Marks& marks);

struct Grade {
  double nota = 0;               // rounded to two decimals, at most the maximum
  bool awaits_reviewer = false;  // a subjective question has no mark yet
};
// Automatic points plus reviewer marks (a missing mark counts 0), capped at
// `nota_maxima` when that is positive.
Grade grade(const nlohmann::json& questions, const std::vector<std::string>& answers,
            const nlohmann::json& marks, double nota_maxima);

}  // namespace quarvo::questions
