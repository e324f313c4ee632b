/*
 * Declares the SQL-backed TreasuryStore; it holds only a reference to the connection, which must
 * outlive it.
 */
#pragma once
#include "areas/treasury/treasury_store.h"
#include "db/connection.h"

namespace quarvo::areas::treasury {

class SqlTreasuryStore final : public TreasuryStore {
 public:
  explicit SqlTreasuryStore(db::Connection& db) : db_(db) {}
  std::vector<Movement> movements(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) override;
  std::optional<Movement> movement(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert_movement(const Movement& m) override;
  bool update_movement(const Movement& m) override;
  bool remove_movement(std::int64_t clube_id, std::int64_t id) override;
  std::vector<FeePayment> fees(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) override;
  FeeOutcome register_fee(const FeePayment& fee, const std::optional<MemberNotice>& notice) override;
  RenewalTally notify_unpaid(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                             const std::string& periodo, const MemberNotice& notice) override;
  std::optional<MemberRef> member(std::int64_t clube_id, std::int64_t matricula) override;

 private:
  // Shared by register_fee and notify_unpaid so both write notices the same way, stamped with the
  // time the caller passes.
  void insert_notice(std::int64_t clube_id, const MemberNotice& n, const std::string& now);
  // Not owned; every query and transaction of the store goes through it.
  db::Connection& db_;
};

}  // namespace quarvo::areas::treasury
