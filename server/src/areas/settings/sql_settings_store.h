/*
 * Implements SettingsStore over SQL, keeping a reference to a db::Connection that must outlive the
 * store; every method runs its statements on that connection.
 */
#pragma once
#include "areas/settings/settings_store.h"
#include "db/connection.h"

namespace quarvo::areas::settings {

class SqlSettingsStore final : public SettingsStore {
 public:
  explicit SqlSettingsStore(db::Connection& db) : db_(db) {}
  FieldValues personal_data(std::int64_t matricula) override;
  void update_personal_data(std::int64_t matricula, const FieldValues& values) override;
  bool email_taken(const std::string& email, std::int64_t matricula) override;
  std::int64_t request_change(std::int64_t clube_id, std::int64_t matricula, const std::string& nome,
                              const std::string& email, const FieldValues& campos) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::settings
