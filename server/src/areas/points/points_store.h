#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The Zezozuvorod ledger: signed amounts, one row per movement. A balance is always
// the sum of the rows, never a counter kept beside them.
namespace quarvo::areas::points {

struct UnitBalance {
  std::int64_t unidade_id = 0;
  std::string nome;
  std::int64_t saldo = 0;
};

struct LedgerEntry {
  std::int64_t clube_id = 0;
  std::int64_t unidade_id = 0;
  std::int64_t quantidade = 0;  // negative for points taken away
  std::string motivo;
  std::string tipo;  // atividade, teste, evento, penalidade
  std::int64_t registrado_por = 0;
  std::string criado_em;  // ISO instant
};

struct UnitMovement {
  std::string unidade;
  std::int64_t quantidade = 0;
  std::string motivo;
  std::string criado_em;
};

// A unit's attendance over every roll call taken for it.
struct UnitAttendance {
  std::string nome;
  std::int64_t membros = 0;    // active members
  std::int64_t registros = 0;  // rows of roll calls
  std::int64_t presentes = 0;  // of them, present
};

class PointsStore {
 public:
  virtual ~PointsStore() = default;
  // Every unit of the club with the sum of its movements, in the order the units were created.
  virtual std::vector<UnitBalance> balances(std::int64_t clube_id) = 0;
  virtual void record(const LedgerEntry& e) = 0;
  // The club's latest movements of a unit, newest first.
  virtual std::vector<UnitMovement> recent(std::int64_t clube_id, int limit) = 0;
  // Active units of the club, in the order they were created.
  virtual std::vector<UnitAttendance> attendance(std::int64_t clube_id) = 0;
};

}  // namespace quarvo::areas::points
