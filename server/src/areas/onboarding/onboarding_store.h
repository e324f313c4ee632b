#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "areas/clubs/club_store.h"

// A member without a club: confirming a contact channel, finding a club, asking
// to join it or activating it.
namespace quarvo::areas::onboarding {

enum class Channel { email, sms };
const char* channel_name(Channel c);

// A confirmation code as stored: only its hash, and a digest of the address it
// was sent to, so that a code sent to an old address confirms no new one.
struct StoredCode {
  std::int64_t id = 0;
  std::string destino_hash;
  std::string codigo_hash;
  int tentativas = 0;
  std::string expira_em;
  bool usado = false;
};

struct OutboxMessage {
  std::int64_t id = 0;
  std::string canal;
  std::string destino;
  std::string mensagem;
  std::string criado_em;
};

class OnboardingStore {
 public:
  virtual ~OnboardingStore() = default;
  // In one transaction: the member's earlier codes of the channel stop counting,
  // the new one is kept and its message goes to the outbox.
  virtual void replace_code(std::int64_t matricula, Channel canal, const std::string& destino_hash,
                            const std::string& codigo_hash, const std::string& expira_em,
                            const std::string& destino, const std::string& mensagem) = 0;
  // The member's newest code of the channel.
  virtual std::optional<StoredCode> latest_code(std::int64_t matricula, Channel canal) = 0;
  // Counts one attempt while fewer than `max` were made and the code is unused;
  // false otherwise. The test and the count are one statement.
  virtual bool count_attempt(std::int64_t code_id, int max) = 0;
  // Spends the code and marks the channel confirmed, in one transaction.
  virtual void confirm(std::int64_t code_id, std::int64_t matricula, Channel canal) = 0;

  // Every club that is active, by name.
  virtual std::vector<clubs::ClubRecord> active_clubs() = 0;
  // The member's waiting club entries (in any club) are withdrawn.
  virtual void withdraw_club_entries(std::int64_t matricula) = 0;
  // In one transaction: spends the club's activation code (once, ever) and makes a
  // member still without a club its director. The club's code, or nothing when
  // the code is unknown or spent or the member has a club meanwhile.
  virtual std::optional<std::string> activate(const std::string& codigo_ativacao_hash, std::int64_t matricula,
                                              const std::string& funcao) = 0;

  // The operator's side: a new activation code for a club nobody has activated
  // yet (the earlier code stops working). False when the club is unknown or
  // already activated.
  virtual bool replace_activation_code(const std::string& clube_codigo, const std::string& codigo_ativacao_hash) = 0;

  // The newest messages first.
  virtual std::vector<OutboxMessage> outbox(int limit) = 0;
};

}  // namespace quarvo::areas::onboarding
