/*
 * Fills a fresh database with one demo club: it inserts the club first to get its id, then three
 * units, then the fixed member list, whose password hashes are all computed in parallel before any
 * insert. The unit ids are looked up by name from a map while the members are inserted, and the
 * Águias leader is set only after the members exist. When the seed asks for a larger size, `grow`
 * adds numbered copies of units and members to the same club, sharing a single hash, each with a
 * season of point movements.
 */
#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/demo.h"
#include "areas/clubs/club_area.h"
#include "areas/clubs/sql_club_store.h"
#include "core/secrets.h"
#include "util/dates.h"

namespace quarvo::areas::clubs {
namespace {

// One fixed demo account; the strings are literals with static lifetime, so the table can be kept
// as a static and copied into records later.
struct DemoMember {
  std::int64_t matricula;
  const char* nome;
  const char* funcao;
  const char* unidade;  // empty: none
  const char* email;
  const char* nascimento;  // YYYY-MM-DD
  // False leaves `clube_id` unset in `seed_demo`, giving an account that belongs to no club.
  bool in_club;
};

// The accounts the README lists, then Desbravadores spread over the three units.
const std::vector<DemoMember>& demo_members() {
  // Built once on the first call and reused afterwards; local static initialisation is thread-safe
  // in C++11 and later.
  static const std::vector<DemoMember> list{
      {2024000001, "Diretor Demo", "Diretor de Clube", "", "diretor@demo.quarvo.test", "1985-03-12", true},
      {2024000002, "Secretário Demo", "Secretário de Clube", "", "secretario@demo.quarvo.test", "1990-07-05", true},
      {2024000003, "Tesoureiro Demo", "Tesoureiro de Clube", "", "tesoureiro@demo.quarvo.test", "1988-11-21", true},
      {2024000004, "Almoxarife Demo", "Almoxarife de Clube", "", "almoxarife@demo.quarvo.test", "1979-01-30", true},
      {2024000005, "Conselheiro Demo", "Conselheiro", "Águias", "conselheiro@demo.quarvo.test", "1998-02-14", true},
      {2024000006, "Desbravador Demo", "Desbravador", "Águias", "desbravador@demo.quarvo.test", "2012-09-09", true},
      {2024000007, "Capitão Demo", "Capitão", "Águias", "capitao@demo.quarvo.test", "2011-06-17", true},
      {2024000008, "Padioleiro Demo", "Padioleiro", "Leões", "padioleiro@demo.quarvo.test", "1995-04-03", true},
      {2024000009, "Administrador Demo", "Administrador Master", "", "admin@demo.quarvo.test", "1975-12-25", true},
      {2024000010, "Sem Clube Demo", "Desbravador", "", "semclube@demo.quarvo.test", "2013-08-11", false},
      {2024000011, "Ana Beatriz Souza", "Desbravador", "Águias", "ana.souza@demo.quarvo.test", "2010-03-04", true},
      {2024000012, "Lucas Henrique Oliveira", "Desbravador", "Leões", "lucas.oliveira@demo.quarvo.test", "2009-07-19", true},
      {2024000013, "Mariana Costa Lima", "Desbravador", "Falcões", "mariana.lima@demo.quarvo.test", "2011-01-27", true},
      {2024000014, "Pedro Augusto Santos", "Desbravador", "Águias", "pedro.santos@demo.quarvo.test", "2012-05-08", true},
      {2024000015, "Júlia Ferreira Alves", "Desbravador", "Leões", "julia.alves@demo.quarvo.test", "2013-10-15", true},
      {2024000016, "Gabriel Rodrigues Pereira", "Desbravador", "Falcões", "gabriel.pereira@demo.quarvo.test", "2008-12-02", true},
      {2024000017, "Larissa Gomes Ribeiro", "Desbravador", "Águias", "larissa.ribeiro@demo.quarvo.test", "2010-08-23", true},
      {2024000018, "Matheus Carvalho Martins", "Desbravador", "Leões", "matheus.martins@demo.quarvo.test", "2011-04-11", true},
      {2024000019, "Isabela Rocha Barbosa", "Desbravador", "Falcões", "isabela.barbosa@demo.quarvo.test", "2012-02-29", true},
      {2024000020, "Rafael Almeida Araújo", "Desbravador", "Águias", "rafael.araujo@demo.quarvo.test", "2009-11-30", true},
      {2024000021, "Sofia Mendes Cardoso", "Desbravador", "Leões", "sofia.cardoso@demo.quarvo.test", "2014-06-06", true},
      {2024000022, "Guilherme Teixeira Dias", "Desbravador", "Falcões", "guilherme.dias@demo.quarvo.test", "2010-09-17", true},
      {2024000023, "Beatriz Nunes Moreira", "Desbravador", "Águias", "beatriz.moreira@demo.quarvo.test", "2013-03-21", true},
      {2024000024, "Felipe Castro Monteiro", "Desbravador", "Leões", "felipe.monteiro@demo.quarvo.test", "2008-05-14", true},
      {2024000025, "Letícia Pinto Correia", "Desbravador", "Falcões", "leticia.correia@demo.quarvo.test", "2011-12-09", true},
      {2024000026, "Thiago Barros Freitas", "Desbravador", "Águias", "thiago.freitas@demo.quarvo.test", "2012-10-01", true},
      {2024000027, "Camila Azevedo Farias", "Desbravador", "Leões", "camila.farias@demo.quarvo.test", "2009-02-18", true},
      {2024000028, "João Victor Cunha", "Desbravador", "Falcões", "joao.cunha@demo.quarvo.test", "2013-07-25", true},
      {2024000029, "Manuela Vieira Ramos", "Desbravador", "Águias", "manuela.ramos@demo.quarvo.test", "2014-01-12", true},
      {2024000030, "Enzo Gabriel Machado", "Desbravador", "Leões", "enzo.machado@demo.quarvo.test", "2010-04-28", true},
      {2024000031, "Valentina Lopes Batista", "Desbravador", "Falcões", "valentina.batista@demo.quarvo.test", "2012-08-16", true},
      {2024000032, "Davi Lucca Nascimento", "Desbravador", "Águias", "davi.nascimento@demo.quarvo.test", "2011-09-03", true},
      {2024000033, "Helena Moura Cavalcanti", "Desbravador", "Leões", "helena.cavalcanti@demo.quarvo.test", "2013-11-20", true},
      {2024000034, "Arthur Miranda Duarte", "Desbravador", "Falcões", "arthur.duarte@demo.quarvo.test", "2009-06-07", true},
      {2024000035, "Lívia Campos Rezende", "Desbravador", "Águias", "livia.rezende@demo.quarvo.test", "2010-12-13", true},
      {2024000036, "Samuel Fonseca Brito", "Desbravador", "Leões", "samuel.brito@demo.quarvo.test", "2012-03-26", true},
      {2024000037, "Alice Siqueira Toledo", "Desbravador", "Falcões", "alice.toledo@demo.quarvo.test", "2014-09-05", true},
      {2024000038, "Bernardo Tavares Pacheco", "Desbravador", "Águias", "bernardo.pacheco@demo.quarvo.test", "2008-10-22", true},
      {2024000039, "Lorena Aguiar Sampaio", "Desbravador", "Leões", "lorena.sampaio@demo.quarvo.test", "2011-05-31", true},
      {2024000040, "Miguel Prado Guimarães", "Desbravador", "Falcões", "miguel.guimaraes@demo.quarvo.test", "2013-02-08", true},
  };
  return list;
}

// argon2id is deliberately slow; the demo hashes (each with its own salt) are
// computed on every core at once to keep start-up short.
std::vector<std::string> hash_all(std::size_t n) {
  // Sized up front so each thread writes only its own slots and no lock is needed.
  std::vector<std::string> out(n);
  // `hardware_concurrency` may report 0 when unknown; the clamp makes that 1 and caps large
  // machines at 8, so 16 cores give 8 workers.
  const std::size_t workers =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::thread> threads;
  // Workers stride through the indices: with n = 40 and 8 workers, worker 3 hashes 3, 11, 19, 27
  // and 35, so every index is covered exactly once.
  for (std::size_t w = 0; w < workers; ++w) {
    // `out` is captured by reference, which holds only because every thread is joined before the
    // function returns.
    threads.emplace_back([&out, w, workers, n] {
      for (std::size_t i = w; i < n; i += workers) out[i] = secrets::hash_password(app::kDemoPassword);
    });
  }
  // Joining all threads before the return is what makes `out` complete and the captured reference
  // valid.
  for (auto& t : threads) t.join();
  return out;
}

// The copies of a grown demo club. They share one password hash (argon2id for
// thousands of accounts would take minutes); they exist only to measure.
void grow(app::DemoSeed& seed, SqlClubStore& clubs, SqlMemberStore& member_store) {
  // Hashed once for all copies, so growing to many copies costs one hash instead of one per
  // account.
  const auto hash = secrets::hash_password(app::kDemoPassword);
  const auto now = dates::utc_now_iso();
  // The fixed members of `seed_demo` count as copy 1, so a seed size of N adds N - 1 copies.
  for (int copy = 2; copy <= seed.size; ++copy) {
    std::vector<std::int64_t> units;
    // Units are collected in order and indexed by `i % 3` below, so this list must have at least
    // three names.
    for (const auto& nome : app::demo_copy_units(copy)) {
      UnitRecord u;
      u.clube_id = seed.clube_id;
      u.nome = nome;
      u.descricao = "Unidade de demonstração.";
      units.push_back(clubs.insert_unit(u));
    }
    // Each copied member gets movements from the loop after its insert: k = 3 and k = 7 are
    // penalties of -5 and the rest give 10 + k. That totals 115 - 10 = 105 points per member, all
    // recorded under `kDemoDirector` with the same timestamp.
    for (int i = 0; i < app::kDemoCopyMembers; ++i) {
      MemberRecord m;
      m.matricula = app::demo_copy_member(copy, i);
      m.nome = "Membro " + std::to_string(copy) + "." + std::to_string(i + 1);
      m.email = "membro." + std::to_string(copy) + "." + std::to_string(i + 1) + "@demo.quarvo.test";
      // For example, a registration number ending in 123456 gives "(11) 91123456".
      m.telefone = "(11) 91" + std::to_string(m.matricula % 1000000);
      // The first three members of each copy are counsellors; because `i % 3` maps them to units
      // 0, 1 and 2, each of them leads a different unit.
      m.funcao = i < 3 ? "Conselheiro" : "Desbravador";
      m.clube_id = seed.clube_id;
      const auto unit = units[static_cast<std::size_t>(i % 3)];
      m.unidade_id = unit;
      // For i = 12 this gives year 2008 + 5 = 2013, month "0" + "4", and day "1" + "2", so
      // "2013-04-12". Months stay within 01–09 and days within 10–19, so every date is valid.
      m.data_nascimento = std::to_string(2008 + i % 7) + "-0" + std::to_string(1 + i % 9) + "-1" +
                          std::to_string(i % 10);
      m.cidade = "São Paulo";
      m.estado = "SP";
      m.senha_hash = hash;
      m.verificado_email = true;
      member_store.insert(m);
      // The leader is set after the member's own insert.
      if (i < 3) clubs.set_unit_leader(unit, m.matricula);
      // Ten point movements each, as a season of activities leaves them.
      for (int k = 0; k < 10; ++k)
        seed.db.execute(
            "INSERT INTO zezozuvorod_movimentos (clube_id, unidade_id, matricula, quantidade, motivo, tipo,"
            " registrado_por, criado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {seed.clube_id, unit, m.matricula, k % 4 == 3 ? -5 : 10 + k, "Atividade da unidade",
             k % 4 == 3 ? "penalidade" : "atividade", app::kDemoDirector, now});
    }
  }
}

}  // namespace

// The club must be inserted first because every unit and member needs its id, and units must exist
// before members so `units.at` can resolve them.
void seed_demo(app::DemoSeed& seed) {
  SqlClubStore clubs(seed.db);
  SqlMemberStore member_store(seed.db);
  const auto& members = demo_members();
  // Computed before any insert; `hashes[i]` matches `members[i]`.
  const auto hashes = hash_all(members.size());

  ClubRecord club;
  club.codigo = app::kDemoClubCode;
  club.nome = "Clube de Desbravadores Demo";
  club.tipo = "desbravadores";
  club.bairro = "Centro";
  club.cidade = "São Paulo";
  club.estado = "SP";
  club.endereco_igreja = "Rua das Flores, 100 - Centro, São Paulo - SP";
  club.telefone_contato = "(11) 3000-0000";
  // Only a digest of the invitation code is stored.
  club.codigo_convite_hash = secrets::digest(app::kDemoInvitationCode);
  const auto clube_id = clubs.insert(club);
  // Saved in the seed so `grow` adds its copies to this same club.
  seed.clube_id = clube_id;

  // Maps a unit name to its new id; `at` below throws if a member names a unit that is not in the
  // list that follows.
  std::map<std::string, std::int64_t> units;
  for (const auto& [nome, descricao] : std::vector<std::pair<std::string, std::string>>{
           {"Águias", "Unidade masculina e feminina dos 10 aos 12 anos."},
           {"Leões", "Unidade dos 12 aos 14 anos."},
           {"Falcões", "Unidade dos 13 aos 15 anos."}}) {
    UnitRecord u;
    u.clube_id = clube_id;
    u.nome = nome;
    u.descricao = descricao;
    units[nome] = clubs.insert_unit(u);
  }

  for (std::size_t i = 0; i < members.size(); ++i) {
    const auto& d = members[i];
    MemberRecord m;
    m.matricula = d.matricula;
    m.nome = d.nome;
    m.email = d.email;
    // The numbers run from "(11) 90000-1000" for the first member to "(11) 90000-1039" for the
    // fortieth.
    m.telefone = "(11) 90000-" + std::to_string(1000 + i);
    m.funcao = d.funcao;
    if (d.in_club) m.clube_id = clube_id;
    // A member's unit is an empty C string when it has none, so testing the first character tells
    // the two cases apart.
    if (*d.unidade) m.unidade_id = units.at(d.unidade);
    m.data_nascimento = d.nascimento;
    m.bairro = "Centro";
    m.cidade = "São Paulo";
    m.estado = "SP";
    m.senha_hash = hashes[i];
    m.verificado_email = true;
    member_store.insert(m);
  }
  // Runs after the member inserts, so the counsellor account already exists when it becomes the
  // Águias leader.
  clubs.set_unit_leader(units.at("Águias"), app::kDemoCounsellor);
  // Size 1 or less keeps only the fixed members.
  if (seed.size > 1) grow(seed, clubs, member_store);
}

}  // namespace quarvo::areas::clubs
