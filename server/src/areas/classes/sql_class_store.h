/*
 * Declares the ClassStore implementation that answers the class catalogue, a member's progress and
 * finished requirements, starting classes, setting class status and requirement completion, and
 * club-wide progress, all through one db::Connection it borrows.
 */
#pragma once
#include "areas/classes/class_store.h"
#include "db/connection.h"

namespace quarvo::areas::classes {

class SqlClassStore final : public ClassStore {
 public:
  explicit SqlClassStore(db::Connection& db) : db_(db) {}
  std::vector<ClassRecord> catalogue() override;
  std::vector<ProgressRecord> progress_of(std::int64_t matricula) override;
  std::vector<std::int64_t> done_requirements(std::int64_t matricula) override;
  std::optional<std::int64_t> class_of_requirement(std::int64_t requisito_id) override;
  bool start(const StartRequest& request) override;
  bool set_status(std::int64_t matricula, std::int64_t classe_id, const std::string& status,
                  const std::optional<std::string>& data_investidura, const std::string& agora) override;
  bool set_requirement(std::int64_t matricula, std::int64_t requisito_id, bool concluido,
                       const std::string& observacoes, std::int64_t registrado_por,
                       const std::string& agora) override;
  std::vector<ClubProgressLine> club_progress(std::int64_t clube_id) override;

 private:
  // Only a reference: the connection must outlive this store, which neither owns nor replaces it.
  db::Connection& db_;
};

}  // namespace quarvo::areas::classes
