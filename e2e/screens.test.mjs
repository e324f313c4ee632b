// A walk through every built screen and dialog, per role, at the window's own size
// (1440 × 900) and at its minimum (1024 × 680), taking a picture of each into
// build/e2e-screens/ for a person to look at. On the way it checks what the pictures are
// for: errors inside the dialogs, the Brazilian date under the test machine's C locale,
// themed lists, a readable search, header actions of one height, footers in view, and the
// visitor without "Sair da conta".
//
// Each role and size is a test of its own in a fresh window, so that one failure leaves
// the other pictures and a picture of where it stopped (failure-*.png). Clicks that only
// open something are sent by script: on a loaded machine a pointer click aimed while a
// dialog still moves can land beside its button.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { By, Key, buildDir, captureWindow, launchApp, makeProfile, nativeWindow, waitFor } from './lib/harness.mjs';
import { CONSELHEIRO, DESBRAVADOR, DIRETOR, dialog, find, is, signIn, texts, type, useDemoClub } from './lib/club.mjs';

const SHOTS = process.env.QUARVO_SCREENS_DIR ?? path.join(buildDir, 'e2e-screens');
const SIZES = [
  [1440, 900],
  [1024, 680],
];
const ANY_DIALOG = '//section[@role="dialog"]';
const field = (within, label) => `${within}//label[.//span[${is(label)}]]//*[self::input or self::select or self::textarea]`;
const button = (label, within = '') => `${within}//button[${is(label)}]`;

const club = useDemoClub();

/** Clicks the first element the XPath finds, by script, once it is there and enabled. */
async function press(app, xpath, what = xpath) {
  const el = await waitFor(
    async () => {
      const found = (await app.driver.findElements(By.xpath(xpath)))[0];
      return found && (await found.isEnabled()) ? found : null;
    },
    { timeout: 30000, what },
  );
  await app.driver.executeScript('arguments[0].scrollIntoView({block: "center", behavior: "instant"}); arguments[0].click();', el);
}

const present = async (app, xpath) => (await app.driver.findElements(By.xpath(xpath))).length > 0;
const dialogCount = (app) => app.driver.executeScript('return document.querySelectorAll(\'section[role="dialog"]\').length');

/** Opens a module from the sidebar, opening every group first, and waits for its screen. */
async function openModule(app, label, ready) {
  await app.driver.executeScript(
    `document.querySelectorAll('.nav-group-button[aria-expanded="false"]').forEach((b) => b.click());`,
  );
  await press(app, `//button[contains(@class,"nav-link")][${is(label)}]`, `the link ${label}`);
  await find(app, `//button[contains(@class,"nav-link") and contains(@class,"active")][${is(label)}]`, `${label} to be the open module`);
  await find(app, ready, `the screen ${label}`);
  await app.driver.executeScript('window.scrollTo(0, 0); document.querySelector(".app-content, main")?.scrollTo?.(0, 0);');
}

/** Waits for the page to settle (requests, the busy dialog, animations), then takes the picture. */
async function shot(app, file) {
  await waitFor(
    () => app.driver.executeScript('return !document.querySelector(".busy-layer") && !document.querySelector(".progress-top.visible")'),
    { timeout: 30000, what: 'the requests to end' },
  );
  await sleep(700);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  captureWindow(app.display, file);
}

async function escape(app) {
  await app.driver.actions().sendKeys(Key.ESCAPE).perform();
}

/** Closes every dialog the way a member would, with its "×" (newest first). */
async function closeDialogs(app) {
  await app.driver.executeScript(
    `[...document.querySelectorAll('section[role="dialog"] .modal-close')].reverse().forEach((b) => b.click());`,
  );
  await waitFor(async () => (await dialogCount(app)) === 0, { what: 'the dialogs to close' });
}

/** Opens a dialog, pictures it and closes it again. */
async function pictureDialog(app, snap, name, opener, ready = ANY_DIALOG) {
  await press(app, opener, `the opener of ${name}`);
  await find(app, ready, `the dialog ${name}`);
  await snap(name);
  await closeDialogs(app);
}

/** The footer's buttons of the newest dialog lie inside the window: the body scrolls, not the footer. */
async function footerInView(app) {
  const inView = await app.driver.executeScript(`
    const panels = document.querySelectorAll('section[role="dialog"]');
    const panel = panels[panels.length - 1];
    return [...panel.querySelectorAll('.modal-header button, .modal-footer button')].every((b) => {
      const r = b.getBoundingClientRect();
      return r.top >= 0 && r.bottom <= window.innerHeight && r.left >= 0 && r.right <= window.innerWidth;
    });`);
  assert.ok(inView, 'the dialog keeps its "×" and footer in view');
}

/** Header actions keep one height, whatever their kind. */
async function headerActionsAlike(app) {
  const heights = await app.driver.executeScript(
    `return [...document.querySelectorAll('.page-header-actions .btn, .docs-hero-actions .btn, .admin-hero-actions .btn, .events-header-actions .btn')]
       .map((b) => Math.round(b.getBoundingClientRect().height));`,
  );
  assert.ok(new Set(heights).size <= 1, `header buttons ${heights}`);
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
}

/** Walks one role's screens at one size in a fresh window. */
async function walk(role, who, size, steps) {
  const dir = path.join(SHOTS, `${size[0]}x${size[1]}`);
  // Without compositing the engine paints straight into the X window, so the X server's
  // copy of the window is what a person sees. The C locale is the one whose own date
  // fields read MM/DD/YYYY: typed Brazilian dates must keep their day under it.
  const app = await launchApp({
    display: club.x.display,
    profile: makeProfile(),
    env: { WEBKIT_DISABLE_COMPOSITING_MODE: '1', LANG: 'C', LC_ALL: 'C' },
  });
  app.display = club.x.display;
  try {
    await resize(app, size);
    if (who) await signIn(app, who);
    else await app.waitForPage();
    await steps(app, (name) => shot(app, path.join(dir, `${role}-${name}.png`)), size);
  } catch (failure) {
    await shot(app, path.join(dir, `failure-${role}.png`)).catch(() => {});
    throw failure;
  } finally {
    await app.close();
  }
}

// ---- the screens, each walked the same way by every role that has it ----

const CARD = '//article[contains(@class,"training-card")]';

async function tasks(app, snap) {
  await openModule(app, 'Tarefas', CARD);
  await snap('tarefas');
  // The search keeps a readable width beside the filter list.
  const [search, filter] = await app.driver.executeScript(`
    const t = document.querySelector('.training-toolbar');
    return [t.querySelector('input').getBoundingClientRect().width, t.querySelector('select').getBoundingClientRect().width];`);
  assert.ok(search >= 200, `search field ${search} px wide`);
  assert.ok(filter < search, 'the filter list leaves the row to the search');
  await headerActionsAlike(app);
  await press(app, `(${CARD}//button[${is('Abrir tarefa')} or ${is('Ver resposta')}])[1]`, 'open a task');
  await find(app, ANY_DIALOG);
  await footerInView(app);
  await snap('tarefa-aberta');
  // A dialog without edits closes on Escape.
  await escape(app);
  await waitFor(async () => (await dialogCount(app)) === 0, { what: 'Escape to close the task' });
}

async function tests(app, snap) {
  await openModule(app, 'Testes', CARD);
  await snap('testes');
  await headerActionsAlike(app);
  const take = `(${CARD}//button[(${is('Fazer teste')} or ${is('Ver resultado')}) and not(@disabled)])[1]`;
  if (await present(app, take)) {
    await press(app, take, 'open a test');
    await find(app, ANY_DIALOG);
    await footerInView(app);
    await snap('teste-aberto');
    await closeDialogs(app);
  }
}

async function attendance(app, snap) {
  await openModule(app, 'Frequência', '//section[contains(@class,"attendance-history")]');
  await snap('frequencia');
  const details = `(//button[${is('Ver detalhes →')}])[1]`;
  if (await present(app, details)) await pictureDialog(app, snap, 'frequencia-detalhes', details);
}

async function unit(app, snap) {
  await openModule(app, 'Minha unidade', '//section[contains(@class,"panel")]');
  await snap('unidade');
}

async function classes(app, snap) {
  await openModule(app, 'Classes', '//button[contains(@class,"classes-card")]');
  await snap('classes');
  await press(app, `//button[contains(@class,"classes-card")][.//strong[${is('Amigo')}]]`, 'the Amigo card');
  await find(app, `//*[contains(@class,"classes-detail-title")]//h1[${is('Amigo')}]`, 'the Amigo detail');
  await snap('classe-detalhe');
  await press(app, button('Voltar para Classes'));
  await find(app, '//button[contains(@class,"classes-card")]', 'the classes again');
}

const EVENT_CARD = '//article[contains(@class,"event-card") or .//button[normalize-space()="Tenho interesse" or normalize-space()="Ver lista"]]';

async function events(app, snap) {
  await openModule(app, 'Eventos', EVENT_CARD);
  await snap('eventos');
  await headerActionsAlike(app);
  const register = `(//article//button[${is('Tenho interesse')} and not(@disabled)])[1]`;
  if (await present(app, register)) {
    await press(app, register, 'Tenho interesse');
    await find(app, `${ANY_DIALOG}//*[${is('CONFIRMAR PARTICIPAÇÃO')}]`, 'the registration dialog');
    await footerInView(app);
    await snap('evento-inscricao');
    await closeDialogs(app);
  }
}

async function notices(app, snap) {
  await openModule(app, 'Notificações', '//article');
  await snap('notificacoes');
  await headerActionsAlike(app);
}

async function materials(app, snap) {
  await openModule(app, 'Materiais', '//article');
  await snap('materiais');
  await headerActionsAlike(app);
}

async function problemReport(app, snap) {
  await openModule(app, 'Reportar problema', `//h1[${is('Reportar problema')} or ${is('Reportes recebidos')}]`);
  await snap('reportar');
  await pictureDialog(app, snap, 'reportar-novo', button('Novo reporte'), dialog('Novo reporte'));
}

// ---- the roles ----

async function visitor(app, snap) {
  await find(app, button('Entrar no QUARVO'));
  await snap('entrar');
  await press(app, button('Criar uma conta'));
  await find(app, `//h2[${is('Crie sua conta')}]`);
  await snap('criar-conta');
  await press(app, button('Voltar ao login'));
  await press(app, button('Explorar especialidades offline'));
  await find(app, '//button[contains(@class,"specialty-card")]', 'the catalogue');
  await snap('especialidades');
  assert.deepEqual(await texts(app, '.sidebar-signout'), [], 'a visitor has no "Sair da conta"');
  await app.driver.executeScript(`window.scrollTo(0, 0); document.querySelector('.specialty-card').click();`);
  await find(app, '//section[contains(@class,"specialty-detail")]');
  await snap('especialidade');
  await press(app, button('← Voltar'));
  await find(app, '//button[contains(@class,"specialty-card")]', 'the catalogue again');
  await press(app, `//button[contains(@class,"nav-link")][${is('Dashboard')}]`, 'back to the sign-in form');
  await find(app, button('Entrar no QUARVO'));
}

/** The start screen every member lands on, and their own profile. */
async function memberArea(app, snap) {
  await find(app, `//h1[${is('Q.U.A.R.V.O — Dashboard')}]`, 'the dashboard');
  await snap('dashboard');
  await openModule(app, 'Meu perfil', `//h2[${is('Minha participação')}]`);
  await snap('perfil');
}

async function desbravador(app, snap) {
  await memberArea(app, snap);
  await tasks(app, snap);
  await tests(app, snap);
  await attendance(app, snap);
  await unit(app, snap);
  await pictureDialog(app, snap, 'unidade-membro', '(//button[contains(@class,"unit-member-card")])[1]');
  await classes(app, snap);
  await events(app, snap);
  await notices(app, snap);
  await materials(app, snap);
  await problemReport(app, snap);
}

async function conselheiro(app, snap) {
  await tests(app, snap);
  await tasks(app, snap);
  // The editor shows its own refusal inside itself.
  await press(app, button('Criar tarefa'));
  const editor = dialog('Monte uma nova atividade');
  await press(app, button('Adicionar questão', editor));
  await press(app, `${editor}/..//button[${is('Salvar tarefa')}]`);
  await find(app, `${editor}//*[@role="alert"][${is('Informe o título da tarefa.')}]`, 'the error inside the editor');
  await footerInView(app);
  await snap('tarefa-editor-erro');
  await closeDialogs(app);
  const review = `(${CARD}//button[starts-with(normalize-space(),"Corrigir (")])[1]`;
  if (await present(app, review)) {
    await press(app, review, 'the answers');
    await find(app, ANY_DIALOG);
    await snap('tarefa-respostas');
    const grade = `(${button('Corrigir tarefa')})[1]`;
    if (await present(app, grade)) {
      await press(app, grade);
      await find(app, `${ANY_DIALOG}[.//*[${is('CORREÇÃO INDIVIDUAL')}]]`);
      await footerInView(app);
      await snap('tarefa-correcao');
    }
    await closeDialogs(app);
  }
  await attendance(app, snap);
  await press(app, button('+ Nova frequência'));
  await waitFor(async () => (await texts(app, '.attendance-roll-member')).length > 0, { what: 'the roll' });
  // With the list of the whole unit, "Salvar chamada" stays in view: the body scrolls, not the footer.
  await footerInView(app);
  await snap('frequencia-nova');
  await press(app, '(//button[contains(@class,"attendance-roll-member")])[1]', 'a member of the roll');
  await find(app, `${ANY_DIALOG}[.//*[${is('RELATÓRIO INDIVIDUAL')}]]`);
  await snap('frequencia-relatorio');
  await closeDialogs(app);
  await unit(app, snap);
  await classes(app, snap);
  await events(app, snap);
  await notices(app, snap);
}

async function diretor(app, snap, size) {
  await memberArea(app, snap);
  await tests(app, snap);
  await press(app, button('Novo teste'));
  const builder = dialog('Construtor de avaliação');
  await press(app, button('Adicionar questão', builder));
  await press(app, button('Adicionar questão', builder));
  await footerInView(app);
  await snap('teste-editor');
  // Escape with unsaved edits asks first; the answer "Cancel" keeps the editor.
  await app.driver.executeScript(`window.__asked = []; window.confirm = (text) => (window.__asked.push(text), false);`);
  await escape(app);
  await waitFor(() => app.driver.executeScript('return window.__asked.length === 1'), { what: 'the question about unsaved edits' });
  await find(app, builder, 'the editor still open');
  await closeDialogs(app);

  // A test released on a day typed as 20/12/2026 (the walk's first size) or 21/12/2026 is
  // shown for that very day, whatever the machine's locale.
  const day = size[0] === SIZES[0][0] ? '20' : '21';
  await press(app, `(${CARD}//button[@aria-label="Programar teste"])[1]`, 'Programar teste');
  const schedule = `${ANY_DIALOG}[.//*[${is('LIBERAÇÃO')}]]`;
  await press(app, button('Confirmar liberação', schedule));
  await find(app, `${schedule}//*[@role="alert"][${is('Informe a data e o horário.')}]`, 'the error inside the schedule');
  await type(await find(app, field(schedule, 'Data')), `${day}122026`);
  await type(await find(app, field(schedule, 'Horário')), '1930');
  assert.equal(await (await find(app, field(schedule, 'Data'))).getAttribute('value'), `${day}/12/2026`);
  await snap('teste-programar');
  await press(app, button('Confirmar liberação', schedule));
  await find(app, `${CARD}//*[contains(@class,"training-meta")]//span[starts-with(normalize-space(),"${day}/12/2026")]`, `the release on ${day}/12/2026`);

  await tasks(app, snap);
  await press(app, button('Criar tarefa'));
  const editor = dialog('Monte uma nova atividade');
  await type(await find(app, field(editor, 'Prazo')), '05032010');
  assert.equal(await (await find(app, field(editor, 'Prazo'))).getAttribute('value'), '05/03/2010');
  await press(app, button('Adicionar questão', editor));
  await snap('tarefa-editor');
  await app.driver.executeScript(`window.confirm = () => true;`);
  await escape(app);
  await waitFor(async () => (await dialogCount(app)) === 0, { what: 'the editor to close after the question' });

  // A Diretor of no unit sees a state of its own, not an active unit at 0 %.
  await openModule(app, 'Minha unidade', `//h2[${is('Você não faz parte de uma unidade')}]`);
  await snap('unidade-sem-unidade');
  await attendance(app, snap);
  await classes(app, snap);

  await events(app, snap);
  await pictureDialog(app, snap, 'evento-novo', button('Novo evento'), dialog('Planejar programação'));
  await pictureDialog(app, snap, 'evento-lista', `(//article//button[${is('Ver lista')}])[1]`);

  await notices(app, snap);
  await press(app, button('Nova notificação'));
  const notice = dialog('Nova notificação');
  await press(app, button('Adicionar pergunta', notice));
  await footerInView(app);
  await snap('notificacao-nova');
  await closeDialogs(app);

  await materials(app, snap);
  await pictureDialog(app, snap, 'materiais-instrucoes', button('Instruções de inserção'), dialog('Instruções de inserção'));
  await pictureDialog(app, snap, 'material-novo', button('Novo material'), dialog('Novo material'));

  await problemReport(app, snap);

  await openModule(app, 'Tesouraria', '//li[contains(@class,"treasury-row")]');
  await snap('tesouraria');
  await headerActionsAlike(app);
  await pictureDialog(app, snap, 'tesouraria-movimentacao', button('Nova movimentação'), dialog('Nova movimentação'));
  await press(app, `//button[@role="tab"][${is('Mensalidades')}]`);
  await find(app, `//h2[${is('Mensalidades registradas')}]`);
  await snap('tesouraria-mensalidades');
  await pictureDialog(app, snap, 'tesouraria-mensalidade', button('Registrar mensalidade'), dialog('Registrar pagamento'));

  await openModule(app, 'Almoxarifado', '//article');
  await snap('almoxarifado');
  await headerActionsAlike(app);
  await pictureDialog(app, snap, 'almoxarifado-item', button('Novo item'), dialog('Novo item'));
  await pictureDialog(app, snap, 'almoxarifado-retirada', button('Nova retirada'));
  await press(app, `//button[@role="tab"][${is('Retiradas')}]`);
  await find(app, '//section[@aria-label="Retiradas"]');
  await snap('almoxarifado-retiradas');

  await openModule(app, 'Reuniões', '//button[contains(@class,"meetings-card")]');
  await snap('reunioes');
  await headerActionsAlike(app);
  await pictureDialog(app, snap, 'reuniao-detalhe', '//button[contains(@class,"meetings-card") and contains(@class,"finished")]');
  await pictureDialog(app, snap, 'reuniao-nova', button('Nova reunião'), dialog('Criar reunião'));
  await openModule(app, 'Controle de reunião', `//h2[${is('Reuniões planejadas')}]`);
  await snap('controle-reuniao');
  await pictureDialog(app, snap, 'controle-reuniao-roteiro', button('Planejar reunião'), dialog('Planejar reunião'));
}

const ROLES = [
  ['visitante', null, visitor],
  ['desbravador', DESBRAVADOR, desbravador],
  ['conselheiro', CONSELHEIRO, conselheiro],
  ['diretor', DIRETOR, diretor],
];

for (const [role, who, steps] of ROLES) {
  for (const size of SIZES) {
    test(`${role}: every built screen and dialog at ${size[0]} × ${size[1]}`, { timeout: 300000 }, () => walk(role, who, size, steps));
  }
}
