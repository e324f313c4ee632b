/*
 * Declares SqlOnboardingStore, the OnboardingStore that runs every operation as SQL on one
 * db::Connection. It holds only a reference to that connection, so the caller owns it and must
 * keep it alive for as long as the store is used.
 */
#pragma once
#include "areas/onboarding/onboarding_store.h"
#include "db/connection.h"

namespace quarvo::areas::onboarding {

class SqlOnboardingStore : public OnboardingStore {
 public:
  explicit SqlOnboardingStore(db::Connection& db) : db_(db) {}

  void replace_code(std::int64_t matricula, Channel canal, const std::string& destino_hash,
                    const std::string& codigo_hash, const std::string& expira_em, const std::string& destino,
                    const std::string& mensagem) override;
  std::optional<StoredCode> latest_code(std::int64_t matricula, Channel canal) override;
  bool count_attempt(std::int64_t code_id, int max) override;
  void confirm(std::int64_t code_id, std::int64_t matricula, Channel canal) override;
  std::vector<clubs::ClubRecord> active_clubs() override;
  void withdraw_club_entries(std::int64_t matricula) override;
  std::optional<std::string> activate(const std::string& codigo_ativacao_hash, std::int64_t matricula,
                                      const std::string& funcao) override;
  bool replace_activation_code(const std::string& clube_codigo, const std::string& codigo_ativacao_hash) override;
  std::vector<OutboxMessage> outbox(int limit) override;

 private:
  // Every method, and each transaction one of them opens, uses this same connection.
  db::Connection& db_;
};

}  // namespace quarvo::areas::onboarding
