// Signing in inside the real window, against the stand-in back-end with its demo data.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { By, captureBrowser, launchApp, makeProfile, runQuarvo, waitFor } from './lib/harness.mjs';
import { DESBRAVADOR, DIRETOR, PASSWORD, SHOTS, submitSignIn, texts, useDemoClub } from './lib/club.mjs';


const club = useDemoClub();

// The page reaches the back-end only through the host's facilities; without them no
// request can be made, so the cases that need one say so instead of failing.
async function hostFacilities(app) {
  return app.driver.executeScript(
    'const q = window.__QUARVO__; return { bridge: !!(q && q.invoke), deepLink: !!(q && q.deepLink) };',
  );
}

async function requireBridge(app) {
  const { bridge } = await hostFacilities(app);
  assert.ok(bridge, 'the host offers the HTTP bridge to the page');
  return bridge;
}


async function shellMember(app) {
  return waitFor(async () => (await texts(app, '.sidebar-member strong'))[0], { timeout: 20000, what: 'the shell' });
}

/** Sidebar groups shown and the number of offered modules (Dashboard link included). */
async function sidebarSummary(app) {
  return app.driver.executeScript(`
    document.querySelectorAll('.nav-group-button[aria-expanded="false"]').forEach((b) => b.click());
    return new Promise((resolve) => setTimeout(() => resolve({
      groups: [...document.querySelectorAll('.nav-group-label')].map((s) => s.textContent),
      modules: 1 + document.querySelectorAll('.nav-group .nav-link').length,
    }), 50));
  `);
}

const storedSession = (app) =>
  app.driver.executeScript(
    "return [localStorage.getItem('quarvo.desktop.token'), localStorage.getItem('quarvo.desktop.user')];",
  );

/** Shows the page in a frame of the given width, since the window cannot shrink below 1024 px. */
async function narrowView(app, width) {
  await app.driver.executeScript(`
    const frame = document.createElement('iframe');
    frame.src = '/';
    frame.id = 'narrow';
    frame.style.cssText = 'position:fixed;inset:0;width:${width}px;height:100vh;border:0;z-index:99999;background:#000';
    document.body.appendChild(frame);
  `);
  await waitFor(
    () => app.driver.executeScript("const f = document.getElementById('narrow'); return f.contentDocument && f.contentDocument.querySelectorAll('#root *').length > 0"),
    { what: 'the narrow frame' },
  );
  await app.driver.sleep(600); // fonts and the entry animation
}

test('the sign-in form, and visitor mode from it', async () => {
  const app = await launchApp({ display: club.x.display });
  try {
    await app.waitForPage();
    await waitFor(async () => (await texts(app, 'button')).includes('Entrar no QUARVO'), { what: 'the sign-in form' });
    await app.driver.sleep(600);
    await app.screenshot(path.join(SHOTS, 'signin-1440.png'));
    await narrowView(app, 900);
    await app.screenshot(path.join(SHOTS, 'signin-900.png'));
    await app.driver.navigate().refresh();
    await app.waitForPage();

    await waitFor(async () => (await app.driver.findElements(By.xpath('//button[normalize-space()="Explorar especialidades offline"]'))).length, {
      what: 'the visitor button',
    });
    await app.driver.findElement(By.xpath('//button[normalize-space()="Explorar especialidades offline"]')).click();
    assert.equal(await shellMember(app), 'Modo visitante');
    assert.deepEqual(await sidebarSummary(app), { groups: ['Clube'], modules: 2 });
    await app.driver.findElement(By.xpath('//button[normalize-space()="Dashboard"]')).click();
    await waitFor(async () => (await texts(app, 'button')).includes('Entrar no QUARVO'), { what: 'the sign-in form again' });
  } finally {
    await app.close();
  }
});

test('a Desbravador signs in, sees 15 modules, and stays signed in after a restart', async () => {
  const profile = makeProfile();
  const app = await launchApp({ display: club.x.display, profile });
  let closed = false;
  try {
    await app.waitForPage();
    await requireBridge(app);
    await submitSignIn(app, DESBRAVADOR);
    const name = await shellMember(app);
    assert.ok(name && name !== 'Modo visitante');
    assert.deepEqual(await sidebarSummary(app), { groups: ['Usuário', 'Clube'], modules: 15 });
    await app.driver.sleep(600);
    await app.screenshot(path.join(SHOTS, 'shell-desbravador-1440.png'));
    await narrowView(app, 900);
    await app.screenshot(path.join(SHOTS, 'shell-desbravador-900.png'));

    await app.close();
    closed = true;
    const again = await launchApp({ display: club.x.display, profile });
    try {
      await again.waitForPage();
      assert.equal(await shellMember(again), name);
    } finally {
      await again.close();
    }
  } finally {
    if (!closed) await app.close();
  }
});

test('a Diretor de Clube sees every group but Administração', async () => {
  const app = await launchApp({ display: club.x.display });
  try {
    await app.waitForPage();
    await requireBridge(app);
    await submitSignIn(app, DIRETOR);
    await shellMember(app);
    const { groups, modules } = await sidebarSummary(app);
    assert.deepEqual(groups, ['Usuário', 'Clube', 'Abas especiais', 'Direção']);
    assert.equal(modules, 24);
  } finally {
    await app.close();
  }
});

test('a wrong password shows the server text and stores no session', async () => {
  const app = await launchApp({ display: club.x.display });
  try {
    await app.waitForPage();
    await requireBridge(app);
    const answer = await fetch(`${club.server.url}/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ matricula: Number(DESBRAVADOR.matricula), email: DESBRAVADOR.email, ano_nascimento: DESBRAVADOR.nascimento, senha: 'errada' }),
    });
    const { detail } = await answer.json();
    assert.equal(answer.status, 401);

    await submitSignIn(app, DESBRAVADOR, 'errada');
    const shown = await waitFor(async () => (await texts(app, '.error-line'))[0], { what: 'the error line' });
    assert.equal(shown, detail);
    assert.deepEqual(await storedSession(app), [null, null]);
  } finally {
    await app.close();
  }
});

test('a session revoked on the server sends the next request back to the sign-in form', async () => {
  const profile = makeProfile();
  const app = await launchApp({ display: club.x.display, profile });
  let closed = false;
  try {
    await app.waitForPage();
    await requireBridge(app);
    await submitSignIn(app, DESBRAVADOR);
    await shellMember(app);
    await app.close();
    closed = true;

    const revoke = spawnSync('python3', [
      '-c',
      'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("DELETE FROM sessoes WHERE matricula = ?", (int(sys.argv[2]),)); c.commit()',
      club.server.dbPath,
      DESBRAVADOR.matricula,
    ]);
    assert.equal(revoke.status, 0, String(revoke.stderr));

    // The next request is the member refresh at start: its 401 clears the session.
    const again = await launchApp({ display: club.x.display, profile });
    try {
      await again.waitForPage();
      await waitFor(async () => (await texts(again, 'button')).includes('Entrar no QUARVO'), { what: 'the sign-in form' });
      assert.deepEqual(await storedSession(again), [null, null]);
    } finally {
      await again.close();
    }
  } finally {
    if (!closed) await app.close();
  }
});

test('chat sign-in: a second launch with the returned address signs the running window in', async () => {
  const profile = makeProfile();
  const opened = captureBrowser(profile);
  const app = await launchApp({ display: club.x.display, profile });
  try {
    await app.waitForPage();
    const { bridge, deepLink } = await hostFacilities(app);
    assert.ok(bridge && deepLink, 'the host offers deep links and the HTTP bridge to the page');
    await app.driver.findElement(By.xpath('//button[normalize-space()="Entrar com Discord ↗"]')).click();
    const authorizeAddress = await waitFor(() => opened()[0], { what: 'the authorize page in the browser' });
    const state = new URL(authorizeAddress).searchParams.get('state');
    assert.match(state ?? '', /^[0-9a-f]{32}$/);

    const authorize = async (withState) =>
      fetch(`${club.server.chatUrl}/api/auth/discord/authorize`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        body: new URLSearchParams({
          source: 'desktop',
          ...(withState ? { state } : {}),
          matricula: DIRETOR.matricula,
          email: DIRETOR.email,
          nascimento: DIRETOR.nascimento,
          senha: PASSWORD,
        }),
        redirect: 'manual',
      });

    // A return the window did not ask for (no state of its own) signs nobody in.
    const forged = await authorize(false);
    assert.equal(forged.status, 302);
    const refused = await runQuarvo({ display: club.x.display, profile, args: [forged.headers.get('location')] });
    assert.equal(refused.status, 0, refused.output);
    await waitFor(async () => (await texts(app, '.error-line')).some((t) => t.includes('O retorno do Discord não pôde ser validado.')), {
      what: 'the refusal of a return without state',
    });
    assert.deepEqual(await storedSession(app), [null, null]);

    const answer = await authorize(true);
    assert.equal(answer.status, 302);
    const address = answer.headers.get('location');
    assert.match(address, /^quarvo:\/\/auth#access_token=.*&state=[0-9a-f]{32}$/);
    const second = await runQuarvo({ display: club.x.display, profile, args: [address] });
    assert.equal(second.status, 0, second.output);
    const name = await shellMember(app);
    assert.ok(name && name !== 'Modo visitante');
    const [token] = await storedSession(app);
    assert.ok(token);
  } finally {
    await app.close();
  }
});
