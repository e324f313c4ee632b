/*
 * Declares the SQL implementation of NotificationStore, which works on a borrowed db::Connection.
 */
#pragma once
#include "areas/notifications/notification_store.h"
#include "db/connection.h"

namespace quarvo::areas::notifications {

class SqlNotificationStore final : public NotificationStore {
 public:
  // explicit keeps a Connection from turning into a store implicitly.
  explicit SqlNotificationStore(db::Connection& db) : db_(db) {}
  std::vector<NotificationRecord> list(std::int64_t clube_id, const Audience& who) override;
  std::optional<NotificationRecord> find(std::int64_t clube_id, std::int64_t id, const Audience& who) override;
  std::int64_t insert(const NotificationRecord& n) override;
  bool remove(std::int64_t clube_id, std::int64_t id) override;
  void mark_read(std::int64_t id, std::int64_t matricula) override;
  void set_interest(std::int64_t id, std::int64_t matricula, bool interessado) override;
  void save_answers(std::int64_t id, std::int64_t matricula, const std::string& respostas) override;

 private:
  // Held by reference, so the connection must outlive the store.
  db::Connection& db_;
};

}  // namespace quarvo::areas::notifications
