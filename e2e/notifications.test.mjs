// The notice board, the materials library and the problem reports in the real window
// against the stand-in back-end: the director sends the Águias a notice with one
// question, a Desbravador of that unit answers it and finds it read, and a member of
// the Leões never sees it; then the library and the reports as their readers find them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { By, Key, waitFor } from './lib/harness.mjs';
import { DESBRAVADOR, DIRETOR, PASSWORD, SHOTS, card, click, dialog, find, is, openModule, signedIn, successText, type, useDemoClub } from './lib/club.mjs';

const LEAO = { matricula: '2024000008', email: 'padioleiro@demo.quarvo.test', nascimento: '03/04/1995' };
const ADMIN = { matricula: '2024000009', email: 'admin@demo.quarvo.test', nascimento: '25/12/1975' };
const TITLE = 'Saída das Águias ao Parque';
const QUESTION = 'Em qual dia você pode ir?';

const club = useDemoClub();
const as = (who, body) => signedIn(club, who, body);
const field = (within, label) => `${within}//label[.//span[${is(label)}]]//*[self::input or self::select or self::textarea]`;

/** The notices a member receives, asked of the back-end with that member's own session. */
async function noticesOf(who) {
  const login = await fetch(`${club.server.url}/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ matricula: Number(who.matricula), email: who.email, ano_nascimento: who.nascimento, senha: PASSWORD }),
  });
  const { access_token: token } = await login.json();
  const answer = await fetch(`${club.server.url}/notifications`, { headers: { Authorization: `Bearer ${token}` } });
  assert.equal(answer.status, 200);
  return (await answer.json()).notificacoes;
}

/** A picture once the requests and the dialog animations are over. */
async function picture(app, name) {
  await waitFor(() => app.driver.executeScript('return !document.querySelector(".busy-layer")'), { timeout: 30000, what: 'the requests to end' });
  await sleep(600);
  await app.screenshot(path.join(SHOTS, name));
}

test('a notice to the Águias with one question: answered and read there, unseen by the Leões', { timeout: 300000 }, async () => {
  await as(DIRETOR, async (app) => {
    await openModule(app, 'Notificações');
    await find(app, card('Reunião de pais e responsáveis'), 'the demo notices');
    await click(app, `//button[${is('Nova notificação')}]`);
    const form = dialog('Nova notificação');
    await type(await find(app, field(form, 'Título')), TITLE);
    await click(app, `${field(form, 'Prioridade')}/option[${is('Alta')}]`);
    await click(app, `${field(form, 'Destino')}/option[${is('Unidade específica')}]`);
    await type(await find(app, field(form, 'Unidade')), 'Águias');
    await type(await find(app, field(form, 'Mensagem')), 'Saímos às 8h da sede. Tragam lanche e garrafa de água.');
    await click(app, `${form}//button[${is('Adicionar pergunta')}]`);
    await type(await find(app, field(form, 'Pergunta 1')), QUESTION);
    await click(app, `${field(form, 'Tipo da pergunta 1')}/option[${is('Alternativas')}]`);
    // One option a line: Enter in the box starts the next one.
    await type(await find(app, field(form, 'Opções da pergunta 1 (uma por linha)')), `Sábado${Key.ENTER}Domingo`);
    await picture(app, 'notifications-editor.png');
    await click(app, `${form}//button[${is('Enviar notificação')}]`);
    await successText(app, 'Notificação enviada.');
    await find(app, `${card(TITLE)}//*[${is('Águias')}]`, 'the new notice for the Águias');
  });

  await as(DESBRAVADOR, async (app) => {
    await openModule(app, 'Notificações');
    const notice = card(TITLE);
    await find(app, `${notice}//*[${is('NOVA')}]`, 'the notice, still unread');
    await find(app, `${notice}//*[${is('Responda às perguntas abaixo.')}]`);
    await click(app, `${field(notice, `1. ${QUESTION}`)}/option[${is('Domingo')}]`);
    await click(app, `${notice}//button[${is('Enviar respostas')}]`);
    await successText(app, 'Respostas enviadas.');
    await find(app, `${notice}//*[${is('Lida')}]`, 'the notice marked read');
    await find(app, `${notice}//*[${is('Sua resposta já foi enviada.')}]`);
    const answered = await find(app, field(notice, `1. ${QUESTION}`));
    assert.equal(await answered.isEnabled(), false);
    assert.equal(await answered.getAttribute('value'), 'Domingo');
    await picture(app, 'notifications-answered.png');
  });

  await as(LEAO, async (app) => {
    await openModule(app, 'Notificações');
    await find(app, card('Treino de ordem unida dos Leões'), "the Leões' own notice");
    assert.equal((await app.driver.findElements(By.xpath(card(TITLE)))).length, 0);
  });
  // Nor does the back-end hand it to the Leões, while the Desbravador keeps only his own answer.
  assert.equal((await noticesOf(LEAO)).some((n) => n.titulo === TITLE), false);
  const mine = (await noticesOf(DESBRAVADOR)).find((n) => n.titulo === TITLE);
  assert.deepEqual(Object.keys(mine.respostas_questoes), [DESBRAVADOR.matricula]);
  assert.deepEqual(mine.respostas_questoes[DESBRAVADOR.matricula], [{ pergunta: QUESTION, resposta: 'Domingo' }]);
  assert.ok(mine.lido_por.map(String).includes(DESBRAVADOR.matricula));
});

test('the library and the problem reports as their readers find them', { timeout: 300000 }, async () => {
  await as(DIRETOR, async (app) => {
    await openModule(app, 'Materiais');
    await find(app, card('Manual do Desbravador'), 'the demo library');
    await find(app, `//div[@role="group"][@aria-label="Categorias"]/button[${is('Estudos')}]`);
    await picture(app, 'materials.png');
    await click(app, `//button[${is('Instruções de inserção')}]`);
    await find(app, `${dialog('Instruções de inserção')}//*[${is('Libere pelo link')}]`);
    await picture(app, 'materials-guide.png');
    await click(app, `//button[${is('Entendi, adicionar material')}]`);
    await find(app, field(dialog('Novo material'), 'Link do arquivo'));
    await picture(app, 'materials-editor.png');
  });

  await as(DESBRAVADOR, async (app) => {
    await openModule(app, 'Reportar problema');
    await find(app, `//h1[${is('Reportar problema')}]`);
    await click(app, `//button[${is('Novo reporte')}]`);
    const form = dialog('Novo reporte');
    await type(await find(app, field(form, 'Título')), 'Botão Atualizar não responde');
    await type(await find(app, field(form, 'O que aconteceu?')), 'Cliquei e nada mudou na lista de avisos.');
    await picture(app, 'problem-report-editor.png');
    await click(app, `${form}//button[${is('Enviar reporte')}]`);
    await find(app, `//*[${is('Obrigado pela sua colaboração!')}]`);
    await picture(app, 'problem-report-sent.png');
  });

  await as(ADMIN, async (app) => {
    await openModule(app, 'Reportar problema');
    await find(app, `//h1[${is('Reportes recebidos')}]`);
    const sent = card('Botão Atualizar não responde');
    await find(app, `${sent}//*[${is('Recebido')}]`, "the Desbravador's report");
    await click(app, `${sent}//button[${is('Em análise')}]`);
    await find(app, `${sent}//span[${is('Em analise')}]`, 'the report under analysis');
    const moved = await find(app, `${sent}//button[${is('Em análise')}]`);
    assert.equal(await moved.isEnabled(), false);
    await picture(app, 'problem-reports.png');
  });
});
