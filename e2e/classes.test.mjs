// Class progress in the real window: a counsellor starts a class for a member of the
// unit and ticks requirements; the member then sees the same progress without controls.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { By, launchApp, waitFor } from './lib/harness.mjs';
import { CONSELHEIRO, DESBRAVADOR, SHOTS, click, is, openModule, signIn, texts, useDemoClub } from './lib/club.mjs';

const club = useDemoClub();

const REQUIREMENTS = '//button[contains(@class,"classes-requirement")]';
const percentText = async (app) => (await texts(app, '.classes-detail-progress strong'))[0];
const progressLine = async (app) => (await texts(app, '.classes-detail-progress > span'))[0];

async function openAmigo(app) {
  await click(app, `//button[contains(@class,"classes-card")][.//strong[${is('Amigo')}]]`, 'the Amigo card');
  await waitFor(async () => (await texts(app, '.classes-detail-title h1')).includes('Amigo'), { what: 'the Amigo detail' });
}

test('the counsellor starts Amigo for a member of the unit and ticks two requirements', async () => {
  const app = await launchApp({ display: club.x.display });
  try {
    await signIn(app, CONSELHEIRO);
    await openModule(app, 'Classes');
    await waitFor(async () => (await texts(app, '.classes-card')).length === 6, { what: 'the six class cards' });
    const selector = await app.driver.findElement(By.css('select[aria-label="Membro acompanhado"]'));
    await waitFor(async () => (await texts(app, '.classes-member-select option')).includes('Desbravador Demo · Águias'), {
      what: 'the club members in the selector',
    });
    assert.equal((await app.driver.findElements(By.xpath(`//button[${is('Relatório PDF')}]`))).length, 0);
    await selector.findElement(By.xpath(`.//option[${is('Desbravador Demo · Águias')}]`)).click();
    await waitFor(async () => (await texts(app, '.classes-member-text h2')).includes('Desbravador Demo'), {
      what: "the Desbravador's progress",
    });

    await openAmigo(app);
    assert.equal(await percentText(app), '0%');
    await click(app, `//button[${is('Iniciar classe')}]`, 'Iniciar classe');
    await waitFor(async () => (await texts(app, '.success-line')).includes('Classe iniciada.'), { what: 'the start' });
    await waitFor(async () => (await texts(app, '.classes-status-field')).length === 1, { what: 'the status list' });

    const total = Number((await progressLine(app)).match(/de (\d+) requisitos/)[1]);
    for (const [i, expected] of [[1, 1], [2, 2]]) {
      await click(app, `(${REQUIREMENTS}[not(.//span[contains(@class,"classes-advanced")])])[${i}]`, `requirement ${i}`);
      await waitFor(async () => (await progressLine(app)) === `${expected} de ${total} requisitos`, {
        timeout: 20000,
        what: `${expected} requirements done`,
      });
    }
    assert.equal(await percentText(app), `${Math.floor((200 / total) + 0.5)}%`);
    assert.ok((await texts(app, '.success-line')).includes('Requisito atualizado.'));
    await app.driver.sleep(400);
    await app.screenshot(path.join(SHOTS, 'classes-detail-counsellor.png'));

    await click(app, `//button[${is('Voltar para Classes')}]`, 'back to the list');
    await waitFor(async () => (await texts(app, '.classes-card')).length === 6, { what: 'the list again' });
    await app.screenshot(path.join(SHOTS, 'classes-list-counsellor.png'));
  } finally {
    await app.close();
  }
});

test('the Desbravador sees the same progress without controls', async () => {
  const app = await launchApp({ display: club.x.display });
  try {
    await signIn(app, DESBRAVADOR);
    await openModule(app, 'Classes');
    await waitFor(async () => (await texts(app, '.classes-card')).length === 6, { what: 'the six class cards' });
    assert.equal((await app.driver.findElements(By.css('select[aria-label="Membro acompanhado"]'))).length, 0);
    const amigoCard = (await texts(app, '.classes-card')).find((t) => t.includes('Amigo'));
    assert.match(amigoCard, /Em andamento/);
    assert.match(amigoCard, /2\/\d+ requisitos/);

    await openAmigo(app);
    assert.match(await progressLine(app), /^2 de \d+ requisitos$/);
    const done = await app.driver.executeScript(
      `return [...document.querySelectorAll('.classes-requirement')].map((b) => [b.disabled, b.getAttribute('aria-pressed')]);`,
    );
    assert.ok(done.length > 2);
    assert.ok(done.every(([disabled]) => disabled), 'every requirement is disabled');
    assert.equal(done.filter(([, pressed]) => pressed === 'true').length, 2);
    for (const label of ['Iniciar classe', 'Iniciar agrupadas'])
      assert.equal((await app.driver.findElements(By.xpath(`//button[${is(label)}]`))).length, 0);
    assert.equal((await texts(app, '.classes-status-field')).length, 0);
    await app.driver.sleep(400);
    await app.screenshot(path.join(SHOTS, 'classes-detail-member.png'));
  } finally {
    await app.close();
  }
});
