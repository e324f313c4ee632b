/*
 * Declares the SQL-backed InventoryStore, which runs every query on a db::Connection it borrows
 * and keeps no other state.
 */
#pragma once
#include "areas/inventory/inventory_store.h"
#include "db/connection.h"

namespace quarvo::areas::inventory {

class SqlInventoryStore final : public InventoryStore {
 public:
  // The connection is held by reference, so it must outlive the store.
  explicit SqlInventoryStore(db::Connection& db) : db_(db) {}
  std::vector<Item> items(std::int64_t clube_id) override;
  std::optional<Item> item(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert_item(const Item& item) override;
  bool update_item(const Item& item) override;
  bool remove_item(std::int64_t clube_id, std::int64_t id) override;
  std::vector<Withdrawal> withdrawals(std::int64_t clube_id, std::optional<std::int64_t> member) override;
  std::int64_t insert_withdrawal(const Withdrawal& w) override;
  // approve and reject report a refusal as a returned Decision; only decide throws, and only
  // inside their transaction.
  Decision approve(std::int64_t clube_id, std::int64_t id, std::int64_t decidido_por) override;
  Decision reject(std::int64_t clube_id, std::int64_t id, std::int64_t decidido_por) override;
  std::optional<MemberRef> member(std::int64_t clube_id, std::int64_t matricula) override;

 private:
  // Inside a transaction: marks the pending withdrawal `status`, or throws the
  // Decision that says why it could not.
  void decide(std::int64_t clube_id, std::int64_t id, const char* status, std::int64_t decidido_por);
  db::Connection& db_;
};

}  // namespace quarvo::areas::inventory
