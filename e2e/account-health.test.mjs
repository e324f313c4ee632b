// Account settings and health records in the real window against the stand-in
// back-end: the stretcher-bearer fills a member's health record and a Desbravador
// meets only the protected notice; then the Desbravador turns on two-step
// authentication with a code computed from the key the screen shows, signs out, and
// gets back in only with a fresh code.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import path from 'node:path';
import { launchApp, makeProfile, waitFor } from './lib/harness.mjs';
import {
  DESBRAVADOR,
  SHOTS,
  click,
  dialog,
  find,
  is,
  openModule,
  overHttp,
  signedIn,
  submitSignIn,
  successText,
  texts,
  type,
  useDemoClub,
} from './lib/club.mjs';

const PADIOLEIRO = { matricula: '2024000008', email: 'padioleiro@demo.quarvo.test', nascimento: '03/04/1995' };
const ALLERGY = 'Picada de abelha';

const club = useDemoClub();
const field = (within, label) => `${within}//label[.//span[${is(label)}]]//*[self::input or self::select or self::textarea]`;

// A failing step leaves a picture of the window and the page's error line behind.
async function step(app, name, body) {
  try {
    await body();
  } catch (failure) {
    await app.screenshot(path.join(SHOTS, `account-health-failure-${name}.png`)).catch(() => {});
    const shown = await texts(app, '.error-line').catch(() => []);
    if (shown.length) failure.message += ` (error line: ${shown.join(' | ')})`;
    throw failure;
  }
}

/** The six digits an authenticator shows for a base32 key, `ahead` steps of 30 s from now. */
function authenticatorCode(secret, ahead = 0) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';
  let bits = '';
  for (const c of secret.replace(/[\s=]/g, '').toUpperCase()) bits += alphabet.indexOf(c).toString(2).padStart(5, '0');
  const key = Buffer.from(bits.match(/.{8}/g).map((b) => parseInt(b, 2)));
  const counter = Buffer.alloc(8);
  counter.writeBigUInt64BE(BigInt(Math.floor(Date.now() / 30000) + ahead));
  const mac = createHmac('sha1', key).update(counter).digest();
  const offset = mac[mac.length - 1] & 0x0f;
  return String((mac.readUInt32BE(offset) & 0x7fffffff) % 1e6).padStart(6, '0');
}

test('the stretcher-bearer fills a health record, and a Desbravador sees only the protected notice', { timeout: 300000 }, async () => {
  await signedIn(club, PADIOLEIRO, async (app) => {
    await step(app, 'health-desk', async () => {
      await openModule(app, 'Saúde');
      const pending = '//button[contains(@class,"health-card")][.//*[contains(., "Preencher")]]';
      const first = await find(app, pending, 'a member without a record');
      const name = await first.getAttribute('aria-label');
      await click(app, `//button[contains(@class,"health-card")][@aria-label=${JSON.stringify(name)}]`);
      const form = dialog(name);
      await click(app, `${field(form, 'Tipo sanguíneo')}/option[${is('B+')}]`);
      await type(await find(app, field(form, 'Alergias')), ALLERGY);
      await type(await find(app, field(form, 'Contato de emergência')), 'Mãe');
      await type(await find(app, field(form, 'Telefone de emergência')), '(11) 95555-0101');
      await app.screenshot(path.join(SHOTS, 'health-dialog.png'));
      await click(app, `${form}//button[${is('Salvar ficha')}]`);
      await successText(app, 'Ficha de saúde atualizada com sucesso.');
      const card = `//button[contains(@class,"health-card")][@aria-label=${JSON.stringify(name)}]`;
      await find(app, `${card}//*[${is('Atenção')}]`, 'the attention tag on the saved card');
      await find(app, `${card}//*[${is('B+')}]`, 'the blood type on the saved card');
      await app.screenshot(path.join(SHOTS, 'health.png'));

      // The record is the back-end's own.
      const answer = await overHttp(club, PADIOLEIRO, 'GET', '/member-health');
      const saved = answer.body.membros.find((m) => m.nome === name);
      assert.equal(saved.dados.alergias, ALLERGY);
      assert.equal(saved.dados.telefone_emergencia, '(11) 95555-0101');
    });
  });

  await signedIn(club, DESBRAVADOR, async (app) => {
    await step(app, 'health-protected', async () => {
      await openModule(app, 'Saúde');
      await find(app, `//h2[${is('Dados de saúde exigem autorização')}]`, 'the protected notice');
      const page = await app.driver.executeScript('return document.querySelector(".health-screen").textContent');
      assert.ok(!page.includes(ALLERGY), 'no health data on the page');
      assert.equal((await texts(app, '.health-card')).length, 0);
      await app.screenshot(path.join(SHOTS, 'health-protected.png'));
    });
    // Nor does the back-end give it to a Desbravador who asks directly.
    assert.equal((await overHttp(club, DESBRAVADOR, 'GET', '/member-health')).status, 403);
  });
});

test('the Desbravador turns on two-step authentication and signs in again only with a fresh code', { timeout: 300000 }, async () => {
  const profile = makeProfile();
  const app = await launchApp({ display: club.x.display, profile });
  let secret = '';
  let used = '';
  try {
    await step(app, 'two-step-on', async () => {
      await submitSignIn(app, DESBRAVADOR);
      await waitFor(async () => (await texts(app, '.sidebar-member strong')).length > 0, { timeout: 20000, what: 'the shell' });
      await openModule(app, 'Configurações');
      await find(app, `//*[${is('2FA desativado')}]`);
      await app.screenshot(path.join(SHOTS, 'settings.png'));
      await click(app, `//button[${is('Configurar')}]`);
      const form = dialog('Ativar 2FA');
      secret = await (await find(app, `${form}//strong[contains(@class,"settings-key-secret")]`)).getText();
      assert.match(secret, /^[A-Z2-7]{32}$/);
      used = authenticatorCode(secret);
      await type(await find(app, field(form, 'Código de seis dígitos')), used);
      await app.screenshot(path.join(SHOTS, 'settings-two-step.png'));
      await click(app, `${form}//button[${is('Ativar proteção')}]`);
      await successText(app, 'Autenticação em duas etapas ativada.');
      await find(app, `//*[${is('2FA ativado')}]`);
      await find(app, `//*[${is('Ativada')}]`);
      await find(app, `//*[${is('Proteção ativa')}]`);
      await app.screenshot(path.join(SHOTS, 'settings-two-step-on.png'));
      await click(app, `//button[${is('Sair da conta')}]`);
    });

    await step(app, 'two-step-sign-in', async () => {
      // The four fields alone no longer open the account: the form asks for the code.
      await submitSignIn(app, DESBRAVADOR);
      const code = await find(app, '//input[@name="code"]', 'the code field');
      assert.equal((await texts(app, '.sidebar-member strong')).length, 0);
      await app.screenshot(path.join(SHOTS, 'signin-code.png'));

      // The code that turned the protection on was spent.
      await type(code, used);
      await click(app, `//button[${is('Entrar no QUARVO')}]`);
      await find(app, `//*[contains(@class,"error-line")][contains(., "Código inválido")]`, 'the refused code');
      assert.equal((await texts(app, '.sidebar-member strong')).length, 0);

      await type(await find(app, '//input[@name="code"]'), authenticatorCode(secret, 1));
      await click(app, `//button[${is('Entrar no QUARVO')}]`);
      await waitFor(async () => (await texts(app, '.sidebar-member strong')).includes('Desbravador Demo'), {
        timeout: 20000,
        what: 'the shell after the fresh code',
      });
    });
  } finally {
    await app.close();
  }
});
