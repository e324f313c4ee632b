// The offline specialties catalogue in the real window: visitor mode, search, detail,
// and the badge the host serves from its embedded table.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { buildDir, By, launchApp, repoRoot, startDisplay, waitFor } from './lib/harness.mjs';

const SHOTS = process.env.QUARVO_SCREENSHOT_DIR ?? path.join(repoRoot, 'build', 'e2e-screenshots');
const ASSETS_TOOL = path.join(buildDir, 'host', 'quarvo-assets');
const VISITOR = '//button[normalize-space()="Explorar especialidades offline"]';

let x;
before(async () => {
  x = await startDisplay();
});
after(async () => {
  await x?.stop();
});

const texts = (app, css) =>
  app.driver.executeScript(`return [...document.querySelectorAll(${JSON.stringify(css)})].map((e) => e.textContent);`);

/** Width, height, bit depth and colour type from a PNG's header chunk. */
function pngHeader(bytes) {
  assert.ok(bytes.length > 33, 'too short for a PNG');
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'PNG signature');
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20), depth: bytes[24], colourType: bytes[25] };
}

test('visitor mode lists all 493 specialties, a search narrows them and a detail shows its requirements', async () => {
  const app = await launchApp({ display: x.display });
  const d = app.driver;
  try {
    await app.waitForPage();
    await waitFor(async () => (await d.findElements(By.xpath(VISITOR))).length, { what: 'the visitor button' });
    await d.findElement(By.xpath(VISITOR)).click();

    await waitFor(async () => (await texts(app, '.specialties-note')).includes('493 conteúdos armazenados'), {
      timeout: 20000,
      what: 'the catalogue note',
    });
    // The cards in view come first; the others join right after that frame.
    await waitFor(async () => (await texts(app, '.specialty-card')).length === 493, { what: 'all 493 cards' });
    await app.screenshot(path.join(SHOTS, 'catalog-list.png'));

    const search = await d.findElement(By.css('input[placeholder="Buscar por nome, área ou sigla…"]'));
    await search.sendKeys('AD 00');
    const names = await waitFor(
      async () => {
        const shown = await texts(app, '.specialty-card:not([hidden]) strong');
        return shown.length === 9 ? shown : null;
      },
      { what: 'the search to list the nine adra records' },
    );
    assert.equal(names[0], 'Alívio da fome');
    // The cards the search leaves out stay in the document, hidden: none of them takes a box.
    const boxed = await d.executeScript(
      `return [...document.querySelectorAll('.specialty-card')].filter((card) => card.getClientRects().length > 0).length;`,
    );
    assert.equal(boxed, 9);
    assert.deepEqual(await texts(app, '.specialty-card:not([hidden]) small'), [...Array(9)].map((_, i) => `adra · AD 00${i + 1}`));
    assert.equal(await d.executeScript('return document.querySelector(".specialties-note").textContent'), '493 conteúdos armazenados');

    await d.findElement(By.xpath('//button[contains(@class, "specialty-card")][.//strong[normalize-space()="Alívio da fome"]]')).click();
    await waitFor(async () => (await texts(app, '.specialty-detail h2')).includes('Alívio da fome'), {
      what: 'the detail view',
    });
    assert.deepEqual(await texts(app, '.specialty-detail-line'), ['adra · Nível 1 · 2005']);
    assert.deepEqual(await texts(app, '.specialty-requirements h3'), ['Requisitos']);

    const numbers = await texts(app, '.req-number');
    assert.ok(numbers.length >= 3, `numbered requirements: ${numbers}`);
    assert.deepEqual(numbers, numbers.map((_, i) => String(i + 1)));
    const letters = await texts(app, '.req-letter');
    assert.equal(letters[0], 'a)');

    const badge = await waitFor(
      () =>
        d.executeScript(`
          const img = document.querySelector('.specialty-detail .specialty-badge img');
          return img && img.complete && img.naturalWidth > 0
            ? { src: img.getAttribute('src'), alt: img.alt, width: img.naturalWidth, height: img.naturalHeight }
            : null;
        `),
      { what: 'the detail badge to load' },
    );
    assert.deepEqual(badge, { src: '/images/ad001.png', alt: 'Emblema de Alívio da fome', width: 576, height: 480 });
    await app.screenshot(path.join(SHOTS, 'catalog-detail.png'));

    await d.findElement(By.xpath('//button[normalize-space()="← Voltar"]')).click();
    await waitFor(async () => (await texts(app, '.specialty-card:not([hidden])')).length === 9, { what: 'the list with the same search' });
    assert.equal(await d.executeScript('return document.querySelector(".specialties-search").value'), 'AD 00');
  } finally {
    await app.close();
  }
});

test('the host serves /images/ad001.png as a 576 x 480 PNG', () => {
  assert.ok(fs.existsSync(ASSETS_TOOL), `not built: ${ASSETS_TOOL}`);
  const run = spawnSync(ASSETS_TOOL, ['get', '/images/ad001.png'], { maxBuffer: 16 * 1024 * 1024 });
  assert.equal(run.status, 0, String(run.stderr));
  const header = pngHeader(run.stdout);
  assert.deepEqual([header.width, header.height], [576, 480]);
});
