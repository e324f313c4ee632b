/*
 * Checks the club treasury in two layers. The first layer checks the cents arithmetic directly:
 * parsing decimal text, reading JSON amounts, formatting in reais and adding up totals. The second
 * runs over HTTP through the Treasury fixture, which posts movements and fees and reads the books
 * back. It covers the demo club's seeded books, the treasurer's edits, role rights, a unit
 * treasurer's reach, fee notifications, renewal notices, refused input and a second club's
 * isolation. Fees these tests add use periods from 2030 on, so they stay apart from the demo's
 * recent fees and from the current month that renewal notices look at.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "areas/treasury/money.h"
#include "core/api_error.h"
#include "areas/treasury/treasury_service.h"
#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;
namespace money = quarvo::areas::treasury::money;

namespace {

// ---- cents arithmetic ----------------------------------------------------------

TEST(TreasuryMoney, DecimalTextsBecomeExactCents) {
  using E = money::AmountError;
  // `cents` is only checked when `error` is empty.
  struct Case {
    const char* text;
    std::int64_t cents;  // when `error` is not set
    std::optional<E> error;
  };
  // A comma works as the decimal mark ("12,50" gives 1250), and trailing zeros beyond two decimals
  // are fine ("12.340" gives 1234). Exponents are applied before the precision check: "2.5E-1" is
  // 0.25, so 25 cents, while "1e-3" is a tenth of a cent and too precise. The largest amount taken
  // is 10000000 reais (1000000000 cents). A thousands separator, as in "1.234,56", makes the text
  // not a number.
  const Case cases[] = {
      {"30", 3000, {}},           {"12.5", 1250, {}},         {"12,50", 1250, {}},
      {"0.01", 1, {}},            {"0.10", 10, {}},           {"12.340", 1234, {}},
      {"1e3", 100000, {}},        {"2.5E-1", 25, {}},         {"1e-2", 1, {}},
      {"12.", 1200, {}},          {".5", 50, {}},             {"+7", 700, {}},
      {"0001.00", 100, {}},       {"10000000", 1000000000, {}},
      {"19.999", 0, E::too_precise}, {"0.001", 0, E::too_precise}, {"1e-3", 0, E::too_precise},
      {"0", 0, E::not_positive},     {"0.00", 0, E::not_positive}, {"-5", 0, E::not_positive},
      {"-0.01", 0, E::not_positive}, {"10000000.01", 0, E::too_large}, {"1e30", 0, E::too_large},
      {"99999999999999999999999", 0, E::too_large},
      {"", 0, E::not_a_number},      {"abc", 0, E::not_a_number},  {"1.234,56", 0, E::not_a_number},
      {"R$ 5", 0, E::not_a_number},  {"5e", 0, E::not_a_number},   {"1 000", 0, E::not_a_number},
      {".", 0, E::not_a_number},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = money::parse_cents(c.text);
    if (c.error) {
      // ASSERT, not EXPECT, because std::get on the other alternative would throw
      // bad_variant_access instead of failing cleanly.
      ASSERT_TRUE(std::holds_alternative<E>(got));
      EXPECT_EQ(std::get<E>(got), *c.error);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::int64_t>(got));
      EXPECT_EQ(std::get<std::int64_t>(got), c.cents);
    }
  }
}

// Covers every amount from R$ 0,01 to R$ 2.000,00 cent by cent. Dumping to text and parsing again
// is the same trip an amount takes through a request or an answer.
TEST(TreasuryMoney, EveryAmountTheServerAnswersReadsBackAsTheSameCents) {
  // What the page sends is a JSON number of reais; no amount may gain or lose a cent
  // on its way through a double.
  for (std::int64_t cents = 1; cents <= 200000; ++cents) {
    const json body = {{"valor", money::reais(cents)}};
    const auto parsed = json::parse(body.dump());
    ASSERT_EQ(money::read_cents(parsed, "valor"), cents) << body.dump();
  }
  // The largest amounts are where a double has the fewest digits to spare after the decimal point.
  for (const std::int64_t cents : {money::kMaxCents, money::kMaxCents - 1, std::int64_t{123456789}}) {
    ASSERT_EQ(money::read_cents(json{{"valor", money::reais(cents)}}, "valor"), cents);
  }
  // The sum a double gets wrong is not two decimals, so it is refused rather than rounded.
  EXPECT_THROW(money::read_cents(json{{"valor", 0.1 + 0.2}}, "valor"), quarvo::ApiError);
  // A text amount goes through the same decimal parsing, so "25,50" reads as 2550 cents.
  EXPECT_EQ(money::read_cents(json{{"valor", "25,50"}}, "valor"), 2550);
}

// The thousands are grouped with dots and the cents follow a comma. A negative amount puts its
// sign before "R$". Formatting also takes amounts far above the largest one parse_cents accepts.
TEST(TreasuryMoney, BrazilianCurrencyText) {
  EXPECT_EQ(money::brl(123456), "R$ 1.234,56");
  EXPECT_EQ(money::brl(5), "R$ 0,05");
  EXPECT_EQ(money::brl(0), "R$ 0,00");
  EXPECT_EQ(money::brl(-500), "-R$ 5,00");
  EXPECT_EQ(money::brl(100000000000), "R$ 1.000.000.000,00");
}

// Only "receita" counts as income. Every other tipo, "estorno" here, adds to the expenses: 45 + 5
// = 50. The balance is 30 - 50 = -20, so it is allowed to be negative.
TEST(TreasuryMoney, TotalsCountEveryOtherTypeAsExpenseAndMayGoNegative) {
  using quarvo::areas::treasury::Movement;
  auto m = [](const char* tipo, std::int64_t cents) {
    Movement x;
    x.tipo = tipo;
    x.valor_centavos = cents;
    return x;
  };
  const auto t = quarvo::areas::treasury::totals_of({m("receita", 10), m("receita", 20), m("despesa", 45), m("estorno", 5)});
  EXPECT_EQ(t.receitas, 30);
  EXPECT_EQ(t.despesas, 50);
  EXPECT_EQ(t.saldo(), -20);
}

// ---- over HTTP ---------------------------------------------------------------------

class Treasury : public OfficersClubTest {
 protected:
  // books gives the whole /treasury answer and fees only its fee list. post uses a fresh client
  // and keeps just the status.
  json books(const std::string& tok) { return get("/treasury", tok); }
  json fees(const std::string& tok) { return get("/mensalidades", tok)["mensalidades"]; }
  int post(const std::string& path, const std::string& tok, const json& body) {
    auto c = api();
    return status_of(send(c, "POST", path, tok, body.dump()));
  }
};

// `valor` is a json so cases can send a number, a text or null. An empty `unidade` marks a
// club-wide movement, as the seeded books show. A unit treasurer's empty unidade still lands in
// the own unit.
json movement(const char* tipo, const json& valor, const char* categoria, const char* descricao = "",
              const char* unidade = "") {
  return {{"tipo", tipo}, {"valor", valor}, {"categoria", categoria}, {"descricao", descricao}, {"unidade", unidade}};
}

TEST_F(Treasury, TheDemoClubHasMonthsOfMovementsAndFeesAndTotalsInCents) {
  const auto tok = token(kTreasurer);
  const auto answer = books(tok);
  const auto& list = answer["transacoes"];
  ASSERT_GE(list.size(), 8u);
  std::int64_t in = 0, out = 0;
  std::set<std::string> months, units;
  for (const auto& m : list) {
    (m["tipo"] == "receita" ? in : out) += m["valor_centavos"].get<std::int64_t>();
    // The number of reais and the cents the server answers must agree exactly for every seeded
    // movement.
    EXPECT_EQ(money::read_cents(m, "valor"), m["valor_centavos"].get<std::int64_t>());
    // The first seven characters of an ISO date are its year and month, such as "2025-01".
    months.insert(m["data"].get<std::string>().substr(0, 7));
    units.insert(m["unidade"].get<std::string>());
  }
  EXPECT_GE(months.size(), 3u);
  EXPECT_TRUE(units.count("") && units.count("Águias"));
  // Newest first.
  EXPECT_GE(list.front()["data"].get<std::string>(), list.back()["data"].get<std::string>());
  EXPECT_EQ(answer["resumo"]["receitas_centavos"], in);
  EXPECT_EQ(answer["resumo"]["despesas_centavos"], out);
  EXPECT_EQ(answer["resumo"]["saldo_centavos"], in - out);
  EXPECT_EQ(answer["resumo"]["registros"], list.size());

  // The demo's fees are of the last three months (other tests here use far-off years).
  std::set<std::string> periods;
  std::size_t demo_fees = 0;
  for (const auto& f : fees(tok)) {
    const auto periodo = f["periodo"].get<std::string>();
    EXPECT_FALSE(f["nome"].get<std::string>().empty());
    // ISO periods compare as text in date order, so everything from "2030" on is a fee added by
    // another test and is skipped.
    if (periodo >= "2030") continue;
    ++demo_fees;
    periods.insert(periodo);
    EXPECT_EQ(f["valor"], 25.0);
  }
  EXPECT_GE(demo_fees, 10u);
  EXPECT_EQ(periods.size(), 3u);
}

TEST_F(Treasury, TheTreasurerKeepsTheBookToTheCent) {
  const auto tok = token(kTreasurer);
  const auto before = books(tok)["resumo"];
  // 0.1 and 0.2 are each exactly two decimals and are sent as separate amounts. Together they add
  // exactly 30 cents, unlike the 0.1 + 0.2 double refused earlier.
  ASSERT_EQ(post("/treasury", tok, movement("receita", 0.1, "Doações", "Oferta A")), 201);
  // The unit is sent in lower case and comes back as "Leões".
  ASSERT_EQ(post("/treasury", tok, movement("receita", 0.2, "Doações", "Oferta B", "leões")), 201);
  ASSERT_EQ(post("/treasury", tok, movement("despesa", "1234,56", "Material", "Barracas")), 201);
  auto after = books(tok);
  // Differences against the earlier summary, since the demo's own movements are already in the
  // book.
  EXPECT_EQ(after["resumo"]["receitas_centavos"].get<std::int64_t>() - before["receitas_centavos"].get<std::int64_t>(), 30);
  EXPECT_EQ(after["resumo"]["despesas_centavos"].get<std::int64_t>() - before["despesas_centavos"].get<std::int64_t>(),
            123456);
  EXPECT_EQ(after["resumo"]["saldo_centavos"].get<std::int64_t>() - before["saldo_centavos"].get<std::int64_t>(),
            30 - 123456);
  const auto& list = after["transacoes"];
  // The newest first, with the unit as the club names it.
  EXPECT_EQ(list[0]["descricao"], "Barracas");
  EXPECT_EQ(list[0]["valor"], 1234.56);
  EXPECT_EQ(list[1]["unidade"], "Leões");
  EXPECT_EQ(list[2]["valor"], 0.1);

  const auto id = std::to_string(list[0]["id"].get<long long>());
  auto c = api();
  // The edit replaces type, amount, category and description: 99.9 reais becomes 9990 cents. The
  // record then still heads the list.
  ASSERT_EQ(status_of(send(c, "PUT", "/treasury/" + id, tok, movement("receita", 99.9, "Eventos", "Bazar").dump())), 200);
  const auto edited = books(tok)["transacoes"][0];
  EXPECT_EQ(edited["tipo"], "receita");
  EXPECT_EQ(edited["valor_centavos"], 9990);
  EXPECT_EQ(edited["categoria"], "Eventos");
  EXPECT_EQ(edited["data"], list[0]["data"]);  // the record's date stays
  ASSERT_EQ(status_of(send(c, "DELETE", "/treasury/" + id, tok)), 200);
  EXPECT_EQ(books(tok)["transacoes"].size(), list.size() - 1);
  // A second delete, or an edit of the deleted id, finds nothing and answers 404.
  EXPECT_EQ(status_of(send(c, "DELETE", "/treasury/" + id, tok)), 404);
  EXPECT_EQ(status_of(send(c, "PUT", "/treasury/" + id, tok, movement("receita", 1, "X").dump())), 404);
}

TEST_F(Treasury, RightsFollowTheRoleWhateverThePageOffers) {
  struct Case {
    DemoAccount who;
    bool reads;
    bool writes;
  };
  const Case cases[] = {
      {kDirector, true, true},     {kTreasurer, true, true},    {kAdmin, true, true},
      {kSecretary, true, false},   {kStorekeeper, true, false}, {kCounsellor, false, false},
      {kPathfinder, false, false}, {kCaptain, false, false},
  };
  const auto keeper = token(kTreasurer);
  // The id is taken with the treasurer's token, so a refused edit or delete aims at a record that
  // exists and must answer 403, not 404.
  const auto id = std::to_string(books(keeper)["transacoes"][0]["id"].get<long long>());
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who.matricula);
    const auto tok = token(k.who);
    auto c = api();
    EXPECT_EQ(status_of(send(c, "GET", "/treasury", tok)), k.reads ? 200 : 403);
    EXPECT_EQ(status_of(send(c, "GET", "/mensalidades", tok)), k.reads ? 200 : 403);
    const auto created = send(c, "POST", "/treasury", tok, movement("despesa", 1, "Teste de direito").dump());
    EXPECT_EQ(status_of(created), k.writes ? 201 : 403);
    // Only the roles without write rights try to edit, delete, register a fee or send notices, so
    // no writer ever touches the record or period 2030-01 in this loop.
    if (!k.writes) {
      EXPECT_EQ(detail_of(created), "Apenas o tesoureiro e a direção do clube podem alterar o caixa.");
      EXPECT_EQ(status_of(send(c, "PUT", "/treasury/" + id, tok, movement("despesa", 1, "X").dump())), 403);
      EXPECT_EQ(status_of(send(c, "DELETE", "/treasury/" + id, tok)), 403);
      EXPECT_EQ(post("/mensalidades", tok, {{"matricula", kLucas.matricula}, {"valor", 25}, {"periodo", "2030-01"}}),
                403);
      EXPECT_EQ(post("/mensalidades/notificar-renovacao", tok, json::object()), 403);
    }
  }
  // Only the writers' test records were stored, and the record stayed.
  EXPECT_EQ(count("SELECT COUNT(*) FROM movimentos_tesouraria WHERE categoria = 'Teste de direito'"), 3);
  // With three writers in the table, three "Teste de direito" movements were stored just before
  // this line. No fee was stored, because only non-writers tried to register one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM mensalidades WHERE periodo = '2030-01'"), 0);
}

TEST_F(Treasury, AUnitTreasurerKeepsOnlyTheOwnUnitsBooks) {
  const auto unit = token(kUnitTreasurer);
  const auto keeper = token(kTreasurer);
  const auto seen = books(unit)["transacoes"];
  ASSERT_FALSE(seen.empty());
  for (const auto& m : seen) EXPECT_EQ(m["unidade"], "Águias");
  for (const auto& f : fees(unit)) EXPECT_EQ(f["unidade"], "Águias");

  // New movements land in the own unit, whether the unit is sent or left empty.
  ASSERT_EQ(post("/treasury", unit, movement("receita", 12, "Eventos", "Rifa", "Águias")), 201);
  // No unit is sent here, yet the record lands in Águias like the one above.
  ASSERT_EQ(post("/treasury", unit, movement("despesa", 3.5, "Material", "Cartolinas")), 201);
  const auto own = books(unit)["transacoes"];
  ASSERT_GE(own.size(), 2u);
  EXPECT_EQ(own[0]["unidade"], "Águias");
  EXPECT_EQ(own[1]["unidade"], "Águias");
  // An immediately called lambda, so the refused answer is kept together with its own client.
  const auto refused = [&] {
    auto c = api();
    return send(c, "POST", "/treasury", unit, movement("receita", 1, "Eventos", "", "Leões").dump());
  }();
  EXPECT_EQ(status_of(refused), 403);
  EXPECT_EQ(detail_of(refused), "Você só pode lançar movimentações da sua unidade.");

  // A club-wide movement is out of reach; the own unit's is not.
  std::string club_wide;
  // The treasurer sees the whole club, which is more than the unit does. The loop keeps the id of
  // the last club-wide movement it meets.
  const auto all = books(keeper)["transacoes"];
  EXPECT_GT(all.size(), seen.size());
  for (const auto& m : all)
    if (m["unidade"] == "") club_wide = std::to_string(m["id"].get<long long>());
  ASSERT_FALSE(club_wide.empty());
  auto c = api();
  // A club-wide record is visible to the club but out of the unit's reach, so this is 403. Records
  // of another club answer 404 instead.
  EXPECT_EQ(status_of(send(c, "PUT", "/treasury/" + club_wide, unit, movement("despesa", 1, "X").dump())), 403);
  EXPECT_EQ(status_of(send(c, "DELETE", "/treasury/" + club_wide, unit)), 403);
  // own[0] is the latest movement, the 3.5 expense. After the edit it is a 15-real income of 1500
  // cents and still first.
  const auto mine = std::to_string(own[0]["id"].get<long long>());
  EXPECT_EQ(status_of(send(c, "PUT", "/treasury/" + mine, unit, movement("receita", 15, "Eventos", "Rifa").dump())), 200);
  EXPECT_EQ(books(unit)["transacoes"][0]["valor_centavos"], 1500);

  // Fees only of the own unit's members: Ana is in Águias, Lucas in Leões.
  EXPECT_EQ(post("/mensalidades", unit, {{"matricula", kAna.matricula}, {"valor", 25}, {"periodo", "2031-02"}}), 201);
  EXPECT_EQ(post("/mensalidades", unit, {{"matricula", kLucas.matricula}, {"valor", 25}, {"periodo", "2031-02"}}), 403);
  EXPECT_EQ(count("SELECT COUNT(*) FROM mensalidades WHERE periodo = '2031-02'"), 1);
}

TEST_F(Treasury, ARegisteredFeeNotifiesTheMemberAndAMonthIsPaidOnce) {
  const auto tok = token(kTreasurer);
  // Counts the member notices sent to the Leões member's account, the one the fees below are
  // registered for.
  const auto notices = [&] {
    return count("SELECT COUNT(*) FROM notificacoes WHERE destinatario_matricula = ? AND alvo = 'membro'",
                 {std::int64_t{kLucas.matricula}});
  };
  const auto before = notices();
  // The registration number may come as digits in a text; the amount as a text with a comma.
  ASSERT_EQ(post("/mensalidades", tok, {{"matricula", "2024000012"}, {"valor", "27,50"}, {"periodo", "2032-03"}}), 201);
  EXPECT_EQ(notices(), before + 1);
  // The notice shows the period as MM/YYYY and the amount in brl format, as the LIKE pattern
  // requires.
  EXPECT_EQ(count("SELECT COUNT(*) FROM notificacoes WHERE destinatario_matricula = ? AND titulo = ?"
                  " AND mensagem LIKE '%03/2032%R$ 27,50%'",
                  {std::int64_t{kLucas.matricula}, "Mensalidade registrada"}),
            1);
  // The fee just registered is expected at the head of the treasurer's list.
  const auto listed = fees(tok)[0];
  EXPECT_EQ(listed["matricula"], kLucas.matricula);
  EXPECT_EQ(listed["nome"], "Lucas Henrique Oliveira");
  EXPECT_EQ(listed["unidade"], "Leões");
  EXPECT_EQ(listed["periodo"], "2032-03");
  EXPECT_EQ(listed["valor"], 27.5);

  auto c = api();
  // Same member and month with a different amount: refused with 409, and no second notice goes
  // out.
  const auto again = send(c, "POST", "/mensalidades", tok,
                          json{{"matricula", kLucas.matricula}, {"valor", 30}, {"periodo", "2032-03"}}.dump());
  EXPECT_EQ(status_of(again), 409);
  EXPECT_EQ(detail_of(again), "A mensalidade de 03/2032 da matrícula 2024000012 já foi registrada.");
  EXPECT_EQ(notices(), before + 1);
}

TEST_F(Treasury, RenewalNoticesGoOnceToActiveMembersWhoHaveNotPaidThisMonth) {
  const auto tok = token(kTreasurer);
  auto c = api();
  // One call is sent with "{}" and the next with an empty body; both are accepted.
  const auto first = json_of(send(c, "POST", "/mensalidades/notificar-renovacao", tok, "{}"));
  const auto sent = first["enviados"].get<std::int64_t>();
  // Everyone in the club but the few demo members who paid this month.
  const auto unpaid = count(
      "SELECT COUNT(*) FROM membros m JOIN clubes c ON c.id = m.clube_id WHERE c.codigo = 'DEMO01' AND m.ativo = 1"
      " AND NOT EXISTS (SELECT 1 FROM mensalidades f WHERE f.matricula = m.matricula"
      " AND f.periodo = ?)",
      {quarvo::dates::utc_today().substr(0, 7)});
  EXPECT_EQ(sent, unpaid);
  EXPECT_GT(sent, 20);
  EXPECT_NE(first["message"].get<std::string>().find(std::to_string(sent) + " membro(s)"), std::string::npos);
  EXPECT_EQ(count("SELECT COUNT(*) FROM notificacoes WHERE destinatario_matricula = ? AND titulo LIKE 'Renovação%'",
                  {std::int64_t{kPathfinder.matricula}}),
            0);  // paid this month

  // Members already told this month are counted in ja_avisados instead of being notified again.
  const auto second = json_of(send(c, "POST", "/mensalidades/notificar-renovacao", tok, ""));
  EXPECT_EQ(second["enviados"], 0);
  EXPECT_EQ(second["ja_avisados"], sent);
  // Only this month's renewal notices: the club's own notices of other kinds are not counted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM notificacoes WHERE tipo = 'prazo' AND titulo LIKE 'Renovação da mensalidade%'"),
            sent);
  // The other club's members are nobody's business here.
  EXPECT_EQ(count("SELECT COUNT(*) FROM notificacoes WHERE destinatario_matricula = ?",
                  {std::int64_t{ForeignClub::kDirector}}),
            0);
}

TEST_F(Treasury, BadInputIsRefusedWithAReasonAndChangesNothing) {
  const auto tok = token(kTreasurer);
  // Counted before and after: every case below must leave both tables as they were.
  const auto movements = count("SELECT COUNT(*) FROM movimentos_tesouraria");
  const auto paid = count("SELECT COUNT(*) FROM mensalidades");
  struct Case {
    const char* path;
    json body;
    const char* detail;
  };
  // Beyond the amount rules: a category of spaces counts as missing, a period needs the AAAA-MM
  // form with a month from 01 to 12, and a fee needs a registration number of a member of the same
  // club.
  const Case cases[] = {
      {"/treasury", movement("receita", 0, "X"), "O valor deve ser maior que zero."},
      {"/treasury", movement("despesa", -10, "X"), "O valor deve ser maior que zero."},
      {"/treasury", movement("receita", 1.234, "X"), "O valor aceita no máximo duas casas decimais."},
      {"/treasury", movement("receita", "doze", "X"), "O valor deve ser um número, como 25,50."},
      {"/treasury", movement("receita", nullptr, "X"), "Informe o valor."},
      {"/treasury", movement("receita", 10000000.01, "X"), "O valor máximo é R$ 10.000.000,00."},
      {"/treasury", movement("transferencia", 1, "X"), "O tipo deve ser receita ou despesa."},
      {"/treasury", movement("receita", 1, "   "), "Informe a categoria da movimentação."},
      {"/treasury", movement("receita", 1, "X", "", "Corujas Secretas"),
       "Unidade não encontrada no clube: Corujas Secretas."},
      {"/mensalidades", {{"matricula", "12a"}, {"valor", 25}, {"periodo", "2030-01"}},
       "O campo matricula deve ser um número de matrícula."},
      {"/mensalidades", {{"matricula", nullptr}, {"valor", 25}, {"periodo", "2030-01"}}, "Informe a matrícula do membro."},
      {"/mensalidades", {{"matricula", 2025000001}, {"valor", 25}, {"periodo", "2030-01"}},
       "Nenhum membro do seu clube tem a matrícula 2025000001."},
      {"/mensalidades", {{"matricula", 2024000012}, {"valor", 25}, {"periodo", "2030-13"}},
       "Informe o período no formato AAAA-MM."},
      {"/mensalidades", {{"matricula", 2024000012}, {"valor", 25}, {"periodo", "03/2030"}},
       "Informe o período no formato AAAA-MM."},
      {"/mensalidades", {{"matricula", 2024000012}, {"valor", 0.005}, {"periodo", "2030-01"}},
       "O valor aceita no máximo duas casas decimais."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.body.dump());
    auto c = api();
    const auto r = send(c, "POST", k.path, tok, k.body.dump());
    EXPECT_EQ(status_of(r), 422);
    EXPECT_EQ(detail_of(r), k.detail);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM movimentos_tesouraria"), movements);
  EXPECT_EQ(count("SELECT COUNT(*) FROM mensalidades"), paid);
}

TEST_F(Treasury, AnotherClubsBooksCannotBeSeenOrReached) {
  const auto keeper = token(kTreasurer);
  // The other club's book holds only what was posted here, so its balance is exactly 5000 cents.
  ASSERT_EQ(post("/treasury", foreign_, movement("receita", 50, "Rifa das Corujas")), 201);
  const auto theirs = books(foreign_)["transacoes"];
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(books(foreign_)["resumo"]["saldo_centavos"], 5000);
  const auto their_id = std::to_string(theirs[0]["id"].get<long long>());
  const auto demo_id = std::to_string(books(keeper)["transacoes"][0]["id"].get<long long>());

  auto c = api();
  EXPECT_EQ(send(c, "GET", "/treasury", keeper)->body.find("Rifa das Corujas"), std::string::npos);
  // Records of the other club answer 404 both ways, as if they did not exist.
  EXPECT_EQ(status_of(send(c, "PUT", "/treasury/" + their_id, keeper, movement("despesa", 1, "X").dump())), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", "/treasury/" + their_id, keeper)), 404);
  EXPECT_EQ(status_of(send(c, "PUT", "/treasury/" + demo_id, foreign_, movement("despesa", 1, "X").dump())), 404);
  EXPECT_EQ(status_of(send(c, "DELETE", "/treasury/" + demo_id, foreign_)), 404);
  // The other club sees no fees, and cannot reach a demo member or a demo unit: both are refused
  // with 422 as unknown to that club.
  EXPECT_TRUE(fees(foreign_).empty());
  // A demo member's fee cannot be registered, nor a movement put in a demo unit, by the other club.
  EXPECT_EQ(post("/mensalidades", foreign_, {{"matricula", kLucas.matricula}, {"valor", 25}, {"periodo", "2030-01"}}),
            422);
  EXPECT_EQ(post("/treasury", foreign_, movement("receita", 1, "X", "", "Águias")), 422);
  // The demo record the other club tried to change and delete is still there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM movimentos_tesouraria WHERE id = ?", {static_cast<std::int64_t>(std::stoll(demo_id))}), 1);
}

}  // namespace
