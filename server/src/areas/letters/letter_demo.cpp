/*
 * Seeds the demo club with two letters through the SQL letter store. The first is an invitation
 * marked as having its PDF generated. The second is a request copied from it, with the recipient,
 * form of address, subject and text replaced and no PDF mark.
 */
#include "areas/letters/letter_area.h"
#include "areas/letters/sql_letter_store.h"
#include "util/dates.h"

namespace quarvo::areas::letters {

void seed_demo(app::DemoSeed& seed) {
  SqlLetterStore store(seed.db);
  const std::string today = dates::utc_today();
  Letter invite;
  invite.clube_id = seed.clube_id;
  invite.data = today;
  // The year is the first four characters of today's ISO date, the same rule read_letter uses for
  // a letter's numbering year.
  invite.ano = std::stoll(today.substr(0, 4));
  invite.cidade = "São Paulo";
  invite.titulo = "Convite ao prefeito";
  invite.assunto = "Convite para a cerimônia de investidura";
  invite.saudacao = "Senhor Prefeito,";
  invite.corpo = {"O Clube de Desbravadores Demo tem a honra de convidar Vossa Excelência para a cerimônia de "
                  "investidura de classes, no próximo sábado, às 15h, na igreja sede.",
                  "Sua presença será motivo de alegria para os desbravadores e suas famílias."};
  invite.destinatario_nome = "João da Silva";
  invite.destinatario_cargo = "Prefeito Municipal";
  invite.destinatario_instituicao = "Prefeitura de São Paulo";
  invite.diretor_nome = "Diretor Demo";
  invite.diretor_cargo = "Diretor do Clube de Desbravadores";
  invite.criado_por = 2024000001;
  store.insert(invite);
  // The id passed here is the one insert gave the invitation.
  store.mark_pdf(seed.clube_id, invite.id);

  Letter request = invite;
  // The copy keeps the date, year, city, director and club. Clearing numero stops it from reusing
  // the number insert gave the invitation.
  request.numero = 0;
  request.titulo = "Pedido de uso da quadra";
  request.assunto = "Solicitação de uso da quadra poliesportiva";
  request.saudacao = "Prezada Senhora,";
  request.destinatario_tratamento = "À Senhora";
  request.destinatario_nome = "Maria Aparecida Souza";
  request.destinatario_cargo = "Diretora";
  request.destinatario_instituicao = "Escola Estadual Santos Dumont";
  request.corpo = {"Solicitamos o uso da quadra poliesportiva da escola no segundo sábado do mês, das 14h às 17h, "
                   "para as atividades de ordem unida do clube.",
                   "Comprometemo-nos a zelar pelo espaço e a deixá-lo limpo ao final das atividades."};
  request.criado_por = 2024000002;
  store.insert(request);
}

}  // namespace quarvo::areas::letters
