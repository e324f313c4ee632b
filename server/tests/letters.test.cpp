/*
 * Exercises the official-letter endpoints over HTTP. letter builds a valid body for a given date
 * and title, call sends a body with a member's token, and created posts one, checks for 201 and
 * returns the stored letter. The tests cover numbering per club and year, which roles may use the
 * endpoints, rejection of malformed fields, and the PDF cycle of render, download, edit and
 * delete. The PDF's text is read back with read_pdf to confirm what was printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf_text.h"
#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class LettersTest : public OfficersClubTest {
 protected:
  // Every field is filled in; the third paragraph is only spaces, and the saved letter drops it,
  // as the PDF test checks.
  static json letter(const std::string& data, const std::string& titulo) {
    return {{"titulo", titulo},
            {"data", data},
            {"cidade", "São Paulo"},
            {"destinatario_tratamento", "À Senhora"},
            {"destinatario_nome", "Maria Aparecida"},
            {"destinatario_cargo", "Diretora"},
            {"destinatario_instituicao", "Escola Estadual"},
            {"assunto", "Uso da quadra"},
            {"saudacao", "Prezada Senhora,"},
            {"corpo", json::array({"Primeiro parágrafo.", "Segundo\ncom quebra.", "   "})},
            {"diretor_nome", "Diretor Demo"},
            {"diretor_cargo", "Diretor do Clube de Desbravadores"},
            {"tipo_clube", "desbravadores"}};
  }
  httplib::Result call(const std::string& method, const std::string& path, const std::string& tok,
                       const json& body = json::object()) {
    auto c = api();
    return send(c, method, path, tok, body.dump());
  }
  // With no response it returns null, so indexing the result then gives null rather than a stored
  // field.
  json created(const json& body, const std::string& tok) {
    const auto r = call("POST", "/oficios", tok, body);
    EXPECT_EQ(status_of(r), 201) << (r ? r->body : "");
    return r ? json::parse(r->body)["oficio"] : json();
  }
};

// Each test uses its own years so its numbers start fresh: 1, then 2, a chosen 10, then max + 1 =
// 11.
TEST_F(LettersTest, NumbersPerClubAndYearFromTheDateItself) {
  const auto d = token(kDirector);
  // A year of its own: the first letter is nº 1, the next max + 1, a chosen number is kept.
  EXPECT_EQ(created(letter("2031-01-01", "a"), d)["numero"], 1);
  EXPECT_EQ(created(letter("2031-12-31", "b"), d)["numero"], 2);
  auto chosen = letter("2031-05-05", "c");
  chosen["numero"] = 10;
  const auto ten = created(chosen, d);
  EXPECT_EQ(ten["numero"], 10);
  EXPECT_EQ(ten["ano"], 2031);
  EXPECT_EQ(created(letter("2031-06-06", "d"), d)["numero"], 11);
  // The same number again that year is refused; another year starts over; another club too.
  const auto again = call("POST", "/oficios", d, chosen);
  EXPECT_EQ(status_of(again), 409);
  // The conflict message names the taken number as numero/ano.
  EXPECT_NE(detail_of(again).find("10/2031"), std::string::npos);
  EXPECT_EQ(created(letter("2032-01-01", "e"), d)["numero"], 1);
  EXPECT_EQ(created(letter("2031-01-01", "f"), foreign_)["numero"], 1);

  // Moving a letter to another year numbers it there; keeping the year keeps its number.
  auto moved = letter("2033-02-02", "b");
  const auto id = ten["id"].get<long long>();
  const auto r = call("PUT", "/oficios/" + std::to_string(id), d, moved);
  ASSERT_EQ(status_of(r), 200) << r->body;
  EXPECT_EQ(json::parse(r->body)["oficio"]["numero"], 1);
  EXPECT_EQ(json::parse(r->body)["oficio"]["ano"], 2033);
  // A second edit within 2033 keeps nº 1 instead of renumbering to max + 1 = 2.
  const auto kept = call("PUT", "/oficios/" + std::to_string(id), d, letter("2033-09-09", "b2"));
  EXPECT_EQ(json::parse(kept->body)["oficio"]["numero"], 1);
}

TEST_F(LettersTest, OnlyDirectionAndClubOfficersHandleLetters) {
  const auto mine = created(letter("2034-03-03", "rights"), token(kSecretary));
  const std::string item = "/oficios/" + std::to_string(mine["id"].get<long long>());
  EXPECT_EQ(mine["nome_criador"], "Secretário Demo");
  // Pathfinder, counsellor and captain are refused every route: listing, writing and PDF alike.
  for (const auto& who : {kPathfinder, kCounsellor, kCaptain}) {
    const auto t = token(who);
    EXPECT_EQ(status_of(call("GET", "/oficios", t)), 403) << who.matricula;
    EXPECT_EQ(status_of(call("POST", "/oficios", t, letter("2034-03-03", "x"))), 403);
    EXPECT_EQ(status_of(call("PUT", item, t, letter("2034-03-03", "x"))), 403);
    EXPECT_EQ(status_of(call("DELETE", item, t)), 403);
    EXPECT_EQ(status_of(call("POST", item + "/pdf", t)), 403);
    EXPECT_EQ(status_of(call("GET", item + "/pdf", t)), 403);
  }
  // Another club sees no such letter.
  EXPECT_EQ(status_of(call("GET", item + "/pdf", foreign_)), 404);
  EXPECT_EQ(status_of(call("DELETE", item, foreign_)), 404);
  // The treasurer may list.
  EXPECT_EQ(status_of(call("GET", "/oficios", token(kTreasurer))), 200);
}

TEST_F(LettersTest, BadLettersAreRefusedAndChangeNothing) {
  const auto d = token(kDirector);
  const auto before = get("/oficios", d)["oficios"].size();
  // Each case spoils one field of an otherwise valid letter: a non-ISO date, an impossible date,
  // blank texts, a line break in a one-line field, a body with no real paragraph or not an array,
  // a zero or textual number, and an unlisted form of address.
  const struct {
    const char* field;
    json value;
  } cases[] = {
      {"data", "04/03/2025"},     {"data", "2025-02-30"}, {"titulo", ""},      {"destinatario_nome", "  "},
      {"assunto", "linha\nnova"}, {"corpo", json::array({" ", ""})},          {"corpo", "texto"},
      {"numero", 0},              {"numero", "7"},        {"destinatario_tratamento", "Caro"},
  };
  for (const auto& c : cases) {
    auto body = letter("2035-01-01", "bad");
    body[c.field] = c.value;
    const auto r = call("POST", "/oficios", d, body);
    EXPECT_EQ(status_of(r), 422) << c.field << " " << c.value.dump();
    EXPECT_FALSE(detail_of(r).empty());
  }
  // The count is unchanged, so no refused letter was stored.
  EXPECT_EQ(get("/oficios", d)["oficios"].size(), before);
}

TEST_F(LettersTest, PdfIsRenderedRecordedAndDownloaded) {
  const auto d = token(kDirector);
  auto body = letter("2036-03-04", "Convite <b>especial</b>");
  body["assunto"] = "Investidura & <i>festa</i>";
  const auto saved = created(body, d);
  // A new letter has no PDF yet; the flag turns true after rendering and back to false after an
  // edit.
  EXPECT_EQ(saved["pdf_gerado"], false);
  EXPECT_EQ(saved["corpo"], json::array({"Primeiro parágrafo.", "Segundo\ncom quebra."}));
  const std::string item = "/oficios/" + std::to_string(saved["id"].get<long long>());

  const auto rendered = call("POST", item + "/pdf", d);
  ASSERT_EQ(status_of(rendered), 200);
  const auto r = call("GET", item + "/pdf", d);
  ASSERT_EQ(status_of(r), 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/pdf");
  // The file name carries the letter's number.
  EXPECT_EQ(r->get_header_value("Content-Disposition"), "attachment; filename=\"oficio-1.pdf\"");
  const auto pdf = read_pdf(r->body);
  ASSERT_TRUE(pdf.valid);
  // Setting QUARVO_PDF_PNG_DIR also renders the pages as images in that directory for inspection
  // by eye.
  if (const char* dir = std::getenv("QUARVO_PDF_PNG_DIR")) render_pages(r->body, std::string(dir) + "/oficio");
  // Markup in the title and subject reaches the PDF as literal text, the date prints in words, and
  // the paragraphs are numbered.
  for (const char* t : {"Clube de Desbravadores Demo", "Ofício nº 1/2036", "São Paulo, 4 de março de 2036",
                        "À Senhora Maria Aparecida", "Escola Estadual", "Assunto: Investidura & <i>festa</i>",
                        "Prezada Senhora,", "1.", "Primeiro parágrafo.", "2.", "Segundo", "com quebra.",
                        "Diretor Demo"})
    EXPECT_NE(pdf.text.find(t), std::string::npos) << t << "\n" << pdf.text;

  // Finds the saved letter in the listing, or returns null once it is gone.
  auto listed = [&] {
    const auto all = get("/oficios", d)["oficios"];
    for (const auto& l : all)
      if (l["id"] == saved["id"]) return l;
    return json();
  };
  EXPECT_EQ(listed()["pdf_gerado"], true);
  // An edited letter is a draft again until its PDF is made anew.
  ASSERT_EQ(status_of(call("PUT", item, d, body)), 200);
  EXPECT_EQ(listed()["pdf_gerado"], false);

  ASSERT_EQ(status_of(call("DELETE", item, d)), 200);
  // After deletion the PDF cannot be downloaded either.
  EXPECT_EQ(status_of(call("GET", item + "/pdf", d)), 404);
  EXPECT_TRUE(listed().is_null());
}

}  // namespace
