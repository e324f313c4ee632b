// Events in the real window against the stand-in back-end: the director opens an
// event with one place, a Desbravador takes it with a new guardian that is kept for
// later, the next member finds it full, and the director takes the registration off.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { waitFor } from './lib/harness.mjs';
import {
  CONSELHEIRO,
  DESBRAVADOR,
  DIRETOR,
  SHOTS,
  card,
  click,
  dialog,
  find,
  is,
  openModule,
  overHttp,
  signedIn,
  successText,
  type,
  useDemoClub,
} from './lib/club.mjs';

const TITLE = 'Visita ao Lar São Vicente';
const GUARDIAN = 'Joana Guardiã';

const club = useDemoClub();
const as = (who, body) => signedIn(club, who, body);
const field = (within, label) => `${within}//label[.//span[${is(label)}]]//*[self::input or self::select or self::textarea]`;

/** Accepts the web view's own OK/Cancel confirmation and gives its text. */
async function acceptConfirmation(app) {
  const prompt = await waitFor(async () => app.driver.switchTo().alert().catch(() => null), {
    timeout: 10000,
    what: 'the confirmation',
  });
  const text = await prompt.getText();
  await prompt.accept();
  return text;
}

const asMemberOverHttp = (who, method, pathName, body) => overHttp(club, who, method, pathName, body);

test('one place: taken with a new saved guardian, refused to the next member, freed by the director', { timeout: 300000 }, async () => {
  await as(DIRETOR, async (app) => {
    await openModule(app, 'Eventos');
    await click(app, `//button[${is('Novo evento')}]`);
    const form = dialog('Planejar programação');
    await type(await find(app, field(form, 'Título')), TITLE);
    await type(await find(app, field(form, 'Local')), 'Lar São Vicente');
    await type(await find(app, field(form, 'Quantidade de vagas')), '1');
    await click(app, `${field(form, 'Terá ônibus')}`);
    await click(app, `${form}//button[${is('Criar evento')}]`);
    await successText(app, 'Evento criado com sucesso.');
    await find(app, `${card(TITLE)}//*[${is('0 de 1 participante(s)')}]`, 'the new card with one place');
  });

  let eventId;
  await as(DESBRAVADOR, async (app) => {
    await openModule(app, 'Eventos');
    await click(app, `${card(TITLE)}//button[${is('Tenho interesse')}]`);
    const form = dialog(TITLE);
    await find(app, `${form}//*[${is('CONFIRMAR PARTICIPAÇÃO')}]`);
    await click(app, `${field(form, 'Responsável')}/option[${is('Cadastrar outro responsável')}]`);
    await type(await find(app, field(form, 'Nome do responsável')), GUARDIAN);
    await type(await find(app, `(${field(form, 'Telefone')})[1]`), '(11) 97777-6666');
    await click(app, field(form, 'Salvar para eventos futuros'));
    await click(app, `${form}//button[${is('Confirmar interesse')}]`);
    await successText(app, 'Interesse registrado com sucesso.');
    await find(app, `${card(TITLE)}//*[${is('Lotado')}]`);
    await find(app, `${card(TITLE)}//button[${is('Remover interesse')}]`);

    // The guardian is offered again on the next registration.
    await click(app, `(//article//button[${is('Tenho interesse')}])[1]`);
    const next = `//section[@role="dialog"]`;
    await find(app, `${field(next, 'Responsável')}/option[${is(GUARDIAN)}]`, 'the saved guardian');
    await click(app, `${next}//button[${is('Cancelar')}]`);
    await app.screenshot(path.join(SHOTS, 'events-registered.png'));
  });

  await as(CONSELHEIRO, async (app) => {
    await openModule(app, 'Eventos');
    const full = await find(app, `${card(TITLE)}//button[${is('Sem vagas')}]`);
    assert.equal(await full.isEnabled(), false);
    const listed = await asMemberOverHttp(CONSELHEIRO, 'GET', '/eventos');
    eventId = listed.body.eventos.find((e) => e.titulo === TITLE).id;
    // The back-end refuses too, whatever a page offers.
    const refused = await asMemberOverHttp(CONSELHEIRO, 'POST', `/eventos/${eventId}/interesse`, {
      desbravador_nome: 'Conselheiro Demo',
      desbravador_cpf: '',
      desbravador_telefone: '',
      desbravador_nascimento: '',
    });
    assert.equal(refused.status, 409);
    assert.equal(refused.body.detail, 'Não há mais vagas para este evento.');
  });

  await as(DIRETOR, async (app) => {
    await openModule(app, 'Eventos');
    await click(app, `${card(TITLE)}//button[${is('Ver lista')}]`);
    const list = dialog(TITLE);
    await find(app, `${list}//*[${is('1 inscrição(ões)')}]`);
    await find(app, `${list}//*[${is(`Responsável: ${GUARDIAN}`)}]`);
    await app.screenshot(path.join(SHOTS, 'events-participants.png'));
    await click(app, `${list}//button[@aria-label="Remover Desbravador Demo"]`);
    assert.equal(await acceptConfirmation(app), 'Remover Desbravador Demo da lista?');
    await successText(app, 'Pessoa removida da lista.');
    await find(app, `${list}//*[${is('Nenhuma inscrição.')}]`);
    await find(app, `${list}//*[${is('0 inscrição(ões)')}]`);
    await click(app, `${list}//button[${is('Fechar')}]`);
    await find(app, `${card(TITLE)}//*[${is('Inscrições abertas')}]`);
    await app.screenshot(path.join(SHOTS, 'events-list.png'));
  });
  const after = await asMemberOverHttp(DESBRAVADOR, 'GET', `/eventos/${eventId}`);
  assert.deepEqual(after.body.evento.interessados, []);
});
