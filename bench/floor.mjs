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
// Each launch also gives the PSS of all its processes once the screen is still, by role
// (the program, WebKit's web and network processes, Chromium's by type).
// FLOOR_TRACE=1 asks the floor and the app for their start-up steps (FLOOR_TRACE,
// QUARVO_STARTUP_TRACE: the same steps on the same clocks) and prints each step's median
// and range per kind, in ms since the process began.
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
import { installBenchPackages } from './debs.mjs';
import { pageRoots, servePages } from './pages.mjs';
import { chromiumBrowser, pssByRole, tree } from './procs.mjs';

const rounds = Number(process.argv[2] ?? 5);
const tracing = Boolean(process.env.FLOOR_TRACE);
const traceDir = tempDir('quarvo-floor-trace-');
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
installBenchPackages(['chromium', 'python3-pil', 'libxtst6']);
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
    pids: () => chromiumBrowser(dir),
    argv: [CHROMIUM, `--app=${url}`, '--window-position=0,0', `--window-size=${WIDTH},${HEIGHT}`, `--user-data-dir=${dir}`,
      '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--password-store=basic', '--disable-web-security'],
    env: {},
  });
};
const traceEnv = tracing ? { FLOOR_TRACE: '1', QUARVO_STARTUP_TRACE: '1' } : {};
const withProfile = (argv, env = {}) => {
  const profile = makeProfile();
  return () => ({ argv, env: { ...profile.env, ...quiet, ...traceEnv, ...env } });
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

// A trace line: "<who> start-up: <ms> ms since the process began <ms> ms since main  <step>".
const TRACE_LINE = /start-up:\s+([\d.]+) ms since the process began\s+[\d.]+ ms since main\s+(.*)$/;
function readTrace(file) {
  const steps = {};
  if (!fs.existsSync(file)) return steps;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const match = TRACE_LINE.exec(line);
    // A step seen twice (a file asked for again) keeps its first time.
    if (match && !(match[2] in steps)) steps[match[2]] = Number(match[1]);
  }
  return steps;
}

async function launch(kind) {
  await ask(`box ${kind.box.join(',')}`);
  const { pids, ...started } = kind.launch();
  const stderr = path.join(traceDir, 'stderr.txt');
  const pid = Number(await ask(`spawn ${JSON.stringify({ ...started, stderr })}`));
  const first = Number(await ask('first 60000'));
  const settled = Number(await ask('settle 1500 60000'));
  const pss = pssByRole(pids ? pids() : tree(pid));
  await stopGroup(pid);
  return { first, settled, pss, steps: readTrace(stderr) };
}

const server = await startServer({ demo: true });
const times = Object.fromEntries(Object.keys(kinds).map((name) => [name, { first: [], settled: [], pss: [], steps: [] }]));
const load = [];
try {
  for (const kind of Object.values(kinds)) await launch(kind);
  for (let r = 0; r < rounds; r++) {
    load.push(fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0]);
    console.error(`round ${r + 1} of ${rounds} (load average ${load.at(-1)})`);
    for (const [name, kind] of Object.entries(kinds)) {
      const { first, settled, pss, steps } = await launch(kind);
      times[name].first.push(first);
      times[name].settled.push(settled);
      times[name].pss.push(pss);
      times[name].steps.push(steps);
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

const total = (roles) => Object.values(roles).reduce((a, b) => a + b, 0);
console.log(`PSS of all processes at the still screen, MiB (medians of ${rounds}; by role; total against Chromium's in the same round):`);
for (const [name, { pss }] of Object.entries(times)) {
  const roles = [...new Set(pss.flatMap((p) => Object.keys(p)))].sort();
  const parts = roles.map((role) => `${role} ${median(pss.map((p) => p[role] ?? 0)).toFixed(0)}`).join(', ');
  const ref = versus[name] && times[versus[name]];
  const pairs = ref ? pss.map((p, i) => total(p) / total(ref.pss[i])) : [];
  const ratio = ref ? `  ${median(pairs).toFixed(2)}x (${Math.min(...pairs).toFixed(2)}–${Math.max(...pairs).toFixed(2)})` : '';
  console.log(`  ${name.padEnd(26)} ${median(pss.map(total)).toFixed(0).padStart(4)}  (${parts})${ratio}`);
}

if (tracing) {
  const traced = Object.entries(times).filter(([, t]) => t.steps.some((s) => Object.keys(s).length > 0));
  const order = [];
  for (const [, t] of traced) {
    for (const steps of t.steps) for (const step of Object.keys(steps)) if (!order.includes(step)) order.push(step);
  }
  const cell = (values) => (values.length
    ? `${median(values).toFixed(0)} (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`
    : '—');
  console.log(`start-up steps, ms since the process began: median (range) of ${rounds}`);
  console.log(`  ${'step'.padEnd(34)} ${traced.map(([name]) => name.padStart(26)).join(' ')}`);
  for (const step of order) {
    const cells = traced.map(([, t]) => cell(t.steps.map((s) => s[step]).filter((v) => v !== undefined)).padStart(26));
    console.log(`  ${step.slice(0, 34).padEnd(34)} ${cells.join(' ')}`);
  }
}
