// Direction meetings and the weekly meeting's programme in the real window: the
// director plans the default programme, opens its control and starts the timer; the
// window is hidden and shown again (the page root then remounts the screen) and the
// timer is still running from where it was, neither restarted nor stopped. The
// director also adds a topic and a decision to a meeting and finalises it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { nativeWindow, waitFor } from './lib/harness.mjs';
import { DIRETOR, SHOTS, click, dialog, find, is, openModule, overHttp, signedIn, successText, type, useDemoClub, resize } from './lib/club.mjs';

const club = useDemoClub();
const PROGRAMME = 'Reunião regular de teste';
const clock = (app) => app.driver.executeScript('return document.querySelector(".programme-clock")?.textContent ?? ""');
const seconds = (text) => {
  const [m, s] = text.split(':').map(Number);
  return m * 60 + s;
};

const as = (who, body) =>
  signedIn(club, who, async (app) => {
    try {
      await body(app);
    } catch (failure) {
      await app.screenshot(path.join(SHOTS, `meetings-failure-${who.matricula}.png`)).catch(() => {});
      throw failure;
    }
  });

/** Unmaps or maps the host's window, as minimising and restoring it does. */
function setMapped(app, mapped) {
  const win = nativeWindow(app.display ?? club.x.display);
  assert.ok(win, 'the host window');
  const r = spawnSync('xdotool', [mapped ? 'windowmap' : 'windowunmap', win.id], {
    env: { ...process.env, DISPLAY: club.x.display },
    encoding: 'utf8',
  });
  assert.equal(r.status, 0, r.stderr);
}

test('the meeting timer keeps running through hiding and showing the window', { timeout: 400000 }, async () => {
  await as(DIRETOR, async (app) => {
    await openModule(app, 'Controle de reunião');
    await click(app, `//button[${is('Planejar reunião')}]`);
    const form = dialog('Planejar reunião');
    await find(app, `${form}//*[${is('7 etapas · 130 min')}]`, 'the default programme');
    await type(await find(app, `${form}//label[.//span[${is('Título *')}]]//input`), PROGRAMME);
    await app.screenshot(path.join(SHOTS, 'meetings-programme-dialog-1440x900.png'));
    await click(app, `${form}//button[${is('Salvar roteiro')}]`);
    await successText(app, 'Roteiro criado.');

    await click(app, `//article[@aria-label=${JSON.stringify(PROGRAMME)}]//button[${is('Abrir controle')}]`);
    await find(app, `//*[${is('ATIVIDADE 1 DE 7')}]`);
    assert.equal(await clock(app), '10:00');
    await click(app, `//button[${is('Iniciar')}]`);
    await waitFor(async () => seconds(await clock(app)) <= 598, { timeout: 10000, what: 'the countdown' });
    await app.screenshot(path.join(SHOTS, 'meetings-live-control-1440x900.png'));

    // A mark on the screen's element tells a remounted screen from the old one.
    await app.driver.executeScript('document.querySelector(".programme-screen").dataset.before = "hidden"');
    const before = seconds(await clock(app));
    setMapped(app, false);
    await waitFor(() => app.driver.executeScript('return document.visibilityState === "hidden"'), { what: 'a hidden page' });
    await new Promise((resolve) => setTimeout(resolve, 4000));
    setMapped(app, true);
    await waitFor(() => app.driver.executeScript('return document.visibilityState === "visible"'), { what: 'a shown page' });
    await waitFor(() => app.driver.executeScript('return !document.querySelector(".programme-screen")?.dataset.before'), {
      what: 'the screen to be remounted',
    });

    await find(app, `//button[${is('Pausar')}]`, 'a running timer');
    await find(app, `//*[${is('ATIVIDADE 1 DE 7')}]`);
    const after = seconds(await clock(app));
    assert.ok(after <= before - 4 && after >= before - 30, `from ${before} s to ${after} s`);
    await waitFor(async () => seconds(await clock(app)) < after, { timeout: 5000, what: 'the countdown to go on' });

    const saved = await overHttp(club, DIRETOR, 'GET', '/controle-reuniao');
    const stored = saved.body.reunioes.find((p) => p.titulo === PROGRAMME);
    assert.equal(stored.status, 'em_andamento');
    assert.equal(stored.indice_atual, 0);

    await resize(app, 1024, 680);
    await app.screenshot(path.join(SHOTS, 'meetings-live-control-1024x680.png'));
    await click(app, `//button[${is('Pausar')}]`);
    await click(app, `//button[${is('Fechar controle')}]`);
  });
});

test('the director adds a topic and a decision and finalises the meeting', { timeout: 300000 }, async () => {
  await as(DIRETOR, async (app) => {
    await openModule(app, 'Reuniões');
    await click(app, `//button[contains(@class,"meetings-card")][.//strong[${is('Reunião mensal da diretoria')}]]`);
    const detail = dialog('Reunião mensal da diretoria');
    await click(app, `${detail}//button[${is('Adicionar pauta')}]`);
    await type(await find(app, `${detail}//input[@placeholder="Título da pauta"]`), 'Passeio ciclístico');
    await click(app, `${detail}//button[${is('Adicionar')}]`);
    await find(app, `${detail}//li[@aria-label="02 Passeio ciclístico"]`);
    await click(app, `${detail}//li[@aria-label="02 Passeio ciclístico"]//button[${is('Decisão')}]`);
    await type(await find(app, `${detail}//textarea[@placeholder="Registre o que foi decidido…"]`), 'Em abril');
    await click(app, `${detail}//button[${is('Salvar decisão')}]`);
    await find(app, `${detail}//li[@aria-label="02 Passeio ciclístico"]//blockquote[${is('Em abril')}]`);
    await app.screenshot(path.join(SHOTS, 'meetings-detail-1440x900.png'));

    await app.driver.executeScript('window.confirm = () => true');
    await click(app, `${detail}//button[${is('Finalizar reunião')}]`);
    await successText(app, 'Reunião finalizada e pronta para ata.');
    const list = await overHttp(club, DIRETOR, 'GET', '/meetings');
    const m = list.body.reunioes.find((x) => x.titulo === 'Reunião mensal da diretoria');
    assert.equal(m.status, 'finalizada');
    assert.deepEqual(
      m.topicos.map((t) => [t.titulo, t.decisao, t.fechado]),
      [
        ['Investidura de classes', '', true],
        ['Passeio ciclístico', 'Em abril', true],
      ],
    );
    await app.screenshot(path.join(SHOTS, 'meetings-list-1440x900.png'));
    await resize(app, 1024, 680);
    await app.screenshot(path.join(SHOTS, 'meetings-list-1024x680.png'));
  });
});
