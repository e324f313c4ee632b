// Not part of the test run yet: the walk has not completed on a loaded machine. Run it by hand
// from e2e/ with: flock /tmp/quarvo-e2e.lock node --test walk/screens.walk.mjs
// A walk through every built screen and dialog, per role, at the window's own size
// (1440 × 900) and at its minimum (1024 × 680), taking a picture of each into
// build/e2e-screens/ for a person to look at. On the way it checks what the pictures are
// for: errors inside the dialogs, the Brazilian date under the test machine's C locale,
// themed lists, a readable search, and the visitor without "Sair da conta".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { By, Key, buildDir, captureWindow, launchApp, makeProfile, nativeWindow, waitFor } from '../lib/harness.mjs';
import { CONSELHEIRO, DESBRAVADOR, DIRETOR, click, is, openModule, signIn, texts, useDemoClub } from '../lib/club.mjs';

const SHOTS = process.env.QUARVO_SCREENS_DIR ?? path.join(buildDir, 'e2e-screens');
const SIZES = [
  [1440, 900],
  [1024, 680],
];

const club = useDemoClub();

const dialog = (title) => `//section[@role="dialog"][@aria-label=${JSON.stringify(title)}]`;

async function find(app, xpath, what = xpath) {
  return waitFor(async () => (await app.driver.findElements(By.xpath(xpath)))[0], { timeout: 20000, what });
}

async function type(app, xpath, value) {
  const el = await find(app, xpath);
  await app.driver.executeScript('arguments[0].scrollIntoView({block: "center"})', el);
  await el.click();
  await el.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  await el.sendKeys(value);
}

/** Waits for the page to settle (requests, the busy dialog, animations), then takes the picture. */
async function shot(app, size, name) {
  await waitFor(
    () => app.driver.executeScript('return !document.querySelector(".busy-layer") && !document.querySelector(".progress-top.visible")'),
    { timeout: 30000, what: 'the requests to end' },
  );
  await sleep(700);
  const file = path.join(SHOTS, `${size[0]}x${size[1]}`, `${name}.png`);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  captureWindow(app.display, file);
  return file;
}

async function resize(app, [width, height]) {
  await app.driver.manage().window().setRect({ width, height });
  await waitFor(
    () => {
      const w = nativeWindow(app.display);
      return w && Math.abs(w.width - width) <= 2 && Math.abs(w.height - height) <= 2;
    },
    { timeout: 15000, what: `a ${width} × ${height} window` },
  );
  await waitFor(() => app.driver.executeScript(`return window.innerWidth === ${width}`), { what: 'the page to follow' });
  await sleep(1500);
}

async function escape(app) {
  await app.driver.actions().sendKeys(Key.ESCAPE).perform();
}

/** Closes every dialog the way a member would, with its "×" (newest first). */
async function closeDialogs(app) {
  await app.driver.executeScript(
    `[...document.querySelectorAll('section[role="dialog"] .modal-close')].reverse().forEach((b) => b.click());`,
  );
  await waitFor(async () => (await app.driver.findElements(By.css('section[role="dialog"]'))).length === 0, {
    what: 'the dialogs to close',
  });
}

/** Walks one role's screens at each size, in a fresh window each time. */
async function walk(role, who, steps) {
  for (const size of SIZES) {
    // Without compositing the engine paints straight into the X window, so the X server's
    // copy of the window is what a person sees.
    const app = await launchApp({
      display: club.x.display,
      profile: makeProfile(),
      env: { WEBKIT_DISABLE_COMPOSITING_MODE: '1' },
    });
    app.display = club.x.display;
    try {
      await resize(app, size);
      if (who) await signIn(app, who);
      else await app.waitForPage();
      await steps(app, (name) => shot(app, size, `${role}-${name}`), size);
    } finally {
      await app.close();
    }
  }
}

async function taskAndTestScreens(app, snap) {
  await openModule(app, 'Tarefas');
  await find(app, '//article[contains(@class,"training-card")]', 'a task card');
  await snap('tarefas');
  // The search keeps a readable width beside the filter list.
  const [search, filter] = await app.driver.executeScript(`
    const t = document.querySelector('.training-toolbar');
    return [t.querySelector('input').getBoundingClientRect().width, t.querySelector('select').getBoundingClientRect().width];`);
  assert.ok(search >= 280, `search field ${search} px wide`);
  assert.ok(filter < search, 'the filter list leaves the row to the search');
  await click(app, '(//article[contains(@class,"training-card")])[1]//button[contains(@class,"btn-primary")]', 'open a task');
  await find(app, '//section[@role="dialog"]');
  await snap('tarefa-aberta');
  await escape(app);
  await waitFor(async () => (await app.driver.findElements(By.css('section[role="dialog"]'))).length === 0, {
    what: 'Escape to close the task',
  });

  await openModule(app, 'Testes');
  await find(app, '//article[contains(@class,"training-card")]', 'a test card');
  await snap('testes');
  const take = await app.driver.findElements(By.xpath('//article//button[(normalize-space()="Fazer teste" or normalize-space()="Ver resultado") and not(@disabled)]'));
  if (take.length > 0) {
    await click(app, '(//article//button[(normalize-space()="Fazer teste" or normalize-space()="Ver resultado") and not(@disabled)])[1]', 'open a test');
    await find(app, '//section[@role="dialog"]');
    await snap('teste-aberto');
    await closeDialogs(app);
  }
}

async function unitAndAttendance(app, snap) {
  await openModule(app, 'Frequência');
  await find(app, '//section[contains(@class,"attendance-history")]');
  await snap('frequencia');
  const details = await app.driver.findElements(By.xpath('//button[normalize-space()="Ver detalhes →"]'));
  if (details.length > 0) {
    await click(app, '(//button[normalize-space()="Ver detalhes →"])[1]', 'the details of a roll call');
    await find(app, '//section[@role="dialog"]');
    await snap('frequencia-detalhes');
    await closeDialogs(app);
  }
  await openModule(app, 'Minha unidade');
  await find(app, '//section[contains(@class,"panel")]');
  await snap('unidade');
}

test('every built screen and dialog, per role, at 1440 × 900 and 1024 × 680', { timeout: 1500000 }, async () => {
  await walk('visitante', null, async (app, snap) => {
    await find(app, '//button[normalize-space()="Entrar no QUARVO"]');
    await snap('entrar');
    await click(app, `//button[${is('Explorar especialidades offline')}]`);
    await find(app, '//button[contains(@class,"specialty-card")]', 'the catalogue');
    await snap('especialidades');
    assert.deepEqual(await texts(app, '.sidebar-signout'), [], 'a visitor has no "Sair da conta"');
    // The page keeps the sign-in form's scroll position; a script click opens the first card wherever it is.
    await app.driver.executeScript(`window.scrollTo(0, 0); document.querySelector('.specialty-card').click();`);
    await find(app, '//section[contains(@class,"specialty-detail")]');
    await snap('especialidade');
    await click(app, `//button[${is('← Voltar')}]`);
    await find(app, '//button[contains(@class,"specialty-card")]', 'the catalogue again');
    await click(app, `//button[contains(@class,"nav-link")][${is('Dashboard')}]`, 'back to the sign-in form');
    await find(app, '//button[normalize-space()="Entrar no QUARVO"]');
  });

  await walk('desbravador', DESBRAVADOR, async (app, snap) => {
    await taskAndTestScreens(app, snap);
    await unitAndAttendance(app, snap);
    await openModule(app, 'Minha unidade');
    await click(app, '(//button[contains(@class,"unit-member-card")])[1]', 'a member of the unit');
    await find(app, '//section[@role="dialog"]');
    await snap('unidade-membro');
    await closeDialogs(app);
  });

  await walk('conselheiro', CONSELHEIRO, async (app, snap) => {
    await taskAndTestScreens(app, snap);
    // The editor shows its own refusal inside itself.
    await openModule(app, 'Tarefas');
    await click(app, `//button[${is('Criar tarefa')}]`);
    const editor = dialog('Monte uma nova atividade');
    await click(app, `${editor}//button[${is('Adicionar questão')}]`);
    await click(app, `${editor}/..//button[${is('Salvar tarefa')}]`);
    await find(app, `${editor}//*[@role="alert"][${is('Informe o título da tarefa.')}]`, 'the error inside the editor');
    await snap('tarefa-editor-erro');
    await closeDialogs(app);
    const review = await app.driver.findElements(By.xpath('//article//button[starts-with(normalize-space(),"Corrigir (")]'));
    if (review.length > 0) {
      await click(app, '(//article//button[starts-with(normalize-space(),"Corrigir (")])[1]', 'the answers');
      await find(app, '//section[@role="dialog"]');
      await snap('tarefa-respostas');
      const grade = await app.driver.findElements(By.xpath(`//button[${is('Corrigir tarefa')}]`));
      if (grade.length > 0) {
        await click(app, `(//button[${is('Corrigir tarefa')}])[1]`);
        await find(app, '//section[@role="dialog"][.//*[normalize-space()="CORREÇÃO INDIVIDUAL"]]');
        await snap('tarefa-correcao');
      }
      await closeDialogs(app);
    }
    await unitAndAttendance(app, snap);
    await openModule(app, 'Frequência');
    await click(app, '//button[normalize-space()="+ Nova frequência"]');
    await waitFor(async () => (await texts(app, '.attendance-roll-member')).length > 0, { what: 'the roll' });
    // With the list of the whole unit, "Salvar chamada" stays in view: the body scrolls, not the footer.
    const footerVisible = await app.driver.executeScript(`
      const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === 'Salvar chamada');
      const r = b.getBoundingClientRect();
      return r.bottom <= window.innerHeight && r.top >= 0;`);
    assert.ok(footerVisible, '"Salvar chamada" in view');
    await snap('frequencia-nova');
    await click(app, `(//button[contains(@class,"attendance-roll-member")])[1]`, 'a member of the roll');
    await find(app, '//section[@role="dialog"][.//*[normalize-space()="RELATÓRIO INDIVIDUAL"]]');
    await snap('frequencia-relatorio');
    await closeDialogs(app);
  });

  await walk('diretor', DIRETOR, async (app, snap) => {
    await openModule(app, 'Testes');
    await find(app, '//article[contains(@class,"training-card")]', 'a test card');
    await snap('testes');
    // Header actions are as tall as the other header buttons.
    const heights = await app.driver.executeScript(
      `return [...document.querySelectorAll('.page-header-actions .btn')].map((b) => Math.round(b.getBoundingClientRect().height));`,
    );
    assert.equal(new Set(heights).size, 1, `header buttons ${heights}`);
    await click(app, `//button[${is('Novo teste')}]`);
    const builder = dialog('Construtor de avaliação');
    await click(app, `${builder}//button[${is('Adicionar questão')}]`);
    await click(app, `${builder}//button[${is('Adicionar questão')}]`);
    await snap('teste-editor');
    // Escape with unsaved edits asks first; the answer "Cancel" keeps the editor.
    await app.driver.executeScript(`window.__asked = []; window.confirm = (text) => (window.__asked.push(text), false);`);
    await escape(app);
    await waitFor(() => app.driver.executeScript('return window.__asked.length === 1'), { what: 'the question about unsaved edits' });
    await find(app, builder, 'the editor still open');
    await closeDialogs(app);

    // A test scheduled for 20/12/2026 19:30 is shown for that day, whatever the machine's locale.
    await click(app, '(//article//button[@aria-label="Programar teste"])[1]', 'Programar teste');
    const schedule = '//section[@role="dialog"][.//*[normalize-space()="LIBERAÇÃO"]]';
    await click(app, `${schedule}//button[${is('Confirmar liberação')}]`);
    await find(app, `${schedule}//*[@role="alert"][${is('Informe a data e o horário.')}]`, 'the error inside the schedule');
    await type(app, `${schedule}//label[.//span[${is('Data')}]]//input`, '20122026');
    await type(app, `${schedule}//label[.//span[${is('Horário')}]]//input`, '1930');
    assert.equal(await (await find(app, `${schedule}//label[.//span[${is('Data')}]]//input`)).getAttribute('value'), '20/12/2026');
    await snap('teste-programar');
    await click(app, `${schedule}//button[${is('Confirmar liberação')}]`);
    await find(app, `//*[contains(@class,"training-meta")]//span[starts-with(normalize-space(),"20/12/2026")]`, 'the release on 20/12/2026');

    await openModule(app, 'Tarefas');
    await find(app, '//article[contains(@class,"training-card")]', 'a task card');
    await click(app, `//button[${is('Criar tarefa')}]`);
    const editor = dialog('Monte uma nova atividade');
    await type(app, `${editor}//label[.//span[${is('Prazo')}]]//input`, '05032010');
    await click(app, `${editor}//button[${is('Adicionar questão')}]`);
    await snap('tarefa-editor');
    await app.driver.executeScript(`window.confirm = () => true;`);
    await escape(app);
    await waitFor(async () => (await app.driver.findElements(By.css('section[role="dialog"]'))).length === 0, {
      what: 'the editor to close after the question',
    });

    // A Diretor of no unit sees a state of its own, not an active unit at 0 %.
    await openModule(app, 'Minha unidade');
    await find(app, `//h2[${is('Você não faz parte de uma unidade')}]`);
    await snap('unidade-sem-unidade');
    await openModule(app, 'Frequência');
    await find(app, '//section[contains(@class,"attendance-history")]');
    await snap('frequencia');
  });
});
