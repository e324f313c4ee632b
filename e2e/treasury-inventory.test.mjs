// Treasury and inventory in the real window against the stand-in back-end: the
// treasurer books an income and an expense and sees the balance move by their
// difference, and registers a monthly fee; the storekeeper adds an item; a
// Desbravador asks for some of it and a counsellor approves, both straight against
// the back-end (the page offers neither of them the inventory); the director sees
// the stock drop and approves a second request from the screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  CONSELHEIRO,
  DESBRAVADOR,
  DIRETOR,
  SHOTS,
  card,
  click,
  dialog,
  find,
  is,
  openModule,
  overHttp,
  signedIn,
  successText,
  type,
  useDemoClub,
} from './lib/club.mjs';

const TESOUREIRO = { matricula: '2024000003', email: 'tesoureiro@demo.quarvo.test', nascimento: '21/11/1988' };
const ALMOXARIFE = { matricula: '2024000004', email: 'almoxarife@demo.quarvo.test', nascimento: '30/01/1979' };
const ITEM = 'Kit de costura';

const club = useDemoClub();
// A failing step leaves a picture of the window and the page's error line behind.
const as = (who, body) =>
  signedIn(club, who, async (app) => {
    try {
      await body(app);
    } catch (failure) {
      await app.screenshot(path.join(SHOTS, `treasury-inventory-failure-${who.matricula}.png`)).catch(() => {});
      const shown = await app.driver
        .executeScript('return [...document.querySelectorAll(".error-line")].map((e) => e.textContent).join(" | ")')
        .catch(() => '');
      if (shown) failure.message += ` (error line: ${shown})`;
      throw failure;
    }
  });
const http = (who, method, pathName, body) => overHttp(club, who, method, pathName, body);
const field = (within, label) => `${within}//label[.//span[${is(label)}]]//*[self::input or self::select or self::textarea]`;
const tab = (label) => `//button[@role="tab"][${is(label)}]`;

/** "R$ 1.234,56" or "-R$ 5,00" (with the no-break space the page writes) as cents. */
function centsOf(text) {
  const negative = text.trim().startsWith('-');
  const digits = text.replace(/[^\d,]/g, '').replace(',', '.');
  const cents = Math.round(Number(digits) * 100);
  return negative ? -cents : cents;
}

async function tileText(app, label) {
  return app.driver.executeScript(
    `return [...document.querySelectorAll('.admin-tile')]
       .find((t) => t.querySelector('.admin-tile-label')?.textContent === arguments[0])
       ?.querySelector('strong').textContent ?? '';`,
    label,
  );
}

async function addMovement(app, tipo, valor, categoria, descricao, shot) {
  await click(app, `//button[${is('Nova movimentação')}]`);
  const form = dialog('Nova movimentação');
  await click(app, `${field(form, 'Tipo')}/option[${is(tipo)}]`);
  await type(await find(app, field(form, 'Valor')), valor);
  await type(await find(app, field(form, 'Categoria')), categoria);
  await type(await find(app, field(form, 'Descrição')), descricao);
  if (shot) await app.screenshot(path.join(SHOTS, shot));
  await click(app, `${form}//button[${is('Salvar movimentação')}]`);
}

test('the treasurer books money, the storekeeper adds an item, and approvals take it out of stock', { timeout: 400000 }, async () => {
  await as(TESOUREIRO, async (app) => {
    await openModule(app, 'Tesouraria');
    await find(app, '//li[contains(@class,"treasury-row")]', 'the demo movements');
    const before = centsOf(await tileText(app, 'Saldo atual'));

    await addMovement(app, 'Receita', '150.50', 'Doações', 'Oferta do bazar de primavera', 'treasury-dialog.png');
    await successText(app, 'Movimentação registrada.');
    await addMovement(app, 'Despesa', '40.25', 'Material', 'Cordas para nós');
    await successText(app, 'Movimentação registrada.');
    await find(app, `//li[@aria-label="Oferta do bazar de primavera"]//*[contains(., "150,50")]`);
    await find(app, `//li[@aria-label="Cordas para nós"]//*[contains(., "40,25")]`);
    // The balance moved by exactly the difference, and it is the back-end's own.
    let shown;
    for (let i = 0; i < 50 && (shown = centsOf(await tileText(app, 'Saldo atual'))) !== before + 11025; i++)
      await new Promise((r) => setTimeout(r, 200));
    assert.equal(shown, before + 11025);
    const books = await http(TESOUREIRO, 'GET', '/treasury');
    assert.equal(books.body.resumo.saldo_centavos, shown);
    await app.screenshot(path.join(SHOTS, 'treasury.png'));

    await click(app, tab('Mensalidades'));
    await click(app, `//button[${is('Registrar mensalidade')}]`);
    const fee = dialog('Registrar pagamento');
    await type(await find(app, field(fee, 'Matrícula')), '2024000020');
    await type(await find(app, field(fee, 'Valor')), '25');
    await click(app, `${fee}//button[${is('Confirmar pagamento')}]`);
    await successText(app, 'Mensalidade registrada e membro notificado.');
    await find(app, `${card('Rafael Almeida Araújo')}`, 'the new fee card');
    await app.screenshot(path.join(SHOTS, 'treasury-fees.png'));
  });

  await as(ALMOXARIFE, async (app) => {
    await openModule(app, 'Almoxarifado');
    await click(app, `//button[${is('Novo item')}]`);
    const form = dialog('Novo item');
    await type(await find(app, field(form, 'Nome')), ITEM);
    await type(await find(app, field(form, 'Quantidade')), '6');
    await type(await find(app, field(form, 'Descrição')), 'Linhas, agulhas e botões para reparos de uniforme.');
    await app.screenshot(path.join(SHOTS, 'inventory-dialog.png'));
    await click(app, `${form}//button[${is('Salvar item')}]`);
    await successText(app, 'Item cadastrado.');
    await find(app, `${card(ITEM)}//strong[${is('6')}]`, 'the new item with six in stock');
    await app.screenshot(path.join(SHOTS, 'inventory.png'));
  });

  const itemId = (await http(DESBRAVADOR, 'GET', '/almoxarifado/itens')).body.itens.find((i) => i.nome === ITEM).id;
  for (const quantidade of [2, 1]) {
    const asked = await http(DESBRAVADOR, 'POST', '/almoxarifado/retiradas', {
      item_id: itemId,
      membro_matricula: Number(DESBRAVADOR.matricula),
      membro_nome: '',
      quantidade,
    });
    assert.equal(asked.status, 201, JSON.stringify(asked.body));
  }
  const mine = (await http(DESBRAVADOR, 'GET', '/almoxarifado/retiradas')).body.retiradas.filter((w) => w.item_nome === ITEM);
  assert.deepEqual(mine.map((w) => [w.quantidade, w.status]), [[1, 'pendente'], [2, 'pendente']]);
  const two = mine.find((w) => w.quantidade === 2).id;
  assert.equal((await http(CONSELHEIRO, 'POST', `/almoxarifado/retiradas/${two}/aprovar`, {})).status, 200);
  const again = await http(CONSELHEIRO, 'POST', `/almoxarifado/retiradas/${two}/aprovar`, {});
  assert.deepEqual([again.status, again.body.detail], [409, 'Esta retirada já foi aprovada.']);

  await as(DIRETOR, async (app) => {
    await openModule(app, 'Almoxarifado');
    await find(app, `${card(ITEM)}//strong[${is('4')}]`, 'the stock after the approval');
    await click(app, tab('Retiradas'));
    await find(app, `//li[@aria-label="${ITEM}"][.//*[${is('aprovado')}]]`);
    // Clicked by script: the page scrolls smoothly, and a pointer click aimed while the
    // row still moves can land beside the button.
    const approve = await find(app, `//li[@aria-label="${ITEM}"][.//*[${is('pendente')}]]//button[${is('Aprovar')}]`);
    await app.driver.executeScript('arguments[0].click()', approve);
    await successText(app, 'Retirada aprovada e estoque atualizado.');
    await find(app, `//li[@aria-label="${ITEM}"][.//*[${is('Desbravador Demo · 1 unidade(s)')}]][.//*[${is('aprovado')}]]`);
    await app.screenshot(path.join(SHOTS, 'inventory-withdrawals.png'));
    await click(app, tab('Inventário'));
    await find(app, `${card(ITEM)}//strong[${is('3')}]`, 'the stock after the second approval');
  });
  const stock = (await http(ALMOXARIFE, 'GET', '/almoxarifado/itens')).body.itens.find((i) => i.id === itemId);
  assert.equal(stock.quantidade, 3);
});
