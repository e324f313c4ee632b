// The first screens after sign-in against the stand-in back-end with the demo club: a
// Desbravador and the director each land on the dashboard with figures of the demo
// club, the Desbravador's profile shows what they earned, and the master administrator
// finds the demo club under "Admin Master". Pictures at the window's size and its minimum.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { waitFor } from './lib/harness.mjs';
import { DESBRAVADOR, DIRETOR, SHOTS, click, find, is, openModule, signedIn, texts, useDemoClub, pictures } from './lib/club.mjs';

const club = useDemoClub();
const ADMIN = { matricula: '2024000009', email: 'admin@demo.quarvo.test', nascimento: '25/12/1975' };

const as = (who, name, body) =>
  signedIn(club, who, async (app) => {
    try {
      await body(app);
    } catch (failure) {
      await app.screenshot(path.join(SHOTS, `dashboard-failure-${name}.png`)).catch(() => {});
      throw failure;
    }
  });

/** The dashboard's metric cards once every request has settled: label → value. */
async function metrics(app) {
  await find(app, `//h1[${is('Q.U.A.R.V.O — Dashboard')}]`, 'the dashboard');
  await waitFor(async () => (await texts(app, '.dash-updating')).length === 0, { timeout: 20000, what: 'the summary to load' });
  const cards = await app.driver.executeScript(
    `return [...document.querySelectorAll('.dash-metric')].map((c) => [c.querySelector('small').textContent, c.querySelector('strong').textContent]);`,
  );
  return Object.fromEntries(cards);
}

const number = (text) => Number(String(text).replace('%', ''));

test('a Desbravador lands on the dashboard with their own figures and sees their profile', { timeout: 300000 }, async () => {
  await as(DESBRAVADOR, 'desbravador', async (app) => {
    const m = await metrics(app);
    assert.deepEqual(await texts(app, '.error-line'), []);
    assert.ok(number(m['Minha presença']) > 0, `presence ${m['Minha presença']}`);
    assert.equal(number(m['Especialidades']), 8);
    assert.ok(!('Membros do clube' in m));
    await find(app, `//*[${is('Visão do membro')}]`);
    await pictures(app, 'dashboard-desbravador');

    await openModule(app, 'Meu perfil');
    await waitFor(async () => (await texts(app, '.profile-specialty')).length === 6, { what: 'the first page of specialties' });
    assert.deepEqual(await texts(app, '.error-line'), []);
    await click(app, `//button[${is('Próxima →')}]`);
    // Newest first: the first one earned closes the list.
    await find(app, `//button[contains(@class,"profile-specialty")][.//strong[${is('Acampamento I')}]]`, 'the first specialty earned');
    assert.equal((await texts(app, '.profile-specialty')).length, 2);
    await pictures(app, 'profile-desbravador');
  });
});

test('the director lands on the club-wide dashboard', { timeout: 300000 }, async () => {
  await as(DIRETOR, 'diretor', async (app) => {
    const m = await metrics(app);
    assert.deepEqual(await texts(app, '.error-line'), []);
    assert.ok(number(m['Membros do clube']) > 0, `members ${m['Membros do clube']}`);
    assert.ok(number(m['Presença geral']) > 0, `presence ${m['Presença geral']}`);
    assert.ok(number(m['Especialidades']) > 0);
    await find(app, `//*[${is('Visão da direção')}]`);
    await pictures(app, 'dashboard-diretor');
  });
});

test('the master administrator opens "Admin Master" and sees the demo club', { timeout: 300000 }, async () => {
  await as(ADMIN, 'admin', async (app) => {
    await metrics(app);
    await openModule(app, 'Admin Master');
    const card = `//button[contains(@class,"generic-card")][.//strong[${is('Clube de Desbravadores Demo')}]]`;
    await find(app, card, 'the demo club');
    assert.deepEqual(await texts(app, '.error-line'), []);
    await pictures(app, 'admin-clubs');
    await click(app, card);
    await find(app, `//section[@role="dialog"]//dd[${is('DEMO01')}]`, 'the club code in the details');
    const details = (await texts(app, 'section[role="dialog"]')).join(' ');
    assert.ok(!/hash|senha|token/i.test(details), details);
    await pictures(app, 'admin-club-details');
  });
});
