// Bridge throughput and small-request latency (a benchmark, not a test: it prints).
//   cd e2e && flock /tmp/quarvo-e2e.lock node ../bench/bridge.mjs [rounds]
//   QUARVO_BENCH_BIG=<big bodies per round and way> QUARVO_BENCH_SMALL=<tiny GETs, 0: none>
// One interleaved run on the same loopback server (the back-end port): the page's
// bridged request (the app-origin exchange bridgeFetch uses), WebKit's own fetch of the
// same URL from the same page, and curl. Prints medians and ratios.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import http from 'node:http';
import { API_PORT, launchApp, startDisplay, waitFor, waitForFreePort } from '../e2e/lib/harness.mjs';

const rounds = Number(process.argv[2] ?? 5);
const SMALL_RUNS = Number(process.env.QUARVO_BENCH_SMALL ?? 50);
const BIG_MIB = Number(process.env.QUARVO_BENCH_MIB ?? 10);
// Several big bodies per round, alternating the two ways, so that one busy moment of the
// machine (others build on the same cores) shifts a single transfer, not the median.
const BIG_RUNS = Number(process.env.QUARVO_BENCH_BIG ?? 4);
const big = Buffer.alloc(BIG_MIB * 1024 * 1024, 7);
const server = http.createServer((req, res) => {
  // WebKit's own fetch comes from the app origin, so it needs the CORS header.
  res.setHeader('Access-Control-Allow-Origin', '*');
  if (req.url === '/big') res.end(big);
  else res.end('{"ok":true}');
});
await waitForFreePort(API_PORT);
await new Promise((resolve) => server.listen(API_PORT, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${API_PORT}`;

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// Runs in the page: starts ONE request (`how` is 'bridge' or 'own') and leaves its time,
// taken in the page with performance.now, in window.__bench[key] (-1 when it failed).
// One request per WebDriver call, which returns at once; the result is polled, so no
// WebDriver time-out or asynchronous script call stands between the page and its clock.
const pageScript = `
  const [key, how, url] = arguments;
  const one = async () => {
    if (how === 'own') return new Uint8Array(await (await fetch(url, { cache: 'no-store' })).arrayBuffer()).length;
    const description = { id: Math.random().toString(36).slice(2), method: 'GET', url, headers: [] };
    const answer = await fetch('/__bridge', { method: 'POST', cache: 'no-store',
      headers: { 'X-Quarvo-Bridge': encodeURIComponent(JSON.stringify(description)) } });
    return new Uint8Array(await answer.arrayBuffer()).length;
  };
  window.__bench = window.__bench || {};
  const started = performance.now();
  one().then(() => { window.__bench[key] = performance.now() - started; }, () => { window.__bench[key] = -1; });
`;

// Asynchronous: the server answering curl runs in this very process.
async function curlMs(url, times) {
  const args = [];
  for (let i = 0; i < times; i++) args.push('-s', '-o', '/dev/null', '-w', '%{time_total}\\n', url);
  const { stdout: out } = await promisify(execFile)('curl', args, { encoding: 'utf8' });
  return out.trim().split('\n').map((seconds) => Number(seconds) * 1000);
}

const x = await startDisplay();
const app = await launchApp({ display: x.display });
try {
  await app.waitForPage();
  const d = app.driver;
  let calls = 0;
  const once = async (how, url) => {
    const key = `run${calls++}`;
    await d.executeScript(pageScript, key, how, url);
    const ms = await waitFor(() => d.executeScript('return (window.__bench || {})[arguments[0]] ?? null', key), {
      timeout: 120000,
      interval: 20,
      what: `${how} fetch of ${url}`,
    });
    if (ms < 0) throw new Error(`${how} fetch of ${url} failed in the page`);
    return ms;
  };
  const times = async (how, url, n) => {
    const list = [];
    for (let i = 0; i < n; i++) list.push(await once(how, url));
    return list;
  };
  // Warm both paths once.
  await times('bridge', `${base}/small`, 5);
  await times('own', `${base}/small`, 5);

  // Each round: the big body once by each way, then the tiny GET SMALL_RUNS times by
  // each way; the medians are taken over every single request of every round.
  const figures = { big: { bridge: [], own: [], curl: [] }, small: { bridge: [], own: [], curl: [] } };
  for (let r = 0; r < rounds; r++) {
    console.error(`round ${r + 1} of ${rounds}`);
    for (let i = 0; i < BIG_RUNS; i++) {
      // Which way goes first alternates too: the second of a pair finds the caches warm.
      const order = i % 2 ? ['own', 'bridge'] : ['bridge', 'own'];
      for (const how of order) figures.big[how].push(await once(how, `${base}/big`));
    }
    figures.big.curl.push(...(await curlMs(`${base}/big`, 1)));
    if (SMALL_RUNS > 0) {
      figures.small.bridge.push(...(await times('bridge', `${base}/small`, SMALL_RUNS)));
      figures.small.own.push(...(await times('own', `${base}/small`, SMALL_RUNS)));
      figures.small.curl.push(...(await curlMs(`${base}/small`, SMALL_RUNS)));
    }
  }
  const mib = (ms) => BIG_MIB / (ms / 1000);
  const b = Object.fromEntries(Object.entries(figures.big).map(([k, v]) => [k, mib(median(v))]));
  // The page's clock is coarsened to whole milliseconds, so the tiny GET is a mean over
  // every single request rather than a median of whole numbers.
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  const s = Object.fromEntries(Object.entries(figures.small).map(([k, v]) => [k, mean(v)]));
  console.log(`${BIG_MIB} MiB body: bridge ${b.bridge.toFixed(0)} MiB/s, WebKit's own fetch ${b.own.toFixed(0)} MiB/s, curl ${b.curl.toFixed(0)} MiB/s`);
  console.log(`  bridge / own fetch = ${(b.bridge / b.own).toFixed(2)}x (goal >= 0.8x)`);
  const spread = (list) => `${mib(Math.max(...list)).toFixed(0)}–${mib(Math.min(...list)).toFixed(0)}`;
  console.log(`  single transfers: bridge ${spread(figures.big.bridge)} MiB/s, own fetch ${spread(figures.big.own)} MiB/s`);
  // The ratio of each bridged transfer to the own fetch right beside it: how far one
  // pair can stray from the median.
  const pairs = figures.big.bridge.map((ms, i) => figures.big.own[i] / ms).sort((a, b) => a - b);
  console.log(`  per pair: ${pairs.map((r) => r.toFixed(2)).join(' ')}`);
  if (SMALL_RUNS > 0) console.log(`tiny GET: bridge ${s.bridge.toFixed(2)} ms, WebKit's own fetch ${s.own.toFixed(2)} ms, curl ${s.curl.toFixed(2)} ms`);
  if (SMALL_RUNS > 0) console.log(`  bridge - own fetch = ${(s.bridge - s.own).toFixed(2)} ms (goal <= +0.3 ms)`);
  console.log(`${rounds} interleaved rounds: ${BIG_MIB} MiB medians of ${BIG_RUNS} per round and way, tiny GET means of ${SMALL_RUNS} single requests per round and way`);
} finally {
  await app.close();
  await x.stop();
  server.close();
}
