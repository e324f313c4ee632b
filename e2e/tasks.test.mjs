// Tasks and specialty tests in the real window against the stand-in back-end: a
// counsellor publishes a task, a Desbravador answers it, the counsellor grades the
// subjective part, the Desbravador sees the grade; a released test is taken once.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { By, Key, launchApp, makeProfile, repoRoot, startDisplay, startServer, waitFor } from './lib/harness.mjs';

const PASSWORD = 'quarvo123';
const CONSELHEIRO = { matricula: '2024000005', email: 'conselheiro@demo.quarvo.test', nascimento: '14/02/1998' };
const DESBRAVADOR = { matricula: '2024000006', email: 'desbravador@demo.quarvo.test', nascimento: '09/09/2012' };
const TITLE = 'Acampamento de inverno';
const SHOTS = process.env.QUARVO_SCREENSHOT_DIR ?? path.join(repoRoot, 'build', 'e2e-screenshots');

let x;
let server;
before(async () => {
  x = await startDisplay();
  server = await startServer({ demo: true });
});
after(async () => {
  await server?.stop();
  await x?.stop();
});

const is = (text) => `normalize-space()=${JSON.stringify(text)}`;
const texts = (app, css) =>
  app.driver.executeScript(`return [...document.querySelectorAll(${JSON.stringify(css)})].map((e) => e.textContent);`);

async function find(app, xpath, what = xpath) {
  return waitFor(async () => (await app.driver.findElements(By.xpath(xpath)))[0], { timeout: 20000, what });
}

// The busy overlay covers the page while a request runs: try again until it is gone.
async function click(app, xpath, what = xpath) {
  await waitFor(
    async () => {
      const el = (await app.driver.findElements(By.xpath(xpath)))[0];
      if (!el) return false;
      await app.driver.executeScript('arguments[0].scrollIntoView({block: "center"})', el);
      await el.click();
      return true;
    },
    { timeout: 20000, what },
  );
}

async function type(el, value) {
  await el.getDriver().executeScript('arguments[0].scrollIntoView({block: "center"})', el);
  await el.click();
  await el.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  await el.sendKeys(value);
}

async function signIn(app, who) {
  const d = app.driver;
  await app.waitForPage();
  await waitFor(async () => (await d.findElements(By.css('input[name="matricula"]'))).length > 0, { what: 'the sign-in form' });
  for (const [name, value] of Object.entries({ ...who, senha: PASSWORD })) {
    const input = await d.findElement(By.css(`input[name="${name}"]`));
    await input.clear();
    await input.sendKeys(value);
  }
  await d.findElement(By.xpath('//button[normalize-space()="Entrar no QUARVO"]')).click();
  await waitFor(async () => (await texts(app, '.sidebar-member strong')).length > 0, { timeout: 20000, what: 'the shell' });
}

async function openModule(app, label) {
  await app.driver.executeScript(
    `document.querySelectorAll('.nav-group-button[aria-expanded="false"]').forEach((b) => b.click());`,
  );
  await app.driver.sleep(300); // the group opens with a transition
  await click(app, `//button[contains(@class,"nav-link")][${is(label)}]`, `the link ${label}`);
}

async function successText(app, text) {
  await find(app, `//*[contains(@class,"success-line")]//span[${is(text)}]`, `the success line "${text}"`);
}

/** Signs one member in with a fresh profile, runs `body`, and closes the window. */
async function as(who, body) {
  const app = await launchApp({ display: x.display, profile: makeProfile() });
  try {
    await signIn(app, who);
    await body(app);
  } finally {
    await app.close();
  }
}

const card = (title) => `//article[.//h3[${is(title)}]]`;
const dialog = (title) => `//section[@role="dialog"][@aria-label=${JSON.stringify(title)}]`;

test('a counsellor publishes a task, a Desbravador answers it and sees the grade', { timeout: 240000 }, async () => {
  await as(CONSELHEIRO, async (app) => {
    await openModule(app, 'Tarefas');
    await click(app, `//button[${is('Criar tarefa')}]`);
    const editor = dialog('Monte uma nova atividade');
    await type(await find(app, `${editor}//label[.//span[${is('Título')}]]//input`), TITLE);
    await click(app, `${editor}//button[${is('Adicionar questão')}]`);
    await click(app, `${editor}//button[${is('Adicionar questão')}]`);
    const questions = await app.driver.findElements(By.xpath(`${editor}//fieldset`));
    assert.equal(questions.length, 2);
    await (await questions[0].findElement(By.xpath('.//option[@value="multipla"]'))).click();
    await type(await questions[0].findElement(By.css('input[aria-label="Enunciado"]')), 'Leva-se lanterna extra?');
    await type(await questions[0].findElement(By.css('input[aria-label="Pontos"]')), '4');
    await type(await questions[0].findElement(By.css('input[placeholder="Alternativas separadas por ;"]')), 'Sim; Não');
    await type(await questions[0].findElement(By.css('input[placeholder="Resposta correta"]')), 'Sim');
    await type(await questions[1].findElement(By.css('input[aria-label="Enunciado"]')), 'Como montar a barraca na chuva?');
    await type(await questions[1].findElement(By.css('input[aria-label="Pontos"]')), '6');
    await click(app, `${editor}/..//button[${is('Salvar tarefa')}]`);
    await successText(app, 'Tarefa criada.');
    await find(app, card(TITLE), 'the new task card');
  });

  await as(DESBRAVADOR, async (app) => {
    await openModule(app, 'Tarefas');
    await click(app, `${card(TITLE)}//button[${is('Abrir tarefa')}]`);
    const answer = dialog(TITLE);
    await click(app, `${answer}//label[.//span[${is('Sim')}]]//input[@type="radio"]`);
    await type(await find(app, `${answer}//textarea[@placeholder="Digite sua resposta…"]`), 'Com a lona esticada antes das estacas.');
    await click(app, `${answer}//button[${is('Enviar resposta')}]`);
    await successText(app, 'Resposta enviada com sucesso.');
    await click(app, `${card(TITLE)}//button[${is('Ver resposta')}]`);
    await find(app, `${answer}//*[${is('Resposta salva')}]`);
    await click(app, `${answer}//button[${is('Enviar para correção')}]`);
    await successText(app, 'Resposta enviada para correção.');
  });

  await as(CONSELHEIRO, async (app) => {
    await openModule(app, 'Tarefas');
    await click(app, `${card(TITLE)}//button[${is('Corrigir (1)')}]`);
    await click(app, `${dialog(TITLE)}//button[${is('Corrigir tarefa')}]`);
    const grading = dialog('Desbravador Demo');
    assert.equal((await app.driver.findElements(By.xpath(`${grading}//input[@type="number"]`))).length, 1, 'one subjective question');
    await find(app, `${grading}//*[${is('Correção automática')}]`);
    await type(await find(app, `${grading}//input[@type="number"]`), '5');
    await click(app, `${grading}//button[${is('Atribuir nota e concluir')}]`);
    await successText(app, 'Correção concluída e nota calculada.');
    await find(app, `${dialog(TITLE)}//*[${is('Corrigida · Nota 9')}]`, 'the graded answer in the review');
  });

  await as(DESBRAVADOR, async (app) => {
    await openModule(app, 'Tarefas');
    await click(app, `${card(TITLE)}//button[${is('Ver resposta')}]`);
    await find(app, `${dialog(TITLE)}//*[${is('Corrigida · Nota 9')}]`, 'the grade 4 + 5');
    await find(app, `${dialog(TITLE)}//*[${is('Esta resposta não pode mais ser alterada.')}]`);
    await app.screenshot(path.join(SHOTS, 'tasks-graded.png'));
  });
});

test('a released test is taken once and cannot be taken again', { timeout: 120000 }, async () => {
  await as(DESBRAVADOR, async (app) => {
    const name = 'Arte de Contar Histórias';
    await openModule(app, 'Testes');
    await click(app, `${card(name)}//button[${is('Fazer teste')}]`);
    const taking = dialog(name);
    await find(app, `${taking}//*[${is('Revise tudo antes de enviar. O teste só pode ser respondido uma vez.')}]`);
    await click(app, `${taking}//label[.//span[${is('Verdadeiro')}]]//input`);
    await click(app, `${taking}//label[.//span[${is('Mudar a voz dos personagens')}]]//input`);
    await click(app, `${taking}//button[${is('Finalizar e enviar')}]`);
    await successText(app, 'Teste corrigido automaticamente. Nota: 10.');

    await click(app, `${card(name)}//button[${is('Ver resultado')}]`);
    await find(app, `${taking}//*[${is('Sua resposta já foi registrada.')}]`);
    assert.equal((await app.driver.findElements(By.xpath(`${taking}//button[${is('Finalizar e enviar')}]`))).length, 0);
    const radios = await app.driver.findElements(By.xpath(`${taking}//input[@type="radio"]`));
    for (const r of radios) assert.equal(await r.isEnabled(), false);
    await app.screenshot(path.join(SHOTS, 'tests-answered.png'));

  });
});
