// Pixels on the screen, side by side with Chromium (a benchmark, not a test: it prints).
//   cd e2e && flock /tmp/quarvo-e2e.lock node ../bench/paint.mjs [rounds=3] [--screens] [--no-chromium]
// Every time is taken at the X level by bench/xwatch.py. A launch counts to the last
// visible change before the screen stays still; a keystroke typed through XTest to the
// first visible change. A click is dispatched by the page itself and dated there with
// the wall clock the watcher dates its grabs with; it counts to the first visible change,
// to the first change once the new screen is in the document (its first pixels) and to
// the last change before 700 ms of stillness, beside what the page recorded meanwhile
// (requests, the new screen's commit and frame, progress bar, busy dialog, fonts).
// Chromium shows the same built page in app mode, served on loopback, with the same
// stand-in back-end (web security off, as it has no bridge). The runs are interleaved,
// so the ratios hold even on a busy machine where the absolute times do not.
// --screens leaves out the launches, --no-chromium the comparison browser;
// QUARVO_BIN_BEFORE=<executable> runs a second quarvo beside this one (before/after);
// PAINT_VERBOSE=1 prints each click's timeline.
// --styles measures only the visitor's catalogue and its search, once per style variant
// of STYLE_VARIANTS (a sheet added to the page before the click, or badge pictures with
// other attributes or made small) in every round, interleaved: what each part of the
// look costs a software-painted frame. Chromium runs the variants of
// PAINT_CHROMIUM_STYLES (default as_built,no_badges,badges_small) in the same rounds.
// Two variants set the engine's floor for the keystroke in the same window instead:
// field_only (a bare text field) and static_cards (the catalogue's document with every
// card, copied without React, and a plain script that hides the cards left out).
// --lists measures, signed in as the director on demo clubs PAINT_DEMO_SIZES (default
// 100,1) times larger, the clicks that open the lists growing with the club (the club's
// unit panels, members, units and points, the ranking, treasury and notifications) and
// keystrokes in the members' search, then the members' answer through the bridge with
// the page idle and during a screen switch; quarvo only, beside QUARVO_BIN_BEFORE's.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { setTimeout as sleep } from 'node:timers/promises';
import { createRequire } from 'node:module';
import {
  API_PORT,
  buildDir,
  By,
  nativeWindow,
  launchApp,
  makeProfile,
  quarvoBin,
  repoRoot,
  startDisplay,
  startServer,
  tempDir,
  waitFor,
} from '../e2e/lib/harness.mjs';
import { DIRETOR, is, submitSignIn } from '../e2e/lib/club.mjs';
import { installBenchPackages } from './debs.mjs';
import { servePages } from './pages.mjs';
import { chromiumBrowser, pssMiB, tree } from './procs.mjs';

// The WebDriver client is installed in e2e/, not beside this file.
const fromE2e = createRequire(path.join(repoRoot, 'e2e', 'package.json'));
const { Builder } = await import(fromE2e.resolve('selenium-webdriver'));
const { default: chrome } = await import(fromE2e.resolve('selenium-webdriver/chrome.js'));

const flags = process.argv.slice(2).filter((a) => a.startsWith('--'));
const rounds = Number(process.argv.slice(2).find((a) => !a.startsWith('--')) ?? 3);
const onlyScreens = flags.includes('--screens');
const styleRounds = flags.includes('--styles');
const listRounds = flags.includes('--lists');
const withChromium = !flags.includes('--no-chromium');
const quarvoBefore = process.env.QUARVO_BIN_BEFORE;
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const CHROMEDRIVER = process.env.CHROMEDRIVER ?? '/usr/bin/chromedriver';
const VISITOR = '//button[normalize-space()="Explorar especialidades offline"]';
const SEARCH = 'input[placeholder="Buscar por nome, área ou sigla…"]';
const TYPED = 'saude';
const SWITCHES = ['Tarefas', 'Frequência', 'Eventos', 'Tesouraria', 'Especialidades'];
installBenchPackages();
for (const file of [CHROMIUM, CHROMEDRIVER]) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing`);
}

// ---- the built page on loopback, for Chromium ----
const pageServer = await servePages();
const pageUrl = pageServer.url;

// ---- the X screen and its watcher ----
const x = await startDisplay();
process.env.DISPLAY = x.display;
const watcher = spawn('/usr/bin/python3', [path.join(repoRoot, 'bench', 'xwatch.py')], {
  env: { ...process.env, DISPLAY: x.display },
  stdio: ['pipe', 'pipe', 'inherit'],
});
const answers = readline.createInterface({ input: watcher.stdout });
const pending = [];
answers.on('line', (line) => pending.shift()?.(line));
const ask = (command) =>
  new Promise((resolve) => {
    pending.push(resolve);
    watcher.stdin.write(`${command}\n`);
  });
const askMs = async (command) => Number(await ask(command));

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;

// ---- memory ----

// ---- the two programs ----
const chromiumArgs = (userDir, url = pageUrl) => [
  `--app=${url}`, '--window-position=0,0', '--window-size=1440,900', `--user-data-dir=${userDir}`,
  '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--password-store=basic', '--disable-web-security',
];
const quarvoEnv = (profile, extra = {}) => ({ ...profile.env, DBUS_SESSION_BUS_ADDRESS: 'disabled:', NO_AT_BRIDGE: '1', ...extra });

async function stopGroup(pid) {
  try {
    process.kill(-pid, 'SIGTERM');
  } catch {
    return;
  }
  await waitFor(() => { try { process.kill(pid, 0); return false; } catch { return true; } }, { timeout: 10000, what: 'exit' })
    .catch(() => { try { process.kill(-pid, 'SIGKILL'); } catch { /* gone */ } });
  await sleep(500);
}

// Chromium is placed at the top left; quarvo centres its own window on the screen.
const CHROMIUM_BOX = [0, 0, 1440, 900];
async function windowBox(display) {
  const w = await waitFor(() => nativeWindow(display), { what: 'the native window' });
  return [w.x, w.y, w.width, w.height];
}

/** Launch to the last change of the first screen, and the memory of the whole program there. */
async function startUp(kind) {
  const launch = kind.launch();
  await ask(`box ${kind.box.join(',')}`);
  const pid = Number(await ask(`spawn ${JSON.stringify(launch)}`));
  const ms = await askMs('settle 1500 60000');
  // The first, uncounted launch finds where the window lands; later ones watch just that.
  if (kind.findsWindow) kind.box = await windowBox(x.display);
  await sleep(500);
  const pss = pssMiB(kind.pids(pid));
  await stopGroup(pid);
  return { ms, pss };
}

const quarvoProfiles = { auto: makeProfile(), on: makeProfile(), before: makeProfile() };
const chromiumDir = tempDir('quarvo-chromium-');
const launchKinds = {
  'quarvo (automatic: acceleration off here)': {
    launch: () => ({ argv: [quarvoBin], env: quarvoEnv(quarvoProfiles.auto) }),
    pids: (pid) => tree(pid),
    box: CHROMIUM_BOX,
    findsWindow: true,
  },
  'quarvo, acceleration forced on': {
    launch: () => ({ argv: [quarvoBin], env: quarvoEnv(quarvoProfiles.on, { QUARVO_HARDWARE_ACCELERATION: 'on' }) }),
    pids: (pid) => tree(pid),
    box: CHROMIUM_BOX,
    findsWindow: true,
  },
  ...(quarvoBefore && {
    'quarvo before (automatic)': {
      launch: () => ({ argv: [quarvoBefore], env: quarvoEnv(quarvoProfiles.before) }),
      pids: (pid) => tree(pid),
      box: CHROMIUM_BOX,
      findsWindow: true,
    },
  }),
  'Chromium app mode': {
    launch: () => ({ argv: [CHROMIUM, ...chromiumArgs(chromiumDir)], env: {} }),
    pids: () => chromiumBrowser(chromiumDir),
    box: CHROMIUM_BOX,
  },
};

/** A signed-in session through WebDriver, for the screen figures. */
async function session(kind) {
  if (kind !== 'chromium') {
    const env = kind === 'before' ? { QUARVO_BIN: quarvoBefore } : {};
    const app = await launchApp({ display: x.display, env });
    return {
      driver: app.driver,
      waitForPage: () => app.waitForPage(),
      pids: () => tree(app.pid()),
      box: () => windowBox(x.display),
      close: () => app.close(),
    };
  }
  const userDir = tempDir('quarvo-chromium-');
  const options = new chrome.Options().setChromeBinaryPath(CHROMIUM).addArguments(...chromiumArgs(userDir));
  const driver = await new Builder()
    .forBrowser('chrome')
    .setChromeOptions(options)
    .setChromeService(new chrome.ServiceBuilder(CHROMEDRIVER))
    .build();
  return {
    driver,
    waitForPage: () => waitFor(() => driver.executeScript('return document.querySelectorAll("#root *").length > 0'), { timeout: 20000 }),
    pids: () => chromiumBrowser(userDir),
    box: () => CHROMIUM_BOX,
    close: () => driver.quit(),
  };
}

// Installed in the page just before a click: what the page itself does between the click
// and the new screen, dated with Date.now(), the wall clock the X watcher dates its
// changes with. The click is dispatched by the page itself, so no WebDriver round trip
// lies between the moment it is dated and the moment it happens.
const INSTRUMENT = `
  const [target, shows, early] = arguments;
  const b = { click: 0, dom: 0, early: 0, frame: 0, busy: 0, bar: 0, animEnd: 0, requests: [], fonts: [] };
  window.__paint = b;
  const before = document.querySelector(shows);
  const earlyBefore = early ? document.querySelector(early) : null;
  const observer = new MutationObserver(() => {
    const now = Date.now();
    const page = document.querySelector(shows);
    if (early && !b.early && b.click) {
      const frame = document.querySelector(early);
      if (frame && frame !== earlyBefore) b.early = now;
    }
    if (!b.dom && b.click && page && page !== before) {
      b.dom = now;
      requestAnimationFrame(() => { b.frame = Date.now(); });
      const animated = page.closest('.screen-enter') ?? page;
      if (getComputedStyle(animated).animationName !== 'none') {
        animated.addEventListener('animationend', () => { b.animEnd = Date.now(); }, { once: true });
      }
    }
    if (!b.busy && document.querySelector('.busy-layer')) b.busy = now;
    if (!b.bar && document.querySelector('.progress-top.visible')) b.bar = now;
  });
  observer.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
  const started = (e) => b.requests.push({ id: e.detail.id, path: e.detail.path, start: Date.now(), end: 0 });
  const ended = (e) => { const r = b.requests.find((r) => r.id === e.detail.id); if (r) r.end = Date.now(); };
  // The answer's head has come through the bridge; its body is read and parsed next.
  const updated = (e) => {
    const r = b.requests.find((r) => r.id === e.detail.id);
    if (r && e.detail.phase === 'processing') r.head = Date.now();
  };
  const fonts = (e) => b.fonts.push({ at: Date.now(), faces: e.fontfaces.length });
  addEventListener('quarvo:network-start', started);
  addEventListener('quarvo:network-end', ended);
  addEventListener('quarvo:network-update', updated);
  document.fonts.addEventListener('loadingdone', fonts);
  b.stop = () => {
    observer.disconnect();
    removeEventListener('quarvo:network-start', started);
    removeEventListener('quarvo:network-end', ended);
    removeEventListener('quarvo:network-update', updated);
    document.fonts.removeEventListener('loadingdone', fonts);
  };
  setTimeout(() => { b.click = Date.now(); target.click(); }, 100);`;
const PEEK = 'const { stop, ...b } = window.__paint; return JSON.stringify(b);';
const COLLECT = `
  const b = window.__paint;
  b.stop();
  const origin = performance.timeOrigin;
  const resources = performance.getEntriesByType('resource')
    .filter((e) => origin + e.startTime >= b.click - 1)
    .map((e) => ({ name: e.name.split('/').pop(), start: origin + e.startTime, end: origin + e.responseEnd }));
  // The page's own marks (performance.mark) since the click, as wall-clock times.
  const marks = performance.getEntriesByType('mark')
    .map((e) => ({ name: e.name, at: origin + e.startTime }))
    .filter((m) => m.at >= b.click - 1);
  return JSON.stringify({ ...b, resources, marks });`;

/**
 * A click dispatched inside the page, with the X watcher set on `box`; gives the times
 * from the click to the first visible change, to the first change once the new screen
 * (a new element matching `shows`) is in the document (its first pixels), and to the
 * last change before 700 ms of stillness, and what the page did meanwhile.
 */
async function clickAndWatch(driver, xpath, box, shows = '.page', early = null) {
  const el = await waitFor(async () => (await driver.findElements(By.xpath(xpath)))[0], { timeout: 20000, what: xpath });
  await sleep(300);
  await ask(`box ${box.join(',')}`);
  await ask('mark');
  await driver.executeScript(INSTRUMENT, el, shows, early);
  const seen = JSON.parse(await ask('watch 700 20000'));
  // A page that works for longer than the quiet time before its next frame has not
  // settled: watch on until the frame after the new screen entered the document is seen.
  for (let tries = 0; tries < 5; tries++) {
    const peek = JSON.parse(await driver.executeScript(PEEK));
    if (peek.frame && (seen.changes.at(-1) ?? 0) >= peek.frame) break;
    const more = JSON.parse(await ask('more 700 20000'));
    seen.changes.push(...more.changes);
    if (more.settled) seen.settled = more.settled;
    if (more.changes.length === 0) break;
  }
  const page = JSON.parse(await driver.executeScript(COLLECT));
  if (!page.click) throw new Error(`the click on ${xpath} never happened`);
  if (process.env.PAINT_VERBOSE) {
    const at = (t) => (t ? Math.round(t - page.click) : '-');
    console.error(xpath, JSON.stringify({
      changes: seen.changes.map(at), dom: at(page.dom), frame: at(page.frame), bar: at(page.bar), busy: at(page.busy),
      requests: page.requests.map((r) => `${r.path} ${at(r.start)}-${at(r.head)}-${at(r.end)}`),
      marks: page.marks.map((m) => `${m.name} ${at(m.at)}`),
    }));
  }
  const since = (t) => (t ? t - page.click : undefined);
  const after = (t) => seen.changes.find((c) => c >= t);
  const requests = page.requests.filter((r) => r.end);
  const chunks = page.resources.filter((r) => /\.(js|css)$/.test(r.name));
  const slowest = requests.reduce((a, r) => (a && a.end >= r.end ? a : r), undefined);
  return {
    first: since(seen.changes.find((c) => c >= page.click)),
    'its frame first pixels': since(page.early && after(page.early)),
    'new screen first pixels': since(page.dom && after(page.dom)),
    settled: since(seen.settled),
    'in page: screen code fetched': chunks.length ? since(Math.max(...chunks.map((r) => r.end))) : undefined,
    'in page: first request answered': requests.length ? since(Math.min(...requests.map((r) => r.end))) : undefined,
    'in page: last request asked': requests.length ? since(Math.max(...requests.map((r) => r.start))) : undefined,
    'in page: last request answered': requests.length ? since(Math.max(...requests.map((r) => r.end))) : undefined,
    'in page: slowest answer, its head through the bridge': since(slowest?.head),
    ...Object.fromEntries(page.marks.map((m) => [`in page: ${m.name}`, since(m.at)])),
    'in page: screen in the document': since(page.dom),
    'in page: its first frame': since(page.frame),
    'in page: progress bar shown': since(page.bar),
    'in page: busy dialog shown': since(page.busy),
    'in page: entrance animation ended': since(page.animEnd),
    'in page: fonts loaded': page.fonts.length ? since(Math.max(...page.fonts.map((f) => f.at))) : undefined,
    grab: seen.grab_ms,
  };
}

const navLink = (label) => `//button[contains(@class,"nav-link")][${is(label)}]`;

/**
 * Signs the session in as the director and opens every group of the sidebar; gives the
 * box of the workspace only: the sidebar's highlight of the clicked link and the progress
 * bar along the top edge are the frame's, not the new screen's.
 */
async function signInAsDirector(s) {
  await submitSignIn({ driver: s.driver, waitForPage: s.waitForPage }, DIRETOR);
  await waitFor(async () => (await s.driver.findElements(By.css('.sidebar-member strong'))).length > 0, {
    timeout: 30000,
    what: 'the signed-in frame',
  }).catch(async (failure) => {
    const text = await s.driver.executeScript('return document.body.innerText').catch(() => '?');
    throw new Error(`${failure.message}; the page shows: ${String(text).slice(0, 300).replace(/\s+/g, ' ')}`);
  });
  await sleep(2000);
  await s.driver.executeScript(
    `document.querySelectorAll('.nav-group-button[aria-expanded="false"]').forEach((b) => b.click());`,
  );
  const [x0, y0, w, h] = await s.box();
  return [x0 + 248, y0 + 4, w - 248, h - 4];
}

/**
 * Keys typed through XTest into the focused field: each one's next frame and the list's
 * settling. With `erase`, the text is then erased key by key (the list widening again),
 * and every key's own figure is given too.
 */
async function typeAndWatch(field, typed, what, { erase = false } = {}) {
  await field.click();
  await sleep(500);
  const keys = [...typed, ...(erase ? Array(typed.length).fill('BackSpace') : [])];
  const firsts = [];
  const lasts = [];
  for (const [i, key] of keys.entries()) {
    await sleep(400);
    await ask(`key ${key}`);
    firsts.push(await askMs('first 5000'));
    lasts.push(await askMs('settle 400 5000'));
    if (i === typed.length - 1) {
      const value = await field.getAttribute('value');
      if (value !== typed) throw new Error(`${what} holds "${value}", not "${typed}": keys went elsewhere`);
    }
  }
  const figures = (from, to) => ({
    'next frame (mean)': mean(firsts.slice(from, to)),
    'next frame (max)': Math.max(...firsts.slice(from, to)),
    'list settled (mean)': mean(lasts.slice(from, to)),
  });
  const prefixed = (prefix, list) => Object.fromEntries(Object.entries(list).map(([k, v]) => [`${prefix} → ${k}`, v]));
  if (!erase) return prefixed('keystroke', figures(0, typed.length));
  const value = await field.getAttribute('value');
  if (value !== '') throw new Error(`${what} still holds "${value}" after erasing`);
  return {
    ...prefixed('typing (narrows)', figures(0, typed.length)),
    ...prefixed('erasing (widens)', figures(typed.length)),
    // Each key's next frame: which keys are the slow ones.
    ...Object.fromEntries(keys.map((key, i) => [`key ${i + 1} (${key === 'BackSpace' ? 'erase' : `"${key}"`}) → next frame`, firsts[i]])),
  };
}

async function screens(kind) {
  const figures = {};
  // Visitor: the catalogue, then typing into its search.
  let s = await session(kind);
  try {
    await s.waitForPage();
    await sleep(1500);
    for (const [name, ms] of Object.entries(await clickAndWatch(s.driver, VISITOR, await s.box()))) {
      figures[`visitor click → catalogue: ${name}`] = ms;
    }
    Object.assign(figures, await typeAndWatch(await s.driver.findElement(By.css(SEARCH)), TYPED, `${kind}: the search`));
  } finally {
    await s.close();
  }
  // Signed in as the director: the dashboard, then the screen switches. A failure here
  // keeps the catalogue's figures. Chromium has no bridge, so it cannot sign in.
  if (kind === 'chromium') return figures;
  s = await session(kind);
  try {
    const workspace = await signInAsDirector(s);
    figures['PSS at the dashboard (MiB)'] = pssMiB(s.pids());
    const switches = [];
    for (const label of SWITCHES) switches.push(await clickAndWatch(s.driver, navLink(label), workspace));
    const of = (name) => switches.map((f) => f[name]).filter((v) => v !== undefined);
    for (const name of ['new screen first pixels', 'settled']) {
      figures[`screen switch: ${name} (mean)`] = mean(of(name));
      figures[`screen switch: ${name} (max)`] = Math.max(...of(name));
    }
    for (const name of Object.keys(switches[0]).filter((n) => n !== 'grab')) {
      if (of(name).length) figures[`screen switch: ${name} (median of ${of(name).length})`] = median(of(name));
    }
    figures['grab interval (median)'] = median(of('grab'));
  } catch (failure) {
    console.error(`${kind}: no dashboard or screen-switch figures: ${failure.message}`);
  } finally {
    await s.close();
  }
  return figures;
}


// What a frame of the catalogue may spend its time on, each switched off by a sheet laid
// over the page's own. PAINT_STYLES=name,name picks some.
const STYLE_VARIANTS = {
  as_built: '',
  no_shadows: '*, *::before, *::after { box-shadow: none !important; text-shadow: none !important; }',
  no_radius: '*, *::before, *::after { border-radius: 0 !important; }',
  no_gradients: '*, *::before, *::after { background-image: none !important; }',
  no_filters: '*, *::before, *::after { filter: none !important; }',
  no_header_picture: '.page-header-hero { display: none !important; }',
  no_blend: '.page-header-hero { mix-blend-mode: normal !important; }',
  no_smoke: '.sidebar-smoke { display: none !important; }',
  no_badges: '.specialty-badge img { visibility: hidden !important; }',
  no_borders: '.specialty-card { border-color: transparent !important; }',
  all_visible: '.long-list > * { content-visibility: visible !important; }',
  system_fonts: '*, *::before, *::after { font-family: sans-serif !important; }',
  cards_24: '.long-list > :nth-child(n+25) { display: none !important; }',
  no_cards: '.long-list > * { display: none !important; }',
  no_sidebar: '.sidebar { visibility: hidden !important; }',
  shell_flat: '.shell { background: var(--bg) !important; }',
  shell_glows_only: `.shell { background: radial-gradient(circle at 85% 0%, rgba(128, 86, 239, 0.14), transparent 40%),
    radial-gradient(circle at 30% 100%, rgba(47, 110, 245, 0.1), transparent 45%), var(--bg) !important; }`,
  soft_shadows: ':root { --shadow: none !important; } .nav-link.active { box-shadow: none !important; }',
  icons_no_blur: '.module-icon::before { filter: none !important; } .module-icon-main { filter: none !important; }',
  header_flat: '.page-header { background: #141a3d !important; }',
  // The cards' badges, each a 576 × 480 picture drawn at 72 × 60.
  badges_display_none: '.specialty-badge img { display: none !important; }',
  badges_sync_decode: { attributes: { decoding: 'sync' } },
  badges_eager: { attributes: { loading: 'eager' } },
  badges_small: { smallBadges: true },
  badges_nearest: '.specialty-badge img { image-rendering: pixelated !important; }',
  cards_contained: '.specialty-card { contain: layout paint style !important; }',
  cards_square: '.specialty-card { border-radius: 0 !important; }',
  cards_plain: '.specialty-card { border-radius: 0 !important; border-color: transparent !important; transition: none !important; }',
  cards_no_text: '.specialty-card-text { visibility: hidden !important; }',
  // Containment of what a letter's frame may have to lay out and repaint beside the field.
  search_contained: '.specialties-search { contain: strict !important; }',
  // The area's first letter raised by the style sheet: each card gets a first-letter box.
  no_first_letter: { dropRules: 'first-letter' },
  static_no_first_letter: { floor: 'static', dropRules: 'first-letter' },
  // The page as built without the benchmark's own listeners and observers in it (so no
  // in-page figures): what they cost each engine's keystroke.
  uninstrumented: { bare: true },
  header_contained: '.page-header { contain: layout paint !important; }',
  grid_contained: '.specialties-grid { contain: layout paint !important; }',
  list_contained: '.specialties-list { contain: layout paint !important; }',
  sidebar_static: '.sidebar { position: static !important; }',
  // The engine's floor, in the same window: the page replaced by a bare text field, or
  // by a copy of the catalogue with all its cards and a plain script that hides the
  // cards the search leaves out (no React).
  field_only: { floor: 'field' },
  static_cards: { floor: 'static' },
  // The same with only a window's worth of the matching cards in the document.
  static_windowed: { floor: 'windowed' },
  // The same with the cards hidden only once the letter's own frame is drawn.
  static_split: { floor: 'split' },
  // The page's own live document, hidden by the plain script instead of the page's.
  live_script: { floor: 'live' },
  live_split: { floor: 'live_split' },
  live_split_attrs: { floor: 'live_split_attrs' },
};
const chosenStyles = process.env.PAINT_STYLES ? process.env.PAINT_STYLES.split(',') : Object.keys(STYLE_VARIANTS);
// Chromium runs only these (fewer, so that a round stays short); --no-chromium none.
const chromiumStyles = withChromium
  ? (process.env.PAINT_CHROMIUM_STYLES ?? 'as_built,no_badges,badges_small').split(',').filter((n) => chosenStyles.includes(n))
  : [];

// Badge pictures made 144 × 120 (twice the drawn size) by the benchmark, served on
// loopback beside the page: what a small picture would give, for measuring only.
const SMALL_BADGES = 'small/';
function smallBadgeFiles() {
  const from = path.join(buildDir, 'generated-assets', 'images');
  const made = spawnSync('/usr/bin/python3', ['-c', `
import base64, io, json, os, sys
from PIL import Image
out = {}
for name in sorted(os.listdir(sys.argv[1])):
    if not name.endswith('.png'):
        continue
    im = Image.open(os.path.join(sys.argv[1], name)).convert('RGBA')
    im.thumbnail((144, 120), Image.LANCZOS)
    buf = io.BytesIO()
    im.save(buf, 'PNG', optimize=True)
    out[name] = base64.b64encode(buf.getvalue()).decode()
json.dump(out, sys.stdout)
`, from], { maxBuffer: 1 << 28, encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`could not make the small badges: ${made.stderr}`);
  return Object.fromEntries(Object.entries(JSON.parse(made.stdout)).map(([name, b64]) => [`${SMALL_BADGES}images/${name}`, Buffer.from(b64, 'base64')]));
}

// Set in the page before the click: the variant's sheet, attributes forced on the badge
// pictures and their addresses moved to the small copies.
const PAGE_VARIANT = `
  const [css, attributes, smallBase, dropRules] = arguments;
  // Rules whose selector matches dropRules are taken out of the page's own sheets.
  const drop = (rules, owner) => {
    for (let i = rules.length - 1; i >= 0; i--) {
      if (rules[i].cssRules) drop(rules[i].cssRules, rules[i]);
      else if (rules[i].selectorText?.match(dropRules)) owner.deleteRule(i);
    }
  };
  const dropAll = () => { for (const s of document.styleSheets) drop(s.cssRules, s); };
  if (dropRules) {
    dropAll();
    // A screen's own sheet arrives with its code, after the click.
    document.addEventListener('load', (event) => { if (event.target.localName === 'link') dropAll(); }, true);
  }
  const sheet = document.createElement('style');
  sheet.textContent = css;
  document.head.append(sheet);
  const set = Element.prototype.setAttribute;
  // Each new badge picture, changed before the rendering step that would start its load
  // (a lazy picture's load waits for it).
  new MutationObserver((records) => {
    for (const r of records) for (const n of r.addedNodes) {
      for (const img of n.querySelectorAll ? n.querySelectorAll('.specialty-badge img') : []) {
        const src = img.getAttribute('src') ?? '';
        if (smallBase && src.startsWith('/images/')) set.call(img, 'src', smallBase + src.slice(1));
        for (const [k, v] of Object.entries(attributes)) if (img.getAttribute(k) !== v) set.call(img, k, v);
      }
    }
  }).observe(document.body, { subtree: true, childList: true });
  // Each keystroke as the page saw it, dated with the watcher's clock: the key, the
  // first frame after it (its animation frame callbacks, and the task queued from there,
  // which runs once that frame is drawn), the list's change in the document (cards added,
  // removed, hidden or shown) and the same two points of the frame after that change.
  window.__keys = [];
  const drawn = (set) => requestAnimationFrame(() => { set('rAF'); setTimeout(() => set('drawn'), 0); });
  // A key that changes nothing in the list leaves no change to a later key's watcher.
  let watching;
  addEventListener('keydown', () => {
    watching?.disconnect();
    const k = { key: Date.now(), dom: 0, frame: 0, frameDrawn: 0, next: 0, nextDrawn: 0 };
    window.__keys.push(k);
    drawn((at) => { k[at === 'rAF' ? 'next' : 'nextDrawn'] = Date.now(); });
    const list = watching = new MutationObserver(() => {
      list.disconnect();
      k.dom = Date.now();
      drawn((at) => { k[at === 'rAF' ? 'frame' : 'frameDrawn'] = Date.now(); });
    });
    list.observe(document.querySelector('.long-list') ?? document.body,
      { childList: true, subtree: true, attributes: true, attributeFilter: ['hidden'] });
  }, true);`;
// How many of the badges in the document are loaded, and at what size.
const BADGE_SIZES = `
  const sizes = {};
  for (const img of document.querySelectorAll('.specialty-badge img')) {
    if (!img.complete || !img.naturalWidth) continue;
    const key = img.naturalWidth + 'x' + img.naturalHeight;
    sizes[key] = (sizes[key] ?? 0) + 1;
  }
  return JSON.stringify(sizes);`;

/**
 * The visitor's catalogue click and its search, once per style variant, in one window
 * per program and round (this quarvo, and the one of QUARVO_BIN_BEFORE when given).
 */
async function styleFigures() {
  const programs = ['quarvo', ...(quarvoBefore ? ['before'] : []), ...(chromiumStyles.length ? ['chromium'] : [])];
  const stylesOf = (program) => (program === 'chromium' ? chromiumStyles : chosenStyles);
  const rows = programs.flatMap((program) => stylesOf(program).map((name) => ({ program, name })));
  const label = ({ program, name }) => (programs.length > 1 ? `${program} ${name}` : name);
  const figures = Object.fromEntries(rows.map((row) => [label(row), []]));
  const small = chosenStyles.some((name) => STYLE_VARIANTS[name]?.smallBadges) ? await servePages(smallBadgeFiles()) : null;
  try {
    for (let r = 0; r < rounds; r++) {
      console.error(`round ${r + 1} of ${rounds}`);
      // Every other round in the opposite order: the program that goes first after
      // another one's window closes is not always the same.
      for (const program of r % 2 ? [...programs].reverse() : programs) {
        await styleRound(program, stylesOf(program), figures, (name) => label({ program, name }), small);
      }
      printStyleFigures(figures, r + 1);
    }
  } finally {
    small?.close();
  }
}

async function styleRound(program, styles, figures, label, small) {
  const s = await session(program);
  try {
    await s.waitForPage();
    for (const name of styles) {
      const variant = typeof STYLE_VARIANTS[name] === 'string' ? { css: STYLE_VARIANTS[name] } : STYLE_VARIANTS[name];
      await s.driver.navigate().refresh();
      await s.waitForPage();
      await sleep(1500);
      if (!variant.bare) await s.driver.executeScript(PAGE_VARIANT, variant.css ?? '', variant.attributes ?? {},
        variant.smallBadges ? `${small.url}${SMALL_BADGES}` : '', variant.dropRules ?? '');
      const click = variant.floor ? {} : await clickAndWatch(s.driver, VISITOR, await s.box());
      const search = variant.floor ? await floorPage(s, variant.floor) : await s.driver.findElement(By.css(SEARCH));
      await search.click();
      await sleep(500);
      // The search typed, then erased key by key: the list narrows, then widens again.
      const keys = [];
      for (const ch of [...TYPED, ...Array(TYPED.length).fill('BackSpace')]) {
        await sleep(400);
        await ask(`key ${ch}`);
        keys.push(await askMs('first 5000'));
        await askMs('settle 400 5000');
      }
      const left = await search.getAttribute('value');
      if (left !== '') throw new Error(`${program}: the search holds "${left}" after erasing it: keys went elsewhere`);
      const badges = JSON.parse(await s.driver.executeScript(BADGE_SIZES));
      const inPage = JSON.parse(await s.driver.executeScript('return JSON.stringify(window.__keys ?? [])'));
      const since = (list, at) => mean(list.filter((k) => k[at]).map((k) => k[at] - k.key));
      const typed = inPage.slice(0, TYPED.length);
      const erased = inPage.slice(TYPED.length);
      figures[label(name)].push({
        first: click['new screen first pixels'],
        frame: click['in page: its first frame'],
        key: mean(keys.slice(0, TYPED.length)),
        keyMax: Math.max(...keys.slice(0, TYPED.length)),
        keyDom: since(typed, 'dom'),
        keyFrame: since(typed, 'frame'),
        keyFrameDrawn: since(typed, 'frameDrawn'),
        keyNext: since(typed, 'next'),
        keyNextDrawn: since(typed, 'nextDrawn'),
        erase: mean(keys.slice(TYPED.length)),
        eraseMax: Math.max(...keys.slice(TYPED.length)),
        eraseDom: since(erased, 'dom'),
        eraseFrameDrawn: since(erased, 'frameDrawn'),
        badges,
      });
    }
  } finally {
    await s.close();
  }
}

// A text field alone on an unstyled page, its letters large enough for the watcher to
// see one (a letter of the catalogue's field changes fewer pixels than it counts).
const FIELD_ONLY = `
  for (const sheet of document.querySelectorAll('link[rel="stylesheet"], style')) sheet.remove();
  const field = document.createElement('input');
  field.type = 'search';
  field.setAttribute('aria-label', 'Buscar');
  field.style.cssText = 'margin: 40px; width: 900px; font: 64px monospace';
  document.body.replaceChildren(field);
  return field;`;
// The catalogue's document as React left it with every card in it, copied without its
// listeners, and a search that sets `hidden` on the cards whose name, area and sigla
// do not hold the text, as the page's own search matches them.
const STATIC_CARDS = `
  const [selector, windowed, split, live, attrs] = arguments;
  const root = document.getElementById('root');
  // live: the page's own document, its script kept away from the search's events.
  const copy = live ? root : root.cloneNode(true);
  if (!live) root.replaceWith(copy);
  const cards = [...copy.querySelectorAll('.long-list > *')].map((card) => {
    const small = card.querySelector('small');
    const area = small?.firstChild?.textContent.replace(/ · $/, '') ?? '';
    const parts = [card.querySelector('strong')?.textContent, area, card.querySelector('.specialty-card-code')?.textContent];
    return { card, text: parts.join(' ').toLowerCase() };
  });
  const field = copy.querySelector(selector);
  if (windowed) {
    // Only the first matching cards are in the document; the grid keeps the height of all.
    const grid = copy.querySelector('.long-list');
    const columns = Math.max(1, Math.floor((grid.clientWidth + 12) / 272));
    const show = (needle) => {
      const matches = cards.filter(({ text }) => text.includes(needle));
      grid.style.minHeight = Math.ceil(matches.length / columns) * 94 + 'px';
      grid.style.alignContent = 'start';
      grid.replaceChildren(...matches.slice(0, windowed).map(({ card }) => card));
    };
    show('');
    field.addEventListener('input', () => show(field.value.toLowerCase()));
    return field;
  }
  const narrow = () => {
    const needle = field.value.toLowerCase();
    for (const { card, text } of cards) {
      const hide = !text.includes(needle);
      if (card.hidden !== hide) card.hidden = hide;
    }
  };
  // split: the letter drawn in a frame of its own, the cards hidden once it is drawn.
  // attrs: the field's attributes set again on each key and again with the list, as the
  // page's own renders of the field do.
  const again = () => { field.setAttribute('type', 'search'); field.removeAttribute('name'); field.setAttribute('value', field.value); };
  const hide = attrs ? () => { again(); narrow(); } : narrow;
  const listener = split ? () => { if (attrs) again(); requestAnimationFrame(() => setTimeout(hide, 0)); } : hide;
  if (live) {
    for (const type of ['input', 'change']) {
      window.addEventListener(type, (event) => {
        if (event.target !== field) return;
        event.stopImmediatePropagation();
        if (type === 'input') listener();
      }, true);
    }
  } else field.addEventListener('input', listener);
  return field;`;

/** The floor variant's page in the session's window; gives its search field. */
async function floorPage(s, kind) {
  if (kind === 'field') return s.driver.executeScript(FIELD_ONLY);
  const button = await waitFor(async () => (await s.driver.findElements(By.xpath(VISITOR)))[0], { timeout: 20000, what: VISITOR });
  await button.click();
  // Every card is in the document once their count holds still (they join after the first frame).
  const cards = () => s.driver.executeScript('return document.querySelectorAll(".specialty-card").length');
  let count = 0;
  await waitFor(async () => { const before = count; await sleep(500); count = await cards(); return count > 0 && count === before; },
    { timeout: 20000, what: 'every card' });
  await sleep(1000);
  return s.driver.executeScript(STATIC_CARDS, SEARCH, kind === 'windowed' ? 48 : 0, kind.includes('split'), kind.startsWith('live'), kind.endsWith('attrs'));
}

// Printed after every round, so that a run cut short keeps what it measured.
function printStyleFigures(figures, done) {
  console.log(`visitor click → catalogue, ms (medians of ${done}; first pixels / in page: first frame / keystroke → next frame, mean and max of ${TYPED.length}; in page, mean: keystroke → list changed / its frame / that frame drawn / the first frame after the keystroke / that frame drawn; erasing the search key by key: keystroke → next frame, mean and max / in page: list changed / its frame drawn):`);
  for (const [name, list] of Object.entries(figures)) {
    const of = (key) => median(list.map((f) => f[key]).filter((v) => v !== undefined)) ?? NaN;
    const sizes = Object.entries(list.at(-1).badges).map(([size, n]) => `${n}×${size}`).join(' ');
    const cells = (keys) => keys.map((key) => of(key).toFixed(0).padStart(6)).join(' ');
    console.log(`  ${name.padEnd(36)} ${cells(['first', 'frame', 'key', 'keyMax', 'keyDom', 'keyFrame', 'keyFrameDrawn', 'keyNext', 'keyNextDrawn'])}   badges loaded: ${sizes || 'none'}`);
    console.log(`  ${''.padEnd(36)} erasing it: ${cells(['erase', 'eraseMax', 'eraseDom', 'eraseFrameDrawn'])}`);
    if (process.env.PAINT_VERBOSE) console.error(name, JSON.stringify(list.map((f) => [f.first, f.key].map(Math.round))));
  }
}

// The director's screens whose lists grow with the club, on demo clubs seeded
// PAINT_DEMO_SIZES times larger: [figure, what is clicked, what it brings into the
// document, and what else to report]. Steps without a figure only lead to the next one.
// "Meu clube" also dates its frame (the screen before its lists) and every step of the
// page on the way to its panels (requests, the page's own marks).
const LIST_SIZES = (process.env.PAINT_DEMO_SIZES ?? '100,1').split(',').map(Number);
const clubButton = (label) => `//button[contains(@class,"club-")][.//strong[${is(label)}]]`;
const BACK = '//button[normalize-space()="Voltar"]';
const MEMBERS_SEARCH = 'input[aria-label="Buscar membros"]';
// Narrows the big club's members key by key (matrícula and name), to a handful.
const MEMBERS_TYPED = '55.1';
const LIST_STEPS = [
  ['Meu clube: unit panels', navLink('Meu clube'), '.club-units', { early: '.club-screen', detail: true }],
  [null, clubButton('Administração'), '.club-launchers'],
  ['Gerenciar membros', clubButton('Gerenciar'), MEMBERS_SEARCH],
  ['members search', null, null],
  [null, BACK, '.club-launchers'],
  ['Unidades', clubButton('Unidades'), '.club-unit-card'],
  [null, BACK, '.club-launchers'],
  ['Zezozuvorod', clubButton('Zezozuvorod'), '.club-points-card'],
  ['Ranking', navLink('Ranking'), '.page'],
  ['Tesouraria', navLink('Tesouraria'), '.page'],
  ['Notificações', navLink('Notificações'), '.page'],
];
const LIST_FIGURES = ['new screen first pixels', 'settled', 'in page: last request answered', 'in page: its first frame'];

// The members' answer (GET /usuarios/clube, ~600 KB at 100×) through the host's bridge,
// asked by a script in the page with the page idle, and started together with a screen
// switch (the web process committing and painting a screen meanwhile), alternately: does
// a busy page hold the answer back? Times in the page: its head, and its body parsed.
const BRIDGED_MEMBERS = `
  const [nav] = arguments;
  window.__bridged = null;
  const description = { id: 'bench-' + Math.random().toString(36).slice(2), method: 'GET',
    url: 'http://127.0.0.1:${API_PORT}/usuarios/clube',
    headers: [['Authorization', 'Bearer ' + localStorage.getItem('quarvo.desktop.token')]] };
  const started = performance.now();
  if (nav) nav.click();
  fetch('/__bridge', { method: 'POST', cache: 'no-store', headers: { 'X-Quarvo-Bridge': encodeURIComponent(JSON.stringify(description)) } })
    .then(async (answer) => {
      const head = performance.now() - started;
      JSON.parse(await answer.text());
      window.__bridged = [head, performance.now() - started];
    }, () => { window.__bridged = [-1, -1]; });`;

async function bridgedMembers(driver) {
  const ways = { 'page idle': [], 'with a screen switch': [] };
  for (let i = 0; i < 4; i++) {
    for (const nav of [null, navLink(i % 2 ? 'Notificações' : 'Tesouraria')]) {
      await driver.executeScript(BRIDGED_MEMBERS, nav ? await driver.findElement(By.xpath(nav)) : null);
      const times = await waitFor(() => driver.executeScript('return window.__bridged'), { timeout: 20000, interval: 20, what: 'the bridged members' });
      if (times[0] < 0) throw new Error('the bridged members read failed');
      ways[nav ? 'with a screen switch' : 'page idle'].push(times);
      await sleep(1200);
    }
  }
  const figures = {};
  for (const [way, list] of Object.entries(ways)) {
    figures[`members' answer through the bridge, ${way}: head`] = median(list.map((t) => t[0]));
    figures[`members' answer through the bridge, ${way}: parsed`] = median(list.map((t) => t[1]));
  }
  return figures;
}

async function listWalk(kind) {
  const figures = {};
  const s = await session(kind);
  try {
    const workspace = await signInAsDirector(s);
    for (const [name, xpath, shows, more = {}] of LIST_STEPS) {
      if (!xpath) {
        const typed = await typeAndWatch(await s.driver.findElement(By.css(MEMBERS_SEARCH)), MEMBERS_TYPED, `${kind}: ${name}`, { erase: true });
        for (const [figure, ms] of Object.entries(typed)) figures[`${name}: ${figure}`] = ms;
        continue;
      }
      const seen = await clickAndWatch(s.driver, xpath, workspace, shows, more.early);
      const reported = more.detail ? Object.keys(seen).filter((f) => f !== 'grab' && f !== 'first') : LIST_FIGURES;
      if (name) for (const figure of reported) figures[`${name}: ${figure}`] = seen[figure];
    }
    // Measured last, on the notifications' screen; a failure costs these figures only.
    await bridgedMembers(s.driver).then(
      (more) => Object.assign(figures, more),
      (failure) => console.error(`${kind}: no bridge figures: ${failure.message}`),
    );
  } finally {
    await s.close();
  }
  return figures;
}

/** Each size's club on its own server; the programs interleaved, every other round reversed. */
async function listFigures() {
  const kinds = ['quarvo', ...(quarvoBefore ? ['before'] : [])];
  for (const size of LIST_SIZES) {
    const server = await startServer({ demo: true, demoSize: size });
    const walks = Object.fromEntries(kinds.map((k) => [k, []]));
    const loads = [];
    try {
      // One walk, not counted: the server's and the page's caches exist from then on.
      await listWalk('quarvo');
      for (let r = 0; r < rounds; r++) {
        loads.push(os.loadavg()[0].toFixed(2));
        console.error(`${size}× club, round ${r + 1} of ${rounds} (load average ${loads.at(-1)})`);
        for (const kind of r % 2 ? [...kinds].reverse() : kinds) {
          try {
            walks[kind].push(await listWalk(kind));
          } catch (failure) {
            console.error(`${kind}: the walk failed: ${failure.message}`);
          }
        }
      }
    } finally {
      await server.stop();
    }
    console.log(`${size}× demo club, at the X level, ms (medians of ${rounds}; ${kinds.join(' / ')}; load average per round ${loads.join(', ')}):`);
    const shown = (v) => (v === undefined || Number.isNaN(v) ? 'n/a' : v.toFixed(0)).padStart(6);
    for (const figure of Object.keys(Object.assign({}, ...kinds.flatMap((k) => walks[k])))) {
      const values = kinds.map((k) => {
        const list = walks[k].map((f) => f[figure]).filter((v) => v !== undefined);
        return list.length ? median(list) : undefined;
      });
      const ratio = values.length > 1 && values[0] !== undefined && values[1] ? `(${(values[0] / values[1]).toFixed(2)}x)` : '';
      console.log(`  ${figure.padEnd(62)} ${values.map(shown).join(' / ')}   ${ratio}`);
    }
  }
  console.log('  goals: opening a screen <= 250 ms to first pixels, a keystroke no slower than the catalogue\'s');
}

const server = listRounds ? null : await startServer({ demo: true });
try {
  if (listRounds) {
    await listFigures();
  } else if (styleRounds) {
    await styleFigures();
  } else {
    const kinds = ['quarvo', ...(quarvoBefore ? ['before'] : []), ...(withChromium ? ['chromium'] : [])];
    const launches = Object.fromEntries(
      Object.entries(launchKinds).filter(([name]) => !onlyScreens && (withChromium || !name.startsWith('Chromium'))),
    );
    // One launch of each, not counted: caches and profiles exist from then on.
    for (const kind of Object.values(launches)) await startUp(kind);
    const start = Object.fromEntries(Object.keys(launches).map((k) => [k, { ms: [], pss: [] }]));
    const screen = Object.fromEntries(kinds.map((k) => [k, []]));
    for (let r = 0; r < rounds; r++) {
      console.error(`round ${r + 1} of ${rounds}`);
      for (const [name, kind] of Object.entries(launches)) {
        const { ms, pss } = await startUp(kind);
        start[name].ms.push(ms);
        start[name].pss.push(pss);
      }
      // A screen walk that fails costs its own figures, not the start-up ones.
      for (const kind of kinds) {
        try {
          screen[kind].push(await screens(kind));
        } catch (failure) {
          console.error(`${kind}: the screen figures failed: ${failure.message}`);
        }
      }
    }
    if (!onlyScreens) {
      const reference = start['Chromium app mode'] ?? Object.values(start)[0];
      const refStart = median(reference.ms);
      const refPss = median(reference.pss);
      console.log(`launch → first screen's pixels settled, and PSS of all processes there (medians of ${rounds}):`);
      for (const [name, { ms, pss }] of Object.entries(start)) {
        const m = median(ms);
        const p = median(pss);
        console.log(`  ${name.padEnd(42)} ${m.toFixed(0).padStart(6)} ms (${(m / refStart).toFixed(2)}x)   ${p.toFixed(0).padStart(4)} MiB (${(p / refPss).toFixed(2)}x)`);
      }
      console.log('  goals: start-up <= 0.6x Chromium, PSS <= 0.6x Chromium');
    }
    console.log(`screens, at the X level, ms (medians of ${rounds}; ${kinds.join(' / ')}):`);
    const shown = (v) => (v === undefined || Number.isNaN(v) ? 'n/a' : v.toFixed(0)).padStart(6);
    for (const figure of Object.keys(Object.assign({}, ...kinds.flatMap((k) => screen[k])))) {
      const of = (list) => {
        const values = list.map((f) => f[figure]).filter((v) => v !== undefined);
        return values.length ? median(values) : undefined;
      };
      const values = kinds.map((k) => of(screen[k]));
      const c = withChromium ? values.at(-1) : undefined;
      const ratio = values[0] !== undefined && c !== undefined ? `(${(values[0] / c).toFixed(2)}x)` : '';
      console.log(`  ${figure.padEnd(62)} ${values.map(shown).join(' / ')}   ${ratio}`);
    }
    console.log('  goals: every screen switch and the catalogue <= 250 ms, keystroke to frame <= Chromium');
    console.log('  clicks are dispatched in the page and dated there; "in page" times are what the page recorded');
  }
} finally {
  watcher.stdin.end('quit\n');
  await server?.stop();
  await x.stop();
  pageServer.close();
}
