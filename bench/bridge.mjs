// Bridge throughput and small-request latency (a benchmark, not a test: it prints).
//   flock /tmp/quarvo-e2e.lock node bench/bridge.mjs [rounds]
// One interleaved run on the same loopback server (the back-end port): the page's
// bridged request (the app-origin exchange bridgeFetch uses), WebKit's own fetch of the
// same URL from the same page, and curl. Prints medians and ratios.
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import { API_PORT, launchApp, startDisplay, waitFor, waitForFreePort } from '../e2e/lib/harness.mjs';

const rounds = Number(process.argv[2] ?? 5);
const SMALL_RUNS = 100;
const BIG_MIB = Number(process.env.QUARVO_BENCH_MIB ?? 10);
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

// Runs in the page: `how` is 'bridge' or 'own'; leaves the mean milliseconds per fetch
// (or -1) in window.__bench[key]. WebKitWebDriver's asynchronous script call stops
// answering after a few large bodies, so the page is started with a plain call and polled.
const pageScript = `
  const [key, how, url, times] = arguments;
  const one = async () => {
    if (how === 'own') return new Uint8Array(await (await fetch(url, { cache: 'no-store' })).arrayBuffer()).length;
    const description = { id: Math.random().toString(36).slice(2), method: 'GET', url, headers: [] };
    const answer = await fetch('/__bridge', { method: 'POST', cache: 'no-store',
      headers: { 'X-Quarvo-Bridge': encodeURIComponent(JSON.stringify(description)) } });
    return new Uint8Array(await answer.arrayBuffer()).length;
  };
  window.__bench = window.__bench || {};
  (async () => {
    const started = performance.now();
    for (let i = 0; i < times; i++) await one();
    return (performance.now() - started) / times;
  })().then((ms) => { window.__bench[key] = ms; }, () => { window.__bench[key] = -1; });
`;

function curlMs(url, times) {
  const args = [];
  for (let i = 0; i < times; i++) args.push('-s', '-o', '/dev/null', '-w', '%{time_total}\\n', url);
  const out = execFileSync('curl', args, { encoding: 'utf8' });
  const list = out.trim().split('\n').map(Number);
  return (list.reduce((a, b) => a + b, 0) / list.length) * 1000;
}

const x = await startDisplay();
const app = await launchApp({ display: x.display });
try {
  await app.waitForPage();
  const d = app.driver;
  let calls = 0;
  const page = async (how, url, times) => {
    const key = `run${calls++}`;
    await d.executeScript(pageScript, key, how, url, times);
    const ms = await waitFor(() => d.executeScript('return (window.__bench || {})[arguments[0]] ?? null', key), {
      timeout: 120000,
      interval: 50,
      what: `${how} fetch of ${url}`,
    });
    if (ms < 0) throw new Error(`${how} fetch of ${url} failed in the page`);
    return ms;
  };
  // Warm both paths once.
  await page('bridge', `${base}/small`, 5);
  await page('own', `${base}/small`, 5);

  const figures = { big: { bridge: [], own: [], curl: [] }, small: { bridge: [], own: [], curl: [] } };
  for (let r = 0; r < rounds; r++) {
    console.error(`round ${r + 1} of ${rounds}`);
    figures.big.bridge.push(await page('bridge', `${base}/big`, 1));
    figures.big.own.push(await page('own', `${base}/big`, 1));
    figures.big.curl.push(curlMs(`${base}/big`, 1));
    figures.small.bridge.push(await page('bridge', `${base}/small`, SMALL_RUNS));
    figures.small.own.push(await page('own', `${base}/small`, SMALL_RUNS));
    figures.small.curl.push(curlMs(`${base}/small`, SMALL_RUNS));
  }
  const mib = (ms) => BIG_MIB / (ms / 1000);
  const b = Object.fromEntries(Object.entries(figures.big).map(([k, v]) => [k, mib(median(v))]));
  const s = Object.fromEntries(Object.entries(figures.small).map(([k, v]) => [k, median(v)]));
  console.log(`${BIG_MIB} MiB body: bridge ${b.bridge.toFixed(0)} MiB/s, WebKit's own fetch ${b.own.toFixed(0)} MiB/s, curl ${b.curl.toFixed(0)} MiB/s`);
  console.log(`  bridge / own fetch = ${(b.bridge / b.own).toFixed(2)}x (goal >= 0.8x)`);
  console.log(`tiny GET: bridge ${s.bridge.toFixed(2)} ms, WebKit's own fetch ${s.own.toFixed(2)} ms, curl ${s.curl.toFixed(2)} ms`);
  console.log(`  bridge - own fetch = ${(s.bridge - s.own).toFixed(2)} ms (goal <= +0.3 ms)`);
  console.log(`medians of ${rounds} interleaved rounds (tiny GET: mean of ${SMALL_RUNS} per round)`);
} finally {
  await app.close();
  await x.stop();
  server.close();
}
