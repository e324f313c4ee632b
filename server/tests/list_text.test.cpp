// The long lists are written as text straight from their rows. Texts a club's
// database may hold (copied in, or typed before the one-line checks existed) come
// out of them exactly, and so do missing values and numbers past 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/areas.h"
#include "app/demo.h"
#include "db/connection.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo;
using namespace quarvo::testing;
using nlohmann::json;

namespace {

// Quotes, backslashes, every kind of escaped control character, DEL, accents,
// a character outside the BMP and the line separator JavaScript once refused.
const std::string kAwkward =
    "Aspas \"duplas\" e \\barra\\ / "
    "\x01\x1f\t\n\r\b\f\x7f"
    " Conceição – 😀 \u2028 fim";

// Prefixes the awkward text with a tag so each column holds a distinct value; for example,
// with("nome") begins "nome: Aspas".
std::string with(const char* tag) { return std::string(tag) + ": " + kAwkward; }

constexpr std::int64_t kBigPoints = 2'000'000'000;  // twice this does not fit 32 bits
constexpr std::int64_t kAnaNumber = kAna.matricula;
constexpr std::int64_t kPathfinderNumber = kPathfinder.matricula;

// One seeded database and one server process are shared by every test in the suite; they sit in
// static pointers because SetUpTestSuite and TearDownTestSuite are static.
class ListText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    {
      auto db = app::open_database(path());
      // Seeds the demo club, then overwrites chosen rows with the awkward texts before the server
      // starts, so every list reads them from the file.
      ASSERT_TRUE(app::seed_demo_if_empty(*db, 1));
      // Ana's foto_url is set to empty, which the members list must report as null.
      db->execute("UPDATE membros SET nome = ?, funcao = ?, foto_url = '' WHERE matricula = ?",
                  {with("nome"), with("Desbravador"), kAnaNumber});
      db->execute("UPDATE membros SET foto_url = ? WHERE matricula = ?", {with("foto"), kPathfinderNumber});
      db->execute("UPDATE unidades SET nome = ? WHERE nome = ?", {with("unidade"), std::string("Leões")});
      const auto clube = db->scalar("SELECT clube_id FROM membros WHERE matricula = ?", {kAnaNumber});
      // Two movements of 2,000,000,000 each bring Ana's balance to 4,000,000,000, past the 32-bit
      // range.
      for (int i = 0; i < 2; ++i)
        db->execute(
            "INSERT INTO zezozuvorod_movimentos (clube_id, matricula, quantidade, motivo, tipo, criado_em)"
            " VALUES (?, ?, ?, ?, 'atividade', '2026-01-01T00:00:00Z')",
            {clube, kAnaNumber, kBigPoints, with("motivo")});

      // The club's lowest task id is the one rewritten; its destinations and questions are
      // replaced so the expected arrays are exact.
      const auto task = db->scalar("SELECT MIN(id) FROM tarefas WHERE clube_id = ?", {clube});
      db->execute("UPDATE tarefas SET titulo = ?, descricao = ?, prazo = '' WHERE id = ?",
                  {with("titulo"), with("descricao"), task});
      db->execute("DELETE FROM tarefa_destinos WHERE tarefa_id = ?", {task});
      db->execute("INSERT INTO tarefa_destinos (tarefa_id, destino) VALUES (?, 'clube'), (?, ?)",
                  {task, task, with("destino")});
      db->execute("DELETE FROM tarefa_questoes WHERE tarefa_id = ?", {task});
      db->execute("INSERT INTO tarefa_questoes (tarefa_id, posicao, dados) VALUES (?, 0, ?)",
                  {task, question().dump()});

      // An empty release date and time must come out as null.
      const auto test = db->scalar("SELECT MIN(id) FROM testes WHERE clube_id = ?", {clube});
      db->execute("UPDATE testes SET especialidade = ?, nome_teste = ?, data_liberacao = '', hora_liberacao = ''"
                  " WHERE id = ?",
                  {with("especialidade"), with("nome_teste"), test});

      // A roll call Ana is on, so that her own history lists it too.
      const auto roll = db->scalar("SELECT MIN(frequencia_id) FROM frequencia_membros WHERE matricula = ?",
                                   {kAnaNumber});
      // An empty start time must list as null, while the end time stays as stored.
      db->execute("UPDATE frequencias SET tipo = ?, unidade_nome = ?, horario_inicio = '', horario_fim = ?"
                  " WHERE id = ?",
                  {with("tipo"), with("unidade da chamada"), std::string("21:00"), roll});
      // Ids of the rewritten rows, so the tests can find them in the lists.
      ids_ = new json{{"task", task}, {"test", test}, {"roll", roll}};
    }
    // The inner block has already ended the setup connection before the server opens the same
    // file.
    server_ = ServerProcess::start(path(), false).release();
    auto api = server_->api();
    director_ = new std::string(token_of(api, kDirector));
    // Every test calls endpoints as the director, so a missing token fails the suite setup.
    ASSERT_FALSE(director_->empty());
  }
  // Deleted in reverse order of creation: the server goes before the directory holding its
  // database.
  static void TearDownTestSuite() {
    delete ids_;
    delete director_;
    delete server_;
    delete dir_;
  }
  static std::string path() { return test_database(dir_->file("text.sqlite3")); }

  // pontos 0.1 checks that a fraction survives, and the correct answer reuses the awkward text.
  static json question() {
    return {{"enunciado", with("enunciado")}, {"tipo", "multipla"}, {"pontos", 0.1},
            {"opcoes", {with("a"), "b"}},     {"resposta_correta", with("a")}, {"ordem_original", 1}};
  }

  json get(const std::string& target) {
    auto api = server_->api();
    const auto r = send(api, "GET", target, *director_);
    EXPECT_EQ(status_of(r), 200) << target;
    return json_of(r);
  }

  // The element of `list` whose `key` is `value`, or null.
  static json find(const json& list, const char* key, const json& value) {
    for (const auto& item : list)
      if (item.value(key, json()) == value) return item;
    return nullptr;
  }

  static TempDir* dir_;
  static ServerProcess* server_;
  static std::string* director_;
  static json* ids_;
};

TempDir* ListText::dir_ = nullptr;
ServerProcess* ListText::server_ = nullptr;
std::string* ListText::director_ = nullptr;
json* ListText::ids_ = nullptr;

TEST_F(ListText, MembersComeOutAsStoredWithNullPhotosAndBalancesPast32Bits) {
  // Both the plain list and the limited one are checked, and each must carry the texts unchanged.
  for (const std::string target : {"/usuarios/clube", "/usuarios/clube?limite=200"}) {
    const auto list = get(target)["usuarios"];
    const auto ana = find(list, "matricula", kAna.matricula);
    ASSERT_TRUE(ana.is_object()) << target;
    EXPECT_EQ(ana["nome"], with("nome"));
    EXPECT_EQ(ana["funcao"], with("Desbravador"));
    // The empty stored photo is null, while a stored photo comes back as written.
    EXPECT_TRUE(ana["foto_url"].is_null());
    // 2 × 2,000,000,000 = 4,000,000,000, read as long long so nothing narrows.
    EXPECT_EQ(ana["zezozuvorod"].get<long long>(), 2 * kBigPoints);
    EXPECT_EQ(ana["ativo"], true);
    const auto pathfinder = find(list, "matricula", kPathfinder.matricula);
    EXPECT_EQ(pathfinder["foto_url"], with("foto"));
    const auto lion = find(list, "matricula", kLion.matricula);
    EXPECT_EQ(lion["unidade"], with("unidade"));
    EXPECT_EQ(lion["email"], kLion.email);
  }
}

TEST_F(ListText, TasksInTheListAndInTheDetailCarryTheStoredTextsAndQuestion) {
  const auto id = (*ids_)["task"];
  const auto listed = find(get("/tasks")["tarefas"], "id", id);
  ASSERT_TRUE(listed.is_object());
  const auto detail = get("/tasks/" + id.dump())["tarefa"];
  // The list item and the detail are checked alike.
  for (const auto& task : {listed, detail}) {
    EXPECT_EQ(task["titulo"], with("titulo"));
    EXPECT_EQ(task["descricao"], with("descricao"));
    // The empty deadline lists as null.
    EXPECT_TRUE(task["prazo"].is_null());
    EXPECT_EQ(task["enviado_para"], json::array({"clube", with("destino")}));
    // The director sees the question whole, answer key included.
    EXPECT_EQ(task["questoes"], json::array({question()}));
  }
  EXPECT_TRUE(detail["respostas"].is_array());
  // Everything but the own answers is the same in both.
  auto trimmed = detail;
  trimmed.erase("respostas");
  EXPECT_EQ(trimmed, listed);
}

TEST_F(ListText, TestsCarryTheStoredNamesAndNullReleaseDates) {
  const auto id = (*ids_)["test"];
  const auto listed = find(get("/tests")["testes"], "id", id);
  ASSERT_TRUE(listed.is_object());
  const auto detail = get("/tests/" + id.dump())["teste"];
  for (const auto& test : {listed, detail}) {
    EXPECT_EQ(test["especialidade"], with("especialidade"));
    EXPECT_EQ(test["nome_teste"], with("nome_teste"));
    EXPECT_TRUE(test["data_liberacao"].is_null());
    EXPECT_TRUE(test["hora_liberacao"].is_null());
    EXPECT_EQ(test["deletado"], false);
  }
  // The same holds for tests: without minha_resposta, the detail equals the list entry.
  auto trimmed = detail;
  trimmed.erase("minha_resposta");
  EXPECT_EQ(trimmed, listed);
}

TEST_F(ListText, RollCallsCarryTheStoredKindAndUnitWithAMissingStartTime) {
  const auto id = (*ids_)["roll"];
  // Both forms of the roll-call listing are checked.
  for (const std::string target : {"/frequency/unidade/todas", "/frequency/unidade/todas?limite=200"}) {
    const auto roll = find(get(target)["frequencias"], "id", id);
    ASSERT_TRUE(roll.is_object()) << target;
    EXPECT_EQ(roll["tipo"], with("tipo"));
    EXPECT_EQ(roll["unidade"], with("unidade da chamada"));
    EXPECT_TRUE(roll["horario_inicio"].is_null());
    EXPECT_EQ(roll["horario_fim"], "21:00");
    // Numbers, names and counts agree with one another.
    EXPECT_EQ(roll["presentes"].size(), roll["presentes_detalhes"].size());
    EXPECT_EQ(roll["faltosos"].size(), roll["faltosos_detalhes"].size());
    EXPECT_EQ(roll["total_presentes"].get<std::size_t>(), roll["presentes"].size());
    EXPECT_EQ(roll["total_faltosos"].get<std::size_t>(), roll["faltosos"].size());
  }
  // A member's own history names the same roll call the same way.
  const auto own = get("/frequency/" + std::to_string(kAna.matricula))["frequencias"];
  const auto line = find(own, "id", id);
  ASSERT_TRUE(line.is_object());
  EXPECT_EQ(line["tipo"], with("tipo"));
  EXPECT_EQ(line["unidade"], with("unidade da chamada"));
  EXPECT_TRUE(line["horario_inicio"].is_null());
}

}  // namespace
