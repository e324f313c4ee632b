// Taking the roll in the real window against the stand-in back-end and its demo club;
// the roll call must still be there after both the app and the server restart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { By, launchApp, makeProfile, startServer, waitFor } from './lib/harness.mjs';
import { CONSELHEIRO, DESBRAVADOR, SHOTS, click, is, openModule, signIn, texts, useDemoClub } from './lib/club.mjs';

const AGUIAS_MEMBERS = 13; // demo accounts and Desbravadores of the unit

const club = useDemoClub();


/** Rows of the history: [origin, type, present count, absent count]. */
const historyRows = (app) =>
  app.driver.executeScript(`
    return [...document.querySelectorAll('.attendance-row')].map((row) => [
      row.querySelector('.attendance-origin').textContent,
      row.querySelector('.attendance-row-text strong').textContent,
      ...[...row.querySelectorAll('.attendance-count strong')].map((s) => Number(s.textContent)),
    ]);`);

const dialog = (title) => `//section[@role="dialog"][@aria-label=${JSON.stringify(title)}]`;

async function fillReport(app, name, questions) {
  await click(app, `${dialog('Registrar frequência')}//button[.//strong[${is(name)}]]`, name);
  for (const q of questions) await click(app, `${dialog(name)}//label[.//span[${is(q)}]]//input`, q);
  await click(app, `${dialog(name)}//button[${is('Confirmar relatório')}]`, 'Confirmar relatório');
}

test('a counsellor takes a meeting roll call with reports, and it outlives restarts', async () => {
  const profile = makeProfile();
  let app = await launchApp({ display: club.x.display, profile });
  try {
    await signIn(app, CONSELHEIRO);
    await openModule(app, 'Frequência');
    await waitFor(async () => (await historyRows(app)).length > 0, { what: 'the demo history' });
    const before = (await historyRows(app)).length;

    await click(app, '//button[normalize-space()="+ Nova frequência"]', 'the new roll button');
    await waitFor(
      async () => (await texts(app, '.attendance-roll-member')).length === AGUIAS_MEMBERS,
      { what: 'the roll of the Águias' },
    );
    await fillReport(app, 'Ana Beatriz Souza', ['Presente?', 'Trouxe a Bíblia?', 'Classe em dia?']);
    await fillReport(app, 'Pedro Augusto Santos', ['Presente?']);
    const states = await texts(app, '.attendance-roll-member small');
    assert.equal(states.filter((s) => s === 'Presente · Relatório').length, 2);
    await app.screenshot(path.join(SHOTS, 'attendance-new-roll.png'));
    await click(app, `${dialog('Registrar frequência')}//button[${is('Salvar chamada')}]`, 'Salvar chamada');

    await waitFor(async () => (await historyRows(app)).length === before + 1, { what: 'the saved roll call in the history' });
    const [first] = await historyRows(app);
    assert.deepEqual(first, ['QUARVO / APP', 'Reuniao', 2, AGUIAS_MEMBERS - 2]);
    await app.screenshot(path.join(SHOTS, 'attendance-history.png'));

    // The stored report reads back as it was filled.
    await click(app, '(//li[contains(@class,"attendance-row")])[1]//button[normalize-space()="Ver detalhes →"]', 'details');
    await click(app, '//button[contains(@class,"attendance-detail-row")][.//span[normalize-space()="Ana Beatriz Souza"]]', 'Ana');
    const answers = await app.driver.executeScript(`
      const d = [...document.querySelectorAll('section[role="dialog"]')].find((s) => s.getAttribute('aria-label') === 'Ana Beatriz Souza');
      return [...d.querySelectorAll('label')].map((l) => [l.textContent, l.querySelector('input').checked]);`);
    assert.deepEqual(Object.fromEntries(answers), {
      'Presente?': true,
      'Classe em dia?': true,
      'Está estudando para o Ano Bíblico?': false,
      'Trouxe a Bíblia?': true,
      'Fardamento completo?': false,
      'Trouxe os materiais do dia?': false,
    });
    assert.ok((await texts(app, '.attendance-window.open')).includes('Edição disponível por 3 dias'));

    // Both the app and the server restart; the session and the roll call stay.
    await app.close();
    await club.server.stop();
    club.server = await startServer({ demo: true, dbPath: club.server.dbPath });
    app = await launchApp({ display: club.x.display, profile });
    await app.waitForPage();
    await waitFor(async () => (await texts(app, '.sidebar-member strong')).length > 0, { timeout: 20000, what: 'the shell again' });
    await openModule(app, 'Frequência');
    await waitFor(async () => (await historyRows(app)).length === before + 1, { what: 'the history after the restarts' });
    assert.deepEqual((await historyRows(app))[0], ['QUARVO / APP', 'Reuniao', 2, AGUIAS_MEMBERS - 2]);
  } finally {
    await app.close();
  }
});

test('a Desbravador sees the history without "+ Nova frequência", and the unit with its attendance', async () => {
  const app = await launchApp({ display: club.x.display });
  try {
    await signIn(app, DESBRAVADOR);
    await openModule(app, 'Frequência');
    await waitFor(async () => (await historyRows(app)).length > 0, { what: 'the unit history' });
    const stats = await texts(app, '.attendance-stat-value');
    assert.match(stats[0], /^\d+%$/);
    assert.notEqual(stats[0], '0%');
    assert.equal((await app.driver.findElements(By.xpath('//button[normalize-space()="+ Nova frequência"]'))).length, 0);
    const options = await texts(app, '.attendance-unit-panel option');
    assert.ok(!options.includes('Todas as unidades'));

    await openModule(app, 'Minha unidade');
    await waitFor(async () => (await texts(app, '.unit-member-card')).length === AGUIAS_MEMBERS, { what: 'the unit members' });
    const cards = await texts(app, '.unit-member-card');
    const own = cards.find((c) => c.includes('Desbravador Demo'));
    assert.ok(own.includes('Você'), own);
    assert.match(own, /\d+ presenças em 1[23] registros/); // 12 demo weeks, plus the roll call above
    assert.ok(cards.every((c) => /\d+%/.test(c)));
    assert.ok((await texts(app, '.unit-card strong'))[1].endsWith('%'));
    await app.driver.sleep(400);
    await app.screenshot(path.join(SHOTS, 'unit-view.png'));
  } finally {
    await app.close();
  }
});
