// The real window: its native properties, the embedded page, persistence and exit.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchApp, makeProfile, nativeWindow, runQuarvo, startDisplay, waitFor, WINDOW_TITLE } from './lib/harness.mjs';

let x;
before(async () => {
  x = await startDisplay();
});
after(async () => {
  await x?.stop();
});

test('the main window opens centred at 1440 x 900 and cannot shrink below 1024 x 680', async () => {
  const app = await launchApp({ display: x.display });
  try {
    await app.waitForPage();
    const win = await waitFor(() => nativeWindow(x.display), { what: 'the native window' });
    assert.equal(win.title, WINDOW_TITLE);
    assert.deepEqual([win.width, win.height], [1440, 900]);
    assert.deepEqual([win.x, win.y], [(1920 - 1440) / 2, (1080 - 900) / 2]);
    assert.deepEqual([win.minWidth, win.minHeight], [1024, 680]);
    assert.deepEqual(await app.driver.executeScript('return [innerWidth, innerHeight]'), [1440, 900]);

    await app.driver.manage().window().setRect({ width: 800, height: 500 });
    const shrunk = await waitFor(
      async () => {
        const size = await app.driver.executeScript('return [innerWidth, innerHeight]');
        return size[0] < 1440 ? size : null;
      },
      { what: 'the resize' },
    );
    assert.deepEqual(shrunk, [1024, 680]);
  } finally {
    await app.close();
  }
});

test('the embedded document is served from the app origin with its media types', async () => {
  const app = await launchApp({ display: x.display });
  try {
    await app.waitForPage();
    const page = await app.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      (async () => {
        const head = async (p) => { const r = await fetch(p); return [r.status, r.headers.get('content-type'), (await r.text()).length]; };
        const missing = await (await fetch('/images/zz999.png')).text();
        done({
          origin: location.origin,
          title: document.title,
          lang: document.documentElement.lang,
          logo: await head('/quarvo-logo.svg'),
          hero: await head('/page-hero.webp'),
          badge: await head('/classes/b%5Famigo.png'),
          missingIsDocument: missing.includes('<div id="root">'),
          scripts: [...document.scripts].map((s) => [s.type, s.crossOrigin]),
        });
      })().catch((e) => done({ error: String(e) }));
    `);
    assert.equal(page.error, undefined);
    assert.equal(page.origin, 'quarvo-app://localhost');
    assert.equal(page.title, 'desktop');
    assert.equal(page.lang, 'pt-BR');
    assert.deepEqual(page.logo.slice(0, 2), [200, 'image/svg+xml']);
    assert.deepEqual(page.hero.slice(0, 2), [200, 'image/webp']);
    assert.deepEqual(page.badge.slice(0, 2), [200, 'image/png']);
    assert.ok(page.missingIsDocument);
    assert.deepEqual(page.scripts, [['module', 'anonymous']]);
  } finally {
    await app.close();
  }
});

test('without a GPU new screens appear at once; with acceleration forced on they keep their entrance', async () => {
  // Under Xvfb OpenGL is software-rendered, so the automatic choice is "off".
  for (const [setting, mark, entrance] of [
    [undefined, 'software', 'none'],
    ['on', null, 'rise-in'],
  ]) {
    const app = await launchApp({ display: x.display, env: setting ? { QUARVO_HARDWARE_ACCELERATION: setting } : {} });
    try {
      await app.waitForPage();
      const seen = await app.driver.executeScript(`
        const screen = document.body.appendChild(document.createElement('div'));
        screen.className = 'screen';
        const seen = [document.documentElement.dataset.rendering ?? null, getComputedStyle(screen).animationName];
        screen.remove();
        return seen;
      `);
      assert.deepEqual(seen, [mark, entrance], `acceleration ${setting ?? 'automatic'}`);
    } finally {
      await app.close();
    }
  }
});

test('the OpenGL probe\'s answer is reused from the cache folder only while the record is whole', async () => {
  const profile = makeProfile();
  const record = path.join(profile.env.XDG_CACHE_HOME, 'br.com.pedralume.quarvo', 'gl-probe');
  const rendering = async () => {
    const app = await launchApp({ display: x.display, profile });
    try {
      await app.waitForPage();
      return await app.driver.executeScript('return document.documentElement.dataset.rendering ?? null');
    } finally {
      await app.close();
    }
  };
  // The record is checked as a whole: a 64-bit FNV-1a sum over everything before its last line.
  const withSum = (body) => {
    let h = 0xcbf29ce484222325n;
    for (const byte of Buffer.from(body, 'latin1')) h = BigInt.asUintN(64, (h ^ BigInt(byte)) * 0x100000001b3n);
    return `${body}check ${h.toString(16).padStart(16, '0')}\n`;
  };

  assert.equal(await rendering(), 'software');
  const kept = fs.readFileSync(record, 'latin1');
  assert.match(kept, /\nrenderer llvmpipe/);
  const body = kept.slice(0, kept.lastIndexOf('check '));
  const gpu = body.replace(/\nrenderer .*\n$/, '\nrenderer Test GPU\n');
  for (const [what, text, expected] of [
    ['a whole record is trusted without probing', withSum(gpu), null],
    ['an edited record is not', `${gpu}check ${kept.trim().split(' ').at(-1)}\n`, 'software'],
    ['a record of another OpenGL stack is not', withSum(gpu.replace(/\nfact env DISPLAY\t.*\n/, '\nfact env DISPLAY\t=elsewhere:0\n')), 'software'],
  ]) {
    fs.writeFileSync(record, text, 'latin1');
    assert.equal(await rendering(), expected, what);
  }
});

test('local storage survives a restart and closing the window ends the process with status 0', async () => {
  const profile = makeProfile();
  const first = await launchApp({ display: x.display, profile });
  await first.waitForPage();
  await first.driver.executeScript("localStorage.setItem('quarvo.desktop.e2e', 'kept')");
  await first.close();
  assert.equal(await first.exitStatus(), 0);

  const second = await launchApp({ display: x.display, profile });
  try {
    await second.waitForPage();
    assert.equal(await second.driver.executeScript("return localStorage.getItem('quarvo.desktop.e2e')"), 'kept');
  } finally {
    await second.close();
  }
});

test('a start that cannot build the application ends with status 101 and says why', async () => {
  // No display to open: building the application fails before any window exists.
  const { status, output } = await runQuarvo({ display: '', profile: makeProfile() });
  assert.equal(status, 101);
  assert.match(output, /^erro ao executar o aplicativo QUARVO/m);
});
