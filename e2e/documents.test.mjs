// Club documents in the real window: the director generates the cash flow report and
// an official letter, and both PDF files land in the download folder of the profile.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchApp, makeProfile, waitFor } from './lib/harness.mjs';
import { DIRETOR, SHOTS, click, find, is, openModule, signIn, type, useDemoClub } from './lib/club.mjs';

const club = useDemoClub();

/** A profile whose download folder (as GLib reads it from user-dirs.dirs) is a folder of its own. */
function profileWithDownloads() {
  const profile = makeProfile();
  const downloads = path.join(profile.root, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  fs.writeFileSync(path.join(profile.env.XDG_CONFIG_HOME, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  return { profile, downloads };
}

/** The PDF saved under `name` (or under the name WebKit makes unique), once it is complete. */
async function downloaded(folder, name) {
  const stem = name.replace(/\.pdf$/, '');
  return waitFor(
    () => {
      const file = fs.readdirSync(folder).find((f) => f.startsWith(stem) && f.endsWith('.pdf'));
      if (!file) return false;
      const bytes = fs.readFileSync(path.join(folder, file));
      return bytes.subarray(0, 5).toString() === '%PDF-' && bytes.includes('%%EOF') ? file : false;
    },
    { timeout: 30000, what: `the download ${name}` },
  );
}

test('the director downloads the cash flow report and a letter as PDF files', async () => {
  const { profile, downloads } = profileWithDownloads();
  const app = await launchApp({ display: club.x.display, profile });
  try {
    await signIn(app, DIRETOR);

    await openModule(app, 'Relatórios');
    await find(app, `//*[${is('7 opções para o seu acesso')}]`, 'the seven report cards');
    await app.screenshot(path.join(SHOTS, 'reports.png'));
    await click(app, `//article[@aria-label="Fluxo de Caixa"]//button[${is('Gerar fluxo de caixa')}]`);
    await find(app, `//*[${is('Documento gerado. Confira a pasta de downloads.')}]`, 'the report message');
    assert.equal(await downloaded(downloads, 'fluxo-caixa.pdf'), 'fluxo-caixa.pdf');

    await openModule(app, 'Ofícios');
    await click(app, `//button[${is('Novo ofício')}]`);
    const field = (label) => find(app, `//label[.//span[${is(label)}]]//*[self::input or self::textarea]`, label);
    await type(await field('Título interno *'), 'Convite para a investidura');
    await type(await field('Nome *'), 'Prefeitura Municipal');
    await type(await field('Assunto *'), 'Cerimônia de investidura');
    await type(await field('Corpo do ofício *'), 'Convidamos Vossa Senhoria para a cerimônia.');
    await click(app, `//button[${is('Criar ofício')}]`);
    const heading = await find(app, `//section[@role="dialog"]//*[starts-with(normalize-space(), "OFÍCIO Nº ")]`, 'the preview');
    const numero = (await heading.getText()).match(/Nº (\d+)\//)[1];
    await app.screenshot(path.join(SHOTS, 'letters-preview.png'));
    await click(app, `//section[@role="dialog"]//button[${is('Gerar PDF')}]`);
    await find(app, `//*[contains(@class,"success-line")]//*[${is('PDF gerado com sucesso.')}]`, 'the PDF message');
    assert.equal(await downloaded(downloads, `oficio-${numero}.pdf`), `oficio-${numero}.pdf`);
  } catch (failure) {
    await app.screenshot(path.join(SHOTS, 'documents-failure.png')).catch(() => {});
    throw failure;
  } finally {
    await app.close();
  }
});
