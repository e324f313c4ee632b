#pragma once
#include <cstdint>
#include <string>

#include "areas/attendance/attendance_store.h"
#include "areas/classes/class_store.h"
#include "areas/clubs/club_store.h"
#include "areas/events/event_store.h"
#include "areas/inventory/inventory_store.h"
#include "areas/reports/reports_store.h"
#include "areas/treasury/treasury_store.h"
#include "core/actor.h"

// The club's PDF reports. Each method checks the caller's right to that document
// (ApiError 403), its input (422) and the records it names (404), and answers the
// PDF bytes.
namespace quarvo::areas::reports {

// Who may read which document, by the words of the member's role.
bool reads_everything(std::string_view funcao);     // direction: every report
bool reads_cash_flow(std::string_view funcao);      // direction or a treasurer
bool reads_stock(std::string_view funcao);          // direction or a storekeeper
bool reads_class_report(std::string_view funcao);   // direction or a club officer

struct Stores {
  clubs::ClubStore& clubs;
  clubs::MemberStore& members;
  treasury::TreasuryStore& treasury;
  inventory::InventoryStore& inventory;
  events::EventStore& events;
  classes::ClassStore& classes;
  attendance::AttendanceStore& attendance;
  ReportsStore& reports;
};

class ReportsService {
 public:
  explicit ReportsService(Stores stores) : s_(stores) {}

  // Exit authorisation of one member for one event.
  std::string exit_authorisation(const ClubActor& actor, std::int64_t evento_id, std::int64_t matricula);
  // Income, expenses and balance; `unidade` empty for the whole club, dates
  // (YYYY-MM-DD) empty for no bound.
  std::string cash_flow(const ClubActor& actor, const std::string& unidade, const std::string& inicio,
                        const std::string& fim);
  std::string stock(const ClubActor& actor);
  std::string minutes_book(const ClubActor& actor);
  std::string member_report(const ClubActor& actor, std::int64_t matricula);
  std::string fees(const ClubActor& actor);
  std::string class_report(const ClubActor& actor);

 private:
  Stores s_;
};

}  // namespace quarvo::areas::reports
