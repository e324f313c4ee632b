// The club screen and the unit ranking in the real window against the stand-in
// back-end: the director moves a member to another unit and gives 10 points to
// "Águias" with a reason; a Desbravador then sees that movement on the ranking.
// Pictures of both screens are taken at the window's size and at its minimum.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { waitFor } from './lib/harness.mjs';
import { DESBRAVADOR, DIRETOR, SHOTS, click, dialog, find, is, openModule, overHttp, signedIn, successText, useDemoClub, pictures } from './lib/club.mjs';

const club = useDemoClub();
const REASON = 'Vitória na gincana de inverno';
const MOVED = 'Lucas Henrique Oliveira'; // a Leão who goes to the Falcões

const as = (who, body) =>
  signedIn(club, who, async (app) => {
    try {
      await body(app);
    } catch (failure) {
      await app.screenshot(path.join(SHOTS, `members-ranking-failure-${who.matricula}.png`)).catch(() => {});
      const shown = await app.driver
        .executeScript('return [...document.querySelectorAll(".error-line")].map((e) => e.textContent).join(" | ")')
        .catch(() => '');
      if (shown) failure.message += ` (error line: ${shown})`;
      throw failure;
    }
  });
const field = (within, label) => `${within}//label[.//span[${is(label)}]]//*[self::input or self::select or self::textarea]`;

async function balanceOf(unidade) {
  const answer = await overHttp(club, DIRETOR, 'GET', '/zezozuvorod/resumo');
  return answer.body.unidades.find((u) => u.nome === unidade).saldo_total;
}

test('the director moves a member and gives points, and the ranking shows the movement', { timeout: 400000 }, async () => {
  const before = await balanceOf('Águias');

  await as(DIRETOR, async (app) => {
    await openModule(app, 'Meu clube');
    await find(app, '//article[@aria-label="Leões"]', 'the unit panels');
    await pictures(app, 'club-structure');

    await click(app, `//button[@role="tab"][.//strong[${is('Administração')}]]`);
    await click(app, `//button[.//strong[${is('Gerenciar')}]]`);
    const card = `//*[@role="listitem"][@aria-label=${JSON.stringify(MOVED)}]`;
    await click(app, `${card}//button[${is('Editar')}]`);
    const form = dialog('Editar dados');
    await click(app, `${field(form, 'Unidade')}/option[${is('Falcões')}]`);
    await app.screenshot(path.join(SHOTS, 'club-member-dialog.png'));
    await click(app, `${form}//button[${is('Salvar alterações')}]`);
    await successText(app, 'Dados do membro atualizados.');
    await find(app, `${card}//small[contains(., "Falcões")]`, 'the member under the new unit');

    await click(app, `//button[${is('Voltar')}]`);
    await click(app, `//button[.//strong[${is('Zezozuvorod')}]]`);
    await click(app, `//*[@role="listitem"][@aria-label="Águias"]//button[${is('Adicionar')}]`);
    const points = '//form[@aria-label="Adicionar Zezozuvorod"]';
    const quantity = await find(app, field(points, 'Quantidade *'));
    await quantity.clear();
    await quantity.sendKeys('10');
    await (await find(app, field(points, 'Motivo / justificativa *'))).sendKeys(REASON);
    await pictures(app, 'club-points');
    await click(app, `${points}//button[${is('Confirmar movimentação')}]`);
    await successText(app, 'Zezozuvorod adicionados à unidade Águias.');
    await find(app, `//*[@role="listitem"][@aria-label="Águias"]//strong[${is(String(before + 10))}]`, 'the new balance');
  });

  const lucas = (await overHttp(club, DIRETOR, 'GET', '/usuarios/clube')).body.usuarios.find((m) => m.nome === MOVED);
  assert.equal(lucas.unidade, 'Falcões');
  assert.equal(await balanceOf('Águias'), before + 10);

  await as(DESBRAVADOR, async (app) => {
    await openModule(app, 'Ranking');
    await find(app, '//section[@aria-label="Pódio"]', 'the podium');
    const first = '//section[@aria-label="Movimentações recentes"]//li[1]';
    await find(app, `${first}[.//strong[${is('Águias')}]][.//small[${is(REASON)}]][.//span[${is('Ganhou')}]]`, 'the new movement on top');
    await pictures(app, 'ranking');
  });
});
