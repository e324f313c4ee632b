/*
 * Checks the club's PDF reports end to end over HTTP. Each test fetches a report path as one demo
 * account. The fixture's pdf_of checks the download answer and returns the text read out of the
 * PDF, and expect_all searches that text for each expected phrase. The tests cover cash-flow
 * totals filtered by unit and period, refusals of bad input and of roles with their status codes,
 * the member report's own-or-director rule, and the exit authorisation, stock, minutes, fee and
 * class documents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_text.h"
#include "unit_officers.h"

using namespace quarvo::testing;

namespace {

class ReportsTest : public OfficersClubTest {
 protected:
  // A document fetched as `who`: its answer must be a real PDF download.
  PdfFacts pdf_of(const std::string& path, const DemoAccount& who, const std::string& file_name) {
    auto c = api();
    const auto r = send(c, "GET", path, token(who));
    EXPECT_TRUE(r);
    // With no response at all, a default PdfFacts comes back, and every later expect_all search on
    // it then fails.
    if (!r) return {};
    EXPECT_EQ(r->status, 200) << path << " " << r->body;
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/pdf") << path;
    // The header must match exactly, including the quotes around the file name.
    EXPECT_EQ(r->get_header_value("Content-Disposition"), "attachment; filename=\"" + file_name + "\"") << path;
    const auto facts = read_pdf(r->body);
    EXPECT_TRUE(facts.valid) << path;
    // When the variable is set, the pages are also rendered under that directory with the file
    // name as base. Several calls in one test with the same file name reuse the same path.
    if (const char* dir = std::getenv("QUARVO_PDF_PNG_DIR")) render_pages(r->body, std::string(dir) + "/" + file_name);
    return facts;
  }
  // Each helper opens its own client, so calls share no connection state.
  int status(const std::string& path, const DemoAccount& who) {
    auto c = api();
    return status_of(send(c, "GET", path, token(who)));
  }
  std::string detail(const std::string& path, const DemoAccount& who) {
    auto c = api();
    return detail_of(send(c, "GET", path, token(who)));
  }
  // Looks the event up by title in the director's event list. id_where gives -1 when nothing
  // matches, as the specialty tests expect.
  long long event_id(const std::string& titulo) {
    return id_where(get("/eventos", token(kDirector))["eventos"], "titulo", titulo);
  }
  static void expect_all(const PdfFacts& pdf, const std::vector<std::string>& texts) {
    // Each missing phrase fails on its own and prints the whole extracted text, so one run shows
    // every gap.
    for (const auto& t : texts) EXPECT_NE(pdf.text.find(t), std::string::npos) << "missing: " << t << "\n" << pdf.text;
  }
};

// Empty unidade and dates mean the whole club over all time. The balance is 2.995,00 − 2.355,40 =
// R$ 639,60.
TEST_F(ReportsTest, CashFlowTotalsForTheClubAUnitAndAPeriod) {
  // The demo books: five incomes (R$ 2.995,00) and five expenses (R$ 2.355,40).
  expect_all(pdf_of("/relatorios/rfc?unidade=&data_inicio=&data_fim=", kDirector, "fluxo-caixa.pdf"),
             {"Clube de Desbravadores Demo", "Fluxo de Caixa", "Clube inteiro", "R$ 2.995,00", "R$ 2.355,40",
              "R$ 639,60", "Reserva do sítio", "Ônibus para o campori"});

  // The unit name is percent-encoded UTF-8 in the query. A treasurer may filter by unit.
  const auto aguias = pdf_of("/relatorios/rfc?unidade=%C3%81guias&data_inicio=&data_fim=", kTreasurer, "fluxo-caixa.pdf");
  expect_all(aguias, {"Unidade Águias", "Venda de pizzas da unidade", "R$ 385,00"});
  // An entry outside the chosen unit must not appear.
  EXPECT_EQ(aguias.text.find("Bazar beneficente"), std::string::npos);

  // The last thirty days hold two incomes and two expenses.
  const std::string from = quarvo::dates::utc_now_iso(-30LL * 86400).substr(0, 10);
  // The cut-off is now minus thirty days, cut to its date part. An empty data_fim leaves the
  // period open at the end.
  const auto recent = pdf_of("/relatorios/rfc?unidade=&data_inicio=" + from + "&data_fim=", kDirector, "fluxo-caixa.pdf");
  // The balance is 660,00 − 795,50, printed with the minus sign before the currency as -R$ 135,50.
  expect_all(recent, {"R$ 660,00", "R$ 795,50", "-R$ 135,50", "Bazar beneficente"});
  // An entry older than the cut-off is left out.
  EXPECT_EQ(recent.text.find("Oferta especial da igreja"), std::string::npos);
}

TEST_F(ReportsTest, CashFlowRefusesBadInputAndOtherUnitsToAUnitTreasurer) {
  const struct {
    std::string query;
    int status;
  } cases[] = {
      {"unidade=&data_inicio=2025-13-01&data_fim=", 422},
      {"unidade=&data_inicio=01/02/2025&data_fim=", 422},
      {"unidade=&data_inicio=2025-06-01&data_fim=2025-01-01", 422},
      {"unidade=Inexistente&data_inicio=&data_fim=", 404},
  };
  // A month out of range, a date not in ISO form and a start after the end each give 422. An
  // unknown unit gives 404 instead.
  for (const auto& c : cases) EXPECT_EQ(status("/relatorios/rfc?" + c.query, kDirector), c.status) << c.query;
  // The refusal's detail names the field at fault.
  EXPECT_NE(detail("/relatorios/rfc?unidade=&data_inicio=2025-13-01&data_fim=", kDirector).find("Data inicial"),
            std::string::npos);

  // A unit treasurer who asks for another unit is refused outright.
  EXPECT_EQ(status("/relatorios/rfc?unidade=Le%C3%B5es&data_inicio=&data_fim=", kUnitTreasurer), 403);
  // With the unit left empty, a unit treasurer's report is narrowed to their own unit, not the
  // whole club.
  const auto own = pdf_of("/relatorios/rfc?unidade=&data_inicio=&data_fim=", kUnitTreasurer, "fluxo-caixa.pdf");
  expect_all(own, {"Unidade Águias", "R$ 385,00"});
  EXPECT_EQ(own.text.find("Oferta especial da igreja"), std::string::npos);
}

TEST_F(ReportsTest, EveryDocumentRefusesTheRolesItIsNotFor) {
  const auto camp = event_id("Acampamento de Inverno");
  ASSERT_GT(camp, 0);
  // The exit authorisation needs both an event id and the member's number in the query.
  const std::string ras = "/relatorios/ras/" + std::to_string(camp) + "?matricula=2024000011";
  const struct {
    std::string path;
    std::vector<DemoAccount> allowed, refused;
  } cases[] = {
      {ras, {kDirector, kAdmin}, {kTreasurer, kSecretary, kPathfinder}},
      {"/relatorios/rfc?unidade=&data_inicio=&data_fim=", {kDirector, kTreasurer}, {kStorekeeper, kPathfinder, kCounsellor}},
      {"/relatorios/rp", {kDirector, kStorekeeper}, {kTreasurer, kPathfinder}},
      {"/relatorios/raa", {kDirector}, {kSecretary, kTreasurer, kPathfinder}},
      {"/relatorios/rm", {kDirector, kTreasurer}, {kStorekeeper, kPathfinder}},
      {"/clubes/relatorio-classes-pdf", {kDirector, kSecretary}, {kCounsellor, kPathfinder}},
  };
  // Every listed allowed role must get 200 and every listed refused role 403, path by path.
  for (const auto& c : cases) {
    for (const auto& who : c.allowed) EXPECT_EQ(status(c.path, who), 200) << c.path << " " << who.matricula;
    for (const auto& who : c.refused) EXPECT_EQ(status(c.path, who), 403) << c.path << " " << who.matricula;
  }
  // Another club's director reaches none of this club's records.
  auto cl = api();
  // The other club's director gets 404 rather than 403 for both documents.
  EXPECT_EQ(status_of(send(cl, "GET", "/relatorios/rgd/2024000011", foreign_)), 404);
  EXPECT_EQ(status_of(send(cl, "GET", ras, foreign_)), 404);
}

TEST_F(ReportsTest, MemberReportIsOwnUnlessDirector) {
  expect_all(pdf_of("/relatorios/rgd/2024000006", kPathfinder, "relatorio-desbravador.pdf"),
             {"Relatório Geral do Desbravador", "Desbravador Demo", "2024000006", "Companheiro", "Frequência"});
  // A plain member asking for someone else's report is refused.
  EXPECT_EQ(status("/relatorios/rgd/2024000011", kPathfinder), 403);
  // The treasurer is held to the same own-report rule, and the detail says so.
  EXPECT_NE(detail("/relatorios/rgd/2024000011", kTreasurer).find("próprio relatório"), std::string::npos);
  expect_all(pdf_of("/relatorios/rgd/2024000011", kDirector, "relatorio-desbravador.pdf"),
             {"Ana Beatriz Souza", "Amigo", "Investido", "Acampamento de Inverno"});
  EXPECT_EQ(status("/relatorios/rgd/2024000010", kDirector), 404);  // a member of no club
}

TEST_F(ReportsTest, ExitAuthorisationStockMinutesFeesAndClasses) {
  const auto camp = event_id("Acampamento de Inverno");
  expect_all(pdf_of("/relatorios/ras/" + std::to_string(camp) + "?matricula=2024000011", kDirector, "autorizacao-saida.pdf"),
             {"Autorização de Saída", "Acampamento de Inverno", "Sítio Recanto Verde", "Ana Beatriz Souza",
              "Maria Souza", "Assinatura do responsável"});
  // A number that is not numeric is rejected as input. An event id that does not exist gives 404.
  EXPECT_EQ(status("/relatorios/ras/" + std::to_string(camp) + "?matricula=abc", kDirector), 422);
  EXPECT_EQ(status("/relatorios/ras/999999?matricula=2024000011", kDirector), 404);

  expect_all(pdf_of("/relatorios/rp", kDirector, "patrimonio.pdf"),
             {"Relatório de Patrimônio", "Barraca para 4 pessoas", "Lanterna de cabeça", "Kit de primeiros socorros"});
  expect_all(pdf_of("/relatorios/raa", kDirector, "livro-atas-atos.pdf"),
             {"Livro de Atas e Atos", "Acampamento de Inverno"});
  expect_all(pdf_of("/relatorios/rm", kTreasurer, "mensalidades.pdf"),
             {"Relatório de Mensalidade", "Ana Beatriz Souza", "R$ 25,00", "Em dia", "Pendente"});
  expect_all(pdf_of("/clubes/relatorio-classes-pdf", kDirector, "progresso-classes.pdf"),
             {"Relatório de Classes", "Resumo por classe", "Ana Beatriz Souza", "Companheiro", "Investido"});
}

}  // namespace
