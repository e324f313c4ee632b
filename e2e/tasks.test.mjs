// Tasks and specialty tests in the real window against the stand-in back-end: a
// counsellor publishes a task, a Desbravador answers it, the counsellor grades the
// subjective part, the Desbravador sees the grade; a released test is taken once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { By } from './lib/harness.mjs';
import {
  CONSELHEIRO,
  DESBRAVADOR,
  SHOTS,
  card,
  click,
  dialog,
  find,
  is,
  openModule,
  signedIn,
  successText,
  texts,
  type,
  useDemoClub,
} from './lib/club.mjs';

const TITLE = 'Acampamento de inverno';

const club = useDemoClub();
const as = (who, body) => signedIn(club, who, body);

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
