// Pixels on the screen, side by side with Chromium (a benchmark, not a test: it prints).
//   cd e2e && flock /tmp/quarvo-e2e.lock node ../bench/paint.mjs [rounds=3]
// Every time is taken at the X level by bench/xwatch.py: from the moment of the action
// (a launch, a click, a key typed through XTest) to the last visible change before the
// screen stays still, or to the first visible change for a keystroke. Chromium shows the
// same built page in app mode, served on loopback, with the same stand-in back-end
// (web security off, as it has no bridge). The runs are interleaved, so the ratios hold
// even on a busy machine where the absolute times do not.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import { setTimeout as sleep } from 'node:timers/promises';
import { createRequire } from 'node:module';
import {
  buildDir,
  By,
  freePort,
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

// The WebDriver client is installed in e2e/, not beside this file.
const fromE2e = createRequire(path.join(repoRoot, 'e2e', 'package.json'));
const { Builder } = await import(fromE2e.resolve('selenium-webdriver'));
const { default: chrome } = await import(fromE2e.resolve('selenium-webdriver/chrome.js'));

const rounds = Number(process.argv[2] ?? 3);
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const CHROMEDRIVER = process.env.CHROMEDRIVER ?? '/usr/bin/chromedriver';
const VISITOR = '//button[normalize-space()="Explorar especialidades offline"]';
const SEARCH = 'input[placeholder="Buscar por nome, área ou sigla…"]';
const TYPED = 'saude';
const SWITCHES = ['Tarefas', 'Frequência', 'Eventos', 'Tesouraria', 'Especialidades'];
// The comparison browser and the screen watcher's imaging library are Debian packages
// the benchmark installs for itself; the product needs none of them.
const BENCH_PACKAGES = ['chromium', 'chromium-driver', 'python3-pil', 'libxtst6'];
const missing = BENCH_PACKAGES.filter((name) => spawnSync('dpkg', ['-s', name], { stdio: 'ignore' }).status !== 0);
if (missing.length > 0) {
  console.error(`installing ${missing.join(', ')} (Debian packages, for this benchmark only)`);
  const env = { ...process.env, DEBIAN_FRONTEND: 'noninteractive' };
  if (spawnSync('apt-get', ['install', '-y', '-qq', ...missing], { stdio: 'inherit', env }).status !== 0) {
    throw new Error(`could not install ${missing.join(', ')}: apt-get install ${missing.join(' ')}`);
  }
}
for (const file of [CHROMIUM, CHROMEDRIVER]) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing`);
}

// ---- the built page on loopback, for Chromium ----
const roots = [path.join(buildDir, 'ui-dist'), path.join(repoRoot, 'assets'), path.join(buildDir, 'generated-assets')];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.woff2': 'font/woff2', '.ttf': 'font/ttf' };
const pageServer = http.createServer((req, res) => {
  const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  for (const root of roots) {
    const file = path.resolve(root, rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
    res.setHeader('Content-Type', types[path.extname(file)] ?? 'application/octet-stream');
    return fs.createReadStream(file).pipe(res);
  }
  res.statusCode = 404;
  res.end();
});
const pagePort = await freePort();
await new Promise((resolve) => pageServer.listen(pagePort, '127.0.0.1', resolve));
const pageUrl = `http://127.0.0.1:${pagePort}/`;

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

// ---- memory ----
function processes() {
  const list = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
      list.push({ pid: Number(entry), ppid: Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]), cmdline });
    } catch {
      /* ended meanwhile */
    }
  }
  return list;
}
function tree(pid, list = processes()) {
  return [pid, ...list.filter((p) => p.ppid === pid).flatMap((p) => tree(p.pid, list))];
}
function pssMiB(pids) {
  let kib = 0;
  for (const pid of pids) {
    try {
      kib += Number(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m)?.[1] ?? 0);
    } catch {
      /* ended meanwhile */
    }
  }
  return kib / 1024;
}
function chromiumBrowser(userDir) {
  const list = processes();
  const browser = list.find(
    (p) => p.cmdline.some((a) => a === `--user-data-dir=${userDir}`) && !p.cmdline.some((a) => a.startsWith('--type=')),
  );
  return browser ? tree(browser.pid, list) : [];
}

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

/** Launch to the last change of the first screen, and the memory of the whole program there. */
async function startUp(kind) {
  const launch = kind.launch();
  const pid = Number(await ask(`spawn ${JSON.stringify(launch)}`));
  const ms = await askMs('settle 1500 60000');
  await sleep(500);
  const pss = pssMiB(kind.pids(pid));
  await stopGroup(pid);
  return { ms, pss };
}

const quarvoProfiles = { auto: makeProfile(), on: makeProfile() };
const chromiumDir = tempDir('quarvo-chromium-');
const launchKinds = {
  'quarvo (automatic: acceleration off here)': {
    launch: () => ({ argv: [quarvoBin], env: quarvoEnv(quarvoProfiles.auto) }),
    pids: (pid) => tree(pid),
  },
  'quarvo, acceleration forced on': {
    launch: () => ({ argv: [quarvoBin], env: quarvoEnv(quarvoProfiles.on, { QUARVO_HARDWARE_ACCELERATION: 'on' }) }),
    pids: (pid) => tree(pid),
  },
  'Chromium app mode': {
    launch: () => ({ argv: [CHROMIUM, ...chromiumArgs(chromiumDir)], env: {} }),
    pids: () => chromiumBrowser(chromiumDir),
  },
};

/** A signed-in session through WebDriver, for the screen figures. */
async function session(kind) {
  if (kind === 'quarvo') {
    const app = await launchApp({ display: x.display });
    return { driver: app.driver, waitForPage: () => app.waitForPage(), pids: () => tree(app.pid()), close: () => app.close() };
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
    close: () => driver.quit(),
  };
}

/** A click through WebDriver, timed from just before it to the screen's last change. */
async function clickAndSettle(driver, xpath) {
  const el = await waitFor(async () => (await driver.findElements(By.xpath(xpath)))[0], { timeout: 20000, what: xpath });
  await sleep(300);
  await ask('mark');
  await el.click();
  return askMs('settle 700 20000');
}

async function screens(kind) {
  const figures = {};
  // Visitor: the catalogue, then typing into its search.
  let s = await session(kind);
  try {
    await s.waitForPage();
    await sleep(1500);
    figures['visitor click → 493-card catalogue'] = await clickAndSettle(s.driver, VISITOR);
    const search = await s.driver.findElement(By.css(SEARCH));
    await search.click();
    await sleep(500);
    const firsts = [];
    const lasts = [];
    for (const ch of TYPED) {
      await sleep(400);
      await ask(`key ${ch}`);
      firsts.push(await askMs('first 5000'));
      lasts.push(await askMs('settle 400 5000'));
    }
    const typed = await search.getAttribute('value');
    if (typed !== TYPED) throw new Error(`${kind}: the search holds "${typed}", not "${TYPED}": keys went elsewhere`);
    figures['keystroke → next frame (mean)'] = firsts.reduce((a, b) => a + b, 0) / firsts.length;
    figures['keystroke → next frame (max)'] = Math.max(...firsts);
    figures['keystroke → list settled (mean)'] = lasts.reduce((a, b) => a + b, 0) / lasts.length;
  } finally {
    await s.close();
  }
  // Signed in as the director: the dashboard, then the screen switches. A failure here
  // keeps the catalogue's figures.
  s = await session(kind);
  try {
    await submitSignIn({ driver: s.driver, waitForPage: s.waitForPage }, DIRETOR);
    await waitFor(async () => (await s.driver.findElements(By.css('.sidebar-member strong'))).length > 0, {
      timeout: 30000,
      what: 'the signed-in frame',
    }).catch(async (failure) => {
      const text = await s.driver.executeScript('return document.body.innerText').catch(() => '?');
      throw new Error(`${failure.message}; the page shows: ${String(text).slice(0, 300).replace(/\s+/g, ' ')}`);
    });
    await sleep(2000);
    figures['PSS at the dashboard (MiB)'] = pssMiB(s.pids());
    await s.driver.executeScript(
      `document.querySelectorAll('.nav-group-button[aria-expanded="false"]').forEach((b) => b.click());`,
    );
    const switches = [];
    for (const label of SWITCHES) {
      switches.push(await clickAndSettle(s.driver, `//button[contains(@class,"nav-link")][${is(label)}]`));
    }
    figures['screen switch (mean)'] = switches.reduce((a, b) => a + b, 0) / switches.length;
    figures['screen switch (max)'] = Math.max(...switches);
  } catch (failure) {
    console.error(`${kind}: no dashboard or screen-switch figures: ${failure.message}`);
  } finally {
    await s.close();
  }
  return figures;
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const server = await startServer({ demo: true });
try {
  // One launch of each, not counted: caches and profiles exist from then on.
  for (const kind of Object.values(launchKinds)) await startUp(kind);
  const start = Object.fromEntries(Object.keys(launchKinds).map((k) => [k, { ms: [], pss: [] }]));
  const screen = { quarvo: [], chromium: [] };
  for (let r = 0; r < rounds; r++) {
    console.error(`round ${r + 1} of ${rounds}`);
    for (const [name, kind] of Object.entries(launchKinds)) {
      const { ms, pss } = await startUp(kind);
      start[name].ms.push(ms);
      start[name].pss.push(pss);
    }
    // A screen walk that fails costs its own figures, not the start-up ones.
    for (const kind of ['quarvo', 'chromium']) {
      try {
        screen[kind].push(await screens(kind));
      } catch (failure) {
        console.error(`${kind}: the screen figures failed: ${failure.message}`);
      }
    }
  }
  const chromiumStart = median(start['Chromium app mode'].ms);
  const chromiumPss = median(start['Chromium app mode'].pss);
  console.log(`launch → first screen's pixels settled, and PSS of all processes there (medians of ${rounds}):`);
  for (const [name, { ms, pss }] of Object.entries(start)) {
    const m = median(ms);
    const p = median(pss);
    console.log(`  ${name.padEnd(42)} ${m.toFixed(0).padStart(6)} ms (${(m / chromiumStart).toFixed(2)}x)   ${p.toFixed(0).padStart(4)} MiB (${(p / chromiumPss).toFixed(2)}x)`);
  }
  console.log('  goals: start-up <= 0.6x Chromium, PSS <= 0.6x Chromium');
  console.log(`screens, at the X level (medians of ${rounds}; quarvo / Chromium):`);
  const shown = (v) => (v === undefined || Number.isNaN(v) ? 'n/a' : v.toFixed(0)).padStart(6);
  for (const figure of Object.keys(Object.assign({}, ...screen.chromium, ...screen.quarvo))) {
    const of = (list) => {
      const values = list.map((f) => f[figure]).filter((v) => v !== undefined);
      return values.length ? median(values) : undefined;
    };
    const q = of(screen.quarvo);
    const c = of(screen.chromium);
    const ratio = q !== undefined && c !== undefined ? `(${(q / c).toFixed(2)}x)` : '';
    console.log(`  ${figure.padEnd(38)} ${shown(q)} / ${shown(c)}   ${ratio}`);
  }
  console.log('  goals: every screen switch and the catalogue <= 250 ms, keystroke to frame <= Chromium');
  console.log('  clicks go through WebDriver, so their times include one WebDriver round trip');
} finally {
  watcher.stdin.end('quit\n');
  await server.stop();
  await x.stop();
  pageServer.close();
}
