/*
 * Declares the SQL-backed JoinRequestStore. It holds only a reference to the connection, which
 * must outlive the store. transaction forwards straight to the connection, so find_locked and the
 * writes a caller makes inside the body run in that same transaction.
 */
#pragma once
#include "areas/join_requests/join_request_store.h"
#include "db/connection.h"

namespace quarvo::areas::join_requests {

class SqlJoinRequestStore : public JoinRequestStore {
 public:
  explicit SqlJoinRequestStore(db::Connection& db) : db_(db) {}

  std::vector<JoinRequest> list(std::int64_t clube_id) override;
  std::int64_t insert(const JoinRequest& r) override;
  void transaction(const std::function<void()>& body) override { db_.transaction(body); }
  std::optional<JoinRequest> find_locked(std::int64_t clube_id, std::int64_t id) override;
  bool decide(std::int64_t id, const std::string& status, const std::string& motivo,
              std::int64_t decidido_por) override;
  FieldValues pending_change(std::int64_t solicitacao_id) override;
  void attach(std::int64_t matricula, std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
              const std::string& funcao) override;
  void move_to_unit(std::int64_t matricula, std::optional<std::int64_t> unidade_id) override;
  void detach(std::int64_t matricula) override;
  void write_basic_data(std::int64_t matricula, const BasicData& data) override;
  bool email_taken(const std::string& email, std::int64_t matricula) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::join_requests
