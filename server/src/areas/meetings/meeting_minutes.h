#pragma once
#include <string>

#include "areas/meetings/meeting_store.h"

namespace quarvo::areas::meetings {

// The meeting's minutes ("ata") as a PDF: the meeting's date and times, prayers
// and devotional, who was there, and each topic with its responsible person,
// decision and votes.
std::string minutes_pdf(const Meeting& m, const std::string& club_name);

}  // namespace quarvo::areas::meetings
