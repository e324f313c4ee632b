/*
 * Unit checks for the event rules: which role titles may manage events, which CPF and phone shapes
 * are accepted, and how event and registration bodies are read into records or refused. Each
 * refusal must be a 422 whose Portuguese detail matches exactly. refusal() turns a thrown ApiError
 * into its detail text, so each table of cases can state the expected message, and empty text
 * stands for a read that passed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "areas/events/event_rules.h"
#include "core/api_error.h"

using namespace quarvo;
using nlohmann::json;

namespace {

// The `detail` of a refused read, or empty text when the read passed.
template <class Read>
std::string refusal(Read read) {
  // An ApiError with any status other than 422 fails the test. A read that returns normally yields
  // empty text, which never equals a non-empty expected detail.
  try {
    read();
  } catch (const ApiError& e) {
    EXPECT_EQ(e.status(), 422);
    return e.detail();
  }
  return {};
}

// A fixed date is passed as today so the future-birth check gives the same result every day:
// 2026-05-11 is one day later and is refused.
const std::string kToday = "2026-05-10";

}  // namespace

TEST(EventRules, ManagersAreDirectorsTheMasterAdministratorAndClubOfficers) {
  // Matching ignores letter case and accepts feminine forms. A bare "Administrador" and a unit
  // treasurer are refused, so sharing a word with an accepted title is not enough.
  for (const char* yes : {"Diretor de Clube", "diretora associada", "Administrador Master", "Secretário de Clube",
                          "Tesoureiro de clube"})
    EXPECT_TRUE(areas::events::is_event_manager(yes)) << yes;
  for (const char* no : {"", "Desbravador", "Conselheiro", "Capitão", "Tesoureiro de Unidade", "Administrador"})
    EXPECT_FALSE(areas::events::is_event_manager(no)) << no;
}

TEST(EventRules, CpfAndPhoneForms) {
  // Empty text passes both checks. A CPF must be exactly 11 digits, either bare or dotted as
  // 3.3.3-2; mixed separators, spaces or letters fail.
  for (const char* ok : {"", "12345678909", "123.456.789-09"}) EXPECT_TRUE(areas::events::cpf_has_form(ok)) << ok;
  for (const char* bad : {"1234567890", "123456789090", "123.456.789.09", "123-456-789.09", "abc.def.ghi-jk",
                          "123 456 789 09", "1234567890a"})
    EXPECT_FALSE(areas::events::cpf_has_form(bad)) << bad;
  // A phone needs its area code: 10 or 11 digits pass with parentheses, spaces, a dash or a +55
  // prefix. A bare number, too many digits or a letter fail.
  for (const char* ok : {"", "(11) 98888-7777", "11988887777", "1133334444", "+55 11 98888-7777"})
    EXPECT_TRUE(areas::events::phone_has_form(ok)) << ok;
  for (const char* bad : {"98888-7777", "ligar depois", "11 9888 8777 7777 7", "(11) 9888a-7777"})
    EXPECT_FALSE(areas::events::phone_has_form(bad)) << bad;
}

TEST(EventRules, ReadsAnEventAndRefusesBadFields) {
  const auto e = areas::events::read_event(
      {{"titulo", "  Acampamento  "}, {"data", "2026-07-04"}, {"hora", "08:30"}, {"vagas", 20}, {"onibus", true}});
  EXPECT_EQ(e.titulo, "Acampamento");
  EXPECT_EQ(e.data, "2026-07-04");
  EXPECT_EQ(e.hora, "08:30");
  EXPECT_EQ(e.vagas, 20);
  EXPECT_TRUE(e.onibus);
  // Only titulo is required; missing fields default to empty text, zero places and no bus.
  const auto bare = areas::events::read_event({{"titulo", "Sem data"}});
  EXPECT_EQ(bare.data, "");
  EXPECT_EQ(bare.vagas, 0);
  EXPECT_FALSE(bare.onibus);

  struct Case {
    json body;
    const char* detail;
  };
  // vagas must be a JSON integer from 0 to 100000, so a float or a numeric string gets the same
  // message as -1. 2026-02-30 is refused, so dates are checked against the calendar. 121
  // characters is one over the title limit.
  const Case cases[] = {
      {{{"titulo", "   "}}, "Informe o título do evento."},
      {json::object(), "Informe o título do evento."},
      {{{"titulo", "X"}, {"vagas", -1}}, "A quantidade de vagas deve ser um número inteiro entre 0 e 100000."},
      {{{"titulo", "X"}, {"vagas", 2.5}}, "A quantidade de vagas deve ser um número inteiro entre 0 e 100000."},
      {{{"titulo", "X"}, {"vagas", "10"}}, "A quantidade de vagas deve ser um número inteiro entre 0 e 100000."},
      {{{"titulo", "X"}, {"data", "2026-02-30"}}, "Data do evento inválida."},
      {{{"titulo", "X"}, {"hora", "24:00"}}, "Horário inválido: use HH:MM."},
      {{{"titulo", "X"}, {"hora", "8h"}}, "Horário inválido: use HH:MM."},
      {{{"titulo", "X"}, {"onibus", "sim"}}, "O campo onibus deve ser verdadeiro ou falso."},
      {{{"titulo", std::string(121, 'a')}}, "O título deve ter no máximo 120 caracteres."},
      {{{"titulo", 5}}, "O campo titulo deve ser um texto."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(refusal([&] { areas::events::read_event(c.body); }), c.detail);
  }
}

TEST(EventRules, RegistrationGuardianChoices) {
  const json participant = {{"desbravador_nome", ""},
                            {"desbravador_cpf", "123.456.789-09"},
                            {"desbravador_telefone", ""},
                            {"desbravador_nascimento", "2012-09-09"}};

  // An empty desbravador_nome falls back to the name passed as the second argument.
  const auto none = areas::events::read_registration(participant, "Desbravador Demo", kToday);
  EXPECT_EQ(none.escolha, areas::events::GuardianChoice::none);
  EXPECT_EQ(none.participante.nome, "Desbravador Demo");
  EXPECT_EQ(none.participante.nascimento, "2012-09-09");

  auto saved_body = participant;
  saved_body["responsavel_id"] = 7;
  const auto saved = areas::events::read_registration(saved_body, "X", kToday);
  EXPECT_EQ(saved.escolha, areas::events::GuardianChoice::saved);
  EXPECT_EQ(saved.responsavel_id, 7);

  auto fresh_body = participant;
  fresh_body.update({{"responsavel_nome", " Maria Souza "},
                     {"responsavel_cpf", ""},
                     {"responsavel_telefone", "(11) 98888-7777"},
                     {"responsavel_nascimento", ""},
                     {"salvar_responsavel", true}});
  const auto fresh = areas::events::read_registration(fresh_body, "X", kToday);
  EXPECT_EQ(fresh.escolha, areas::events::GuardianChoice::fresh);
  EXPECT_EQ(fresh.responsavel.nome, "Maria Souza");
  EXPECT_TRUE(fresh.salvar_responsavel);

  struct Case {
    json extra;
    const char* detail;
  };
  // Giving both a saved id and a new name is refused. An id that is a string or zero is reported
  // as not found, not as a type error.
  const Case cases[] = {
      {{{"responsavel_nome", "  "}}, "Informe o nome do novo responsável."},
      {{{"responsavel_nome", "Maria"}, {"responsavel_id", 3}},
       "Escolha um responsável salvo ou cadastre outro, não os dois."},
      {{{"responsavel_id", "3"}}, "Responsável não encontrado."},
      {{{"responsavel_id", 0}}, "Responsável não encontrado."},
      {{{"desbravador_cpf", "123"}}, "CPF do participante inválido: informe os 11 dígitos."},
      {{{"responsavel_nome", "Maria"}, {"responsavel_cpf", "1234"}},
       "CPF do responsável inválido: informe os 11 dígitos."},
      {{{"desbravador_telefone", "ligar"}}, "Telefone do participante inválido: informe DDD e número."},
      {{{"responsavel_nome", "Maria"}, {"responsavel_telefone", "9999"}},
       "Telefone do responsável inválido: informe DDD e número."},
      {{{"desbravador_nascimento", "2026-05-11"}}, "A data de nascimento do participante não pode estar no futuro."},
      {{{"desbravador_nascimento", "31/02/2012"}}, "Data de nascimento do participante inválida."},
      {{{"responsavel_nome", "Maria"}, {"salvar_responsavel", "sim"}},
       "O campo salvar_responsavel deve ser verdadeiro ou falso."},
  };
  for (const auto& c : cases) {
    auto body = participant;
    // update overwrites keys already in the participant, such as desbravador_cpf, so each case
    // changes one field of an otherwise valid body.
    body.update(c.extra);
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(refusal([&] { areas::events::read_registration(body, "X", kToday); }), c.detail);
  }
}
