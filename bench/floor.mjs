// The start-up floor of WebKitGTK on this machine, beside the app and Chromium app mode
// (a benchmark, not a test: it prints).
//   cd e2e && flock /tmp/quarvo-e2e.lock node ../bench/floor.mjs [rounds=5]
// FLOOR_KINDS='quarvo|Chromium, the app' keeps the kinds whose names start with one of those;
// QUARVO_BIN_BEFORE=<binary> adds a row for another build of the app (before / after).
// bench/floor/floor.c is the least a WebKitGTK program does to show a page (one window,
// one view, one load); it is compiled here, into the build folder. Every launch is timed
// by bench/xwatch.py on the X screen: to its first visible change and to the last change
// before the screen stays still for 1.5 s. Two pages: a tiny inline one (the floor
// against Chromium with the same bytes), and the app's own built page (the floor serving
// the built files from a custom scheme, the app itself, and Chromium serving them on
// loopback as bench/paint.mjs does). The kinds run interleaved, round after round, and
// one launch of every kind before the rounds is not counted (it warms the page cache).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { setTimeout as sleep } from 'node:timers/promises';
import {
  buildDir,
  makeProfile,
  quarvoBin,
  repoRoot,
  startDisplay,
  startServer,
  tempDir,
} from '../e2e/lib/harness.mjs';
import { pageRoots, servePages } from './pages.mjs';

const rounds = Number(process.argv[2] ?? 5);
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const WIDTH = 1440;
const HEIGHT = 900;
const SCREEN = [1920, 1080]; // the harness's Xvfb screen
// GTK centres its windows (no window manager here); Chromium is told the top left.
const CENTRED = [(SCREEN[0] - WIDTH) / 2, (SCREEN[1] - HEIGHT) / 2, WIDTH, HEIGHT];
const TOP_LEFT = [0, 0, WIDTH, HEIGHT];
const TINY = '<!doctype html><html><body style="margin:0;font:32px sans-serif;background:#f4f1ea">' +
  '<h1 style="margin:40px">QUARVO</h1><div style="margin:40px;width:480px;height:240px;background:#1f6f5c"></div></body></html>';

// ---- the floor program ----
const floorBin = path.join(buildDir, 'bench', 'floor');
fs.mkdirSync(path.dirname(floorBin), { recursive: true });
const flags = spawnSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1', 'gtk+-3.0'], { encoding: 'utf8' });
if (flags.status !== 0) throw new Error(`pkg-config: ${flags.stderr}`);
const cc = spawnSync('cc', ['-O2', '-o', floorBin, path.join(repoRoot, 'bench', 'floor', 'floor.c'), ...flags.stdout.trim().split(/\s+/)], {
  stdio: 'inherit',
});
if (cc.status !== 0) throw new Error('the floor program did not compile');

// ---- the pages on loopback, for Chromium ----
const roots = pageRoots;
const pages = await servePages({ 'tiny.html': TINY });
const pageUrl = pages.url;

// ---- the X screen and its watcher ----
const x = await startDisplay();
const watcher = spawn('/usr/bin/python3', [path.join(repoRoot, 'bench', 'xwatch.py')], {
  env: { ...process.env, DISPLAY: x.display },
  stdio: ['pipe', 'pipe', 'inherit'],
});
const replies = [];
readline.createInterface({ input: watcher.stdout }).on('line', (line) => replies.shift()?.(line));
const ask = (command) => new Promise((resolve) => { replies.push(resolve); watcher.stdin.write(`${command}\n`); });

async function stopGroup(pid) {
  const alive = () => { try { process.kill(pid, 0); return true; } catch { return false; } };
  try { process.kill(-pid, 'SIGTERM'); } catch { return; }
  for (let i = 0; i < 100 && alive(); i++) await sleep(100);
  if (alive()) try { process.kill(-pid, 'SIGKILL'); } catch { /* gone */ }
  await sleep(500);
}

// ---- the programs ----
const quiet = { DBUS_SESSION_BUS_ADDRESS: 'disabled:', NO_AT_BRIDGE: '1' };
const chromium = (url) => {
  const dir = tempDir('quarvo-floor-chromium-');
  return () => ({
    argv: [CHROMIUM, `--app=${url}`, '--window-position=0,0', `--window-size=${WIDTH},${HEIGHT}`, `--user-data-dir=${dir}`,
      '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--password-store=basic', '--disable-web-security'],
    env: {},
  });
};
const withProfile = (argv, env = {}) => {
  const profile = makeProfile();
  return () => ({ argv, env: { ...profile.env, ...quiet, ...env } });
};
const kinds = {
  'floor, tiny page': { launch: withProfile([floorBin, '--html', TINY]), box: CENTRED },
  'Chromium, tiny page': { launch: chromium(`${pageUrl}tiny.html`), box: TOP_LEFT },
  'floor, the app\'s page': { launch: withProfile([floorBin, ...roots]), box: CENTRED },
  quarvo: { launch: withProfile([quarvoBin]), box: CENTRED },
  // The choice made without reading the OpenGL driver: what the probe costs.
  'quarvo, no GL probe': { launch: withProfile([quarvoBin], { QUARVO_HARDWARE_ACCELERATION: 'off' }), box: CENTRED },
  'Chromium, the app\'s page': { launch: chromium(pageUrl), box: TOP_LEFT },
};
if (process.env.QUARVO_BIN_BEFORE) {
  kinds['quarvo, before'] = { launch: withProfile([process.env.QUARVO_BIN_BEFORE]), box: CENTRED };
}
if (process.env.FLOOR_KINDS) {
  const wanted = process.env.FLOOR_KINDS.split('|').map((w) => w.trim()).filter(Boolean);
  for (const name of Object.keys(kinds)) if (!wanted.some((w) => name.startsWith(w))) delete kinds[name];
}

async function launch(kind) {
  await ask(`box ${kind.box.join(',')}`);
  const pid = Number(await ask(`spawn ${JSON.stringify(kind.launch())}`));
  const first = Number(await ask('first 60000'));
  const settled = Number(await ask('settle 1500 60000'));
  await stopGroup(pid);
  return { first, settled };
}

const server = await startServer({ demo: true });
const times = Object.fromEntries(Object.keys(kinds).map((name) => [name, { first: [], settled: [] }]));
const load = [];
try {
  for (const kind of Object.values(kinds)) await launch(kind);
  for (let r = 0; r < rounds; r++) {
    load.push(fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0]);
    console.error(`round ${r + 1} of ${rounds} (load average ${load.at(-1)})`);
    for (const [name, kind] of Object.entries(kinds)) {
      const { first, settled } = await launch(kind);
      times[name].first.push(first);
      times[name].settled.push(settled);
      if (process.env.FLOOR_VERBOSE) console.error(`  ${name}: first ${first} ms, settled ${settled} ms`);
    }
  }
} finally {
  watcher.stdin.end('quit\n');
  await server.stop?.();
  await x.stop();
  pages.close();
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const versus = { 'floor, tiny page': 'Chromium, tiny page', 'floor, the app\'s page': 'Chromium, the app\'s page',
  quarvo: 'Chromium, the app\'s page', 'quarvo, no GL probe': 'Chromium, the app\'s page',
  'quarvo, before': 'Chromium, the app\'s page' };
console.log(`launch → first pixels / settled pixels, medians of ${rounds} interleaved rounds (load average ${load.join(', ')}):`);
for (const [name, { first, settled }] of Object.entries(times)) {
  const f = median(first);
  const s = median(settled);
  const ref = versus[name] && times[versus[name]];
  const ratio = ref ? `  (${(f / median(ref.first)).toFixed(2)}x / ${(s / median(ref.settled)).toFixed(2)}x of ${versus[name]})` : '';
  console.log(`  ${name.padEnd(26)} ${f.toFixed(0).padStart(6)} / ${s.toFixed(0).padStart(6)} ms${ratio}`);
  console.log(`  ${''.padEnd(26)} settled, each round: ${settled.map((v) => v.toFixed(0)).join(' ')}`);
  if (ref) {
    // Same-round pairs: the machine's load moves both sides of a pair together.
    const pairs = settled.map((v, i) => v / ref.settled[i]);
    console.log(`  ${''.padEnd(26)} settled / ${versus[name]}'s, same round: median ${median(pairs).toFixed(2)}x` +
      ` (${Math.min(...pairs).toFixed(2)}–${Math.max(...pairs).toFixed(2)})`);
  }
}
const floor = times['floor, the app\'s page'] && median(times['floor, the app\'s page'].settled);
const own = times.quarvo && median(times.quarvo.settled);
if (floor && own) console.log(`quarvo's own part on top of the floor with the same page: ${(own - floor).toFixed(0)} ms of ${own.toFixed(0)} ms`);
