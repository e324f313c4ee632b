// Club entry and access recovery in the real window against the stand-in back-end:
// the member without a club confirms the e-mail with the code the operator reads from
// the server's outbox and asks to join the demo club; the director approves the
// request and the member then reaches the shell; the director resets the
// Desbravador's access and the temporary password signs in; a new registration
// activates a club with a fresh code the operator issued and lands in the shell as
// its director.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { By, serverBin, waitFor } from './lib/harness.mjs';
import { DESBRAVADOR, DIRETOR, SHOTS, click, find, is, openModule, signIn, submitSignIn, texts, type, useDemoClub, pictures } from './lib/club.mjs';
import { launchApp, makeProfile } from './lib/harness.mjs';

const SEM_CLUBE = { matricula: '2024000010', email: 'semclube@demo.quarvo.test', nascimento: '11/08/2013' };
const CLUB = 'Clube de Desbravadores Demo';

const club = useDemoClub();

/** A fresh window; `body` runs with it; a failure leaves a picture behind. */
async function inWindow(name, body) {
  const app = await launchApp({ display: club.x.display, profile: makeProfile() });
  try {
    await body(app);
  } catch (failure) {
    await app.screenshot(path.join(SHOTS, `onboarding-access-failure-${name}.png`)).catch(() => {});
    throw failure;
  } finally {
    await app.close();
  }
}

/** The newest outbox message, as the operator reads it with the server's command. */
function outboxCode(destino) {
  const run = spawnSync(serverBin, ['outbox', '--db', club.server.dbPath, '--limit', '1'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  assert.ok(run.stdout.includes(destino), run.stdout);
  const code = /é (\d{6})\./.exec(run.stdout)?.[1];
  assert.ok(code, run.stdout);
  return code;
}

/** A fresh activation code for a club, as the master administrator issues it with the server's command. */
function activationCode(args) {
  const run = spawnSync(serverBin, ['activation-code', '--db', club.server.dbPath, ...args], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const code = /^([A-Z2-9]{4}-[A-Z2-9]{4}-[A-Z2-9]{4})\n$/.exec(run.stdout)?.[1];
  assert.ok(code, run.stdout);
  return code;
}

const line = (text) => `//p[contains(@class,"onboarding-line")][${is(text)}]`;
const heading = (text) => `//h1[${is(text)}]`;

test('the member without a club confirms the e-mail and asks to join; the director approves', { timeout: 400000 }, async () => {
  await inWindow('sem-clube', async (app) => {
    await submitSignIn(app, SEM_CLUBE);
    await find(app, heading('Confirme seu contato'));
    await click(app, `//button[${is('Enviar código')}]`);
    await find(app, line('Código enviado para o seu e-mail. Ele vale por 15 minutos.'));
    await type(await find(app, '//input[@placeholder="Código recebido"]'), outboxCode(SEM_CLUBE.email));
    await pictures(app, 'onboarding-confirm');
    await click(app, `//button[${is('Confirmar minha conta')}]`);
    await find(app, heading('Encontre seu clube'));
    await find(app, `//article[.//h3[${is(CLUB)}]]`);
    await pictures(app, 'onboarding-clubs');
    await click(app, `//article[.//h3[${is(CLUB)}]]//button[${is('Solicitar entrada')}]`);
    const join = `//section[@role="dialog"][@aria-label=${JSON.stringify(CLUB)}]`;
    await type(await find(app, `${join}//label[.//span[${is('Código de convite')}]]//input`), 'CONVITE-DEMO01');
    await click(app, `${join}//button[${is('Enviar solicitação')}]`);
    await find(app, line(`Solicitação enviada para a direção de ${CLUB}.`));
  });

  await inWindow('diretor-solicitacoes', async (app) => {
    await signIn(app, DIRETOR);
    await openModule(app, 'Solicitações');
    const card = `//article[@aria-label="Sem Clube Demo"][.//span[${is('pendente')}]]`;
    await find(app, card);
    await pictures(app, 'join-requests');
    await click(app, `${card}//button[${is('Aprovar')}]`);
    await type(await find(app, '//input[@placeholder="Unidade do novo membro"]'), 'Águias');
    await pictures(app, 'join-requests-approve');
    await click(app, `//button[${is('Confirmar aprovação')}]`);
    await find(app, `//*[contains(@class,"success-line")][contains(., "Solicitação aprovada com sucesso.")]`);
  });

  await inWindow('sem-clube-aprovado', async (app) => {
    await signIn(app, SEM_CLUBE);
    assert.deepEqual(await texts(app, '.sidebar-member strong'), ['Sem Clube Demo']);
  });
});

test('the director resets the Desbravador\'s access and the temporary password signs in', { timeout: 300000 }, async () => {
  let senha = '';
  await inWindow('diretor-acessos', async (app) => {
    await signIn(app, DIRETOR);
    await openModule(app, 'Acessos');
    await type(await find(app, '//input[@placeholder="Buscar por nome ou matrícula..."]'), 'Desbravador Demo');
    await click(app, `//button[@type="submit"][${is('Buscar')}]`);
    const row = `//li[@aria-label="Desbravador Demo"]`;
    await click(app, `${row}//button[${is('Redefinir acesso')}]`);
    assert.equal(await (await find(app, '//input[@placeholder="0000000000"]')).getAttribute('value'), DESBRAVADOR.matricula);
    await type(await find(app, '//input[@placeholder="DD/MM/AAAA"]'), DESBRAVADOR.nascimento.replaceAll('/', ''));
    await click(app, `//form[contains(@class,"access-reset-form")]//button[@type="submit"]`);
    const box = await find(app, `//div[contains(@class,"access-credential-boxes")]/div[.//small[${is('Senha temporária')}]]/strong`);
    senha = await box.getText();
    assert.match(senha, /^[A-Za-z2-9]{10}$/);
    await pictures(app, 'access-recovery');
  });

  await inWindow('desbravador-nova-senha', async (app) => {
    await submitSignIn(app, DESBRAVADOR, senha);
    await waitFor(async () => (await app.driver.findElements(By.css('.sidebar-member strong'))).length > 0, {
      timeout: 20000,
      what: 'the shell with the temporary password',
    });
  });
});

test('a new registration activates a club with a fresh activation code and lands in the shell as its director', { timeout: 300000 }, async () => {
  const novo = {
    nome: 'Diretora Recém Chegada',
    email: 'recem.chegada@exemplo.quarvo.test',
    telefone: '(81) 98888-0000',
    data_nascimento: '14031987',
    bairro: 'Boa Vista',
    cidade: 'Recife',
    estado: 'PE',
    senha: 'nova-senha-1',
    confirmar: 'nova-senha-1',
  };
  const code = activationCode(['CLUBE-NOVO', '--nome', 'Clube Recém Ativado', '--cidade', 'Recife', '--estado', 'PE']);
  await inWindow('nova-diretora', async (app) => {
    await app.waitForPage();
    await click(app, `//button[${is('Criar uma conta')}]`);
    for (const [name, value] of Object.entries(novo)) await type(await find(app, `//input[@name="${name}"]`), value);
    await click(app, `//button[@type="submit"][${is('Criar conta e verificar')}]`);

    await find(app, heading('Confirme seu contato'));
    await click(app, `//button[${is('Enviar código')}]`);
    await find(app, line('Código enviado para o seu e-mail. Ele vale por 15 minutos.'));
    await type(await find(app, '//input[@placeholder="Código recebido"]'), outboxCode(novo.email));
    await click(app, `//button[${is('Confirmar minha conta')}]`);
    await find(app, heading('Encontre seu clube'));

    await click(app, `//div[@aria-label="Modo"]/button[${is("Ativar clube")}]`);
    await type(await find(app, '//input[@placeholder="Código de ativação"]'), code);
    await pictures(app, 'onboarding-activate');
    await click(app, `//button[contains(@class,"btn-primary")][${is('Ativar clube')}]`);
    await waitFor(async () => (await texts(app, '.sidebar-member strong')).length > 0, { timeout: 20000, what: 'the shell' });
    assert.deepEqual(await texts(app, '.sidebar-member strong'), [novo.nome]);
    assert.deepEqual(await texts(app, '.sidebar-member-text span'), ['Diretor de Clube']);
  });

  // The code was spent: the club now has its director.
  const again = spawnSync(serverBin, ['activation-code', '--db', club.server.dbPath, 'CLUBE-NOVO'], { encoding: 'utf8' });
  assert.equal(again.status, 1, again.stdout);
});
