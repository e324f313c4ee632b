// Deep links, the single-instance hand-over and the invoke channel in the real window.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { launchApp, runQuarvo, startDisplay, waitFor, waitForFreePort, API_PORT, WINDOW_TITLE } from './lib/harness.mjs';

let x;
before(async () => {
  x = await startDisplay();
});
after(async () => {
  await x?.stop();
});

// Addresses without a session, so the page's own sign-in handling leaves them alone.
const FIRST = 'quarvo://e2e/first-start?n=1';
const SECOND = 'quarvo://e2e/second-launch?n=2';
const THIRD = 'quarvo://e2e/third-launch?n=3';

const current = (app) =>
  app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    window.__QUARVO__.deepLink.getCurrent().then(done, (e) => done({ failed: String(e) }));
  `);

const subscribe = (app) =>
  app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    window.__received = [];
    window.__QUARVO__.deepLink.onOpenUrl((urls) => window.__received.push(urls)).then(() => done(true));
  `);

// Speaks the hand-over framing directly: code and length (32-bit little endian), text.
function sendFrame(socketPath, code, text) {
  return new Promise((resolve, reject) => {
    const payload = Buffer.from(text, 'utf8');
    const header = Buffer.alloc(8);
    header.writeUInt32LE(code, 0);
    header.writeUInt32LE(payload.length, 4);
    const socket = net.createConnection(socketPath, () => socket.write(Buffer.concat([header, payload])));
    socket.once('data', (d) => {
      socket.destroy();
      resolve(d[0]);
    });
    socket.once('error', reject);
  });
}

const received = (app) => app.driver.executeScript('return window.__received');

// What getCurrent gives within the task that asks. The host's answer to an invoke is
// a message that is handled in a task of its own, so an answer seen before this task
// ends is one the document started with. The task is a timer's: the driver's own
// script call may leave its promise callbacks for after such messages.
const currentWithoutHost = (app) =>
  app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    setTimeout(() => {
      let answer = { pending: true };
      window.__QUARVO__.deepLink.getCurrent().then(
        (urls) => { answer = { urls }; },
        (e) => { answer = { failed: String(e) }; },
      );
      // A few promise turns: the callbacks of a promise already settled have run by then.
      Promise.resolve().then(() => 0).then(() => 0).then(() => done(answer));
    }, 0);
  `);

const facilitiesReady = (app, what = 'the host facilities') =>
  waitFor(() => app.driver.executeScript('return !!window.__QUARVO__'), { what });

function windowsTitled(display) {
  const tree = spawnSync('xwininfo', ['-root', '-tree'], { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
  return tree.stdout.split('\n').filter((l) => l.includes(`"${WINDOW_TITLE}"`)).length;
}

test('an address given at first start is in the current addresses', async () => {
  const app = await launchApp({ display: x.display, args: [FIRST] });
  try {
    await facilitiesReady(app);
    assert.deepEqual(await current(app), [FIRST]);
    // Asking again gives the same list, and so does the next document of the window.
    assert.deepEqual(await current(app), [FIRST]);
    await app.driver.navigate().refresh();
    await facilitiesReady(app, 'the host facilities again');
    assert.deepEqual(await current(app), [FIRST]);
  } finally {
    await app.close();
  }
});

test('a second launch hands its address to the running page and exits 0', async () => {
  const app = await launchApp({ display: x.display });
  try {
    await facilitiesReady(app);
    assert.equal(await current(app), null);
    await subscribe(app);

    // The scheme in capitals is recognised: URL parsing lower-cases it.
    const second = await runQuarvo({ display: x.display, profile: app.profile, args: ['QUARVO://e2e/second-launch?n=2'] });
    assert.equal(second.status, 0, second.output);
    const expected = SECOND;
    assert.deepEqual(await waitFor(async () => ((await received(app)).length ? received(app) : null), { what: 'the new address' }), [[expected]]);
    assert.deepEqual(await current(app), [expected]);
    assert.equal(windowsTitled(x.display), 1);

    // Without arguments, or with an address that the hand-over splits at "|", the
    // window is only raised: nothing reaches the page and the current list stays.
    for (const args of [[], ['quarvo://e2e/a|b']]) {
      const again = await runQuarvo({ display: x.display, profile: app.profile, args });
      assert.equal(again.status, 0, again.output);
    }
    // A message with another code on the hand-over socket is answered but ignored.
    const ack = await sendFrame(path.join(app.profile.env.XDG_RUNTIME_DIR, 'br.com.pedralume.quarvo-siw'), 7, `/|quarvo|${FIRST}`);
    assert.equal(ack, 1);
    // A last real address proves the ones before it were handled (hand-overs are in order).
    const third = await runQuarvo({ display: x.display, profile: app.profile, args: [THIRD] });
    assert.equal(third.status, 0, third.output);
    await waitFor(async () => (await received(app)).length === 2, { what: 'the third address' });
    assert.deepEqual(await received(app), [[expected], [THIRD]]);
    assert.equal(windowsTitled(x.display), 1);
    assert.equal(await app.driver.executeScript('return document.visibilityState'), 'visible');
  } finally {
    await app.close();
  }
});

test('each document starts with the launch addresses, without asking the host', async () => {
  for (const { args, urls } of [
    { args: [], urls: null },
    { args: [FIRST], urls: [FIRST] },
  ]) {
    const app = await launchApp({ display: x.display, args });
    try {
      await facilitiesReady(app);
      assert.deepEqual(await currentWithoutHost(app), { urls }, `first document, launched with ${args}`);
      await app.driver.navigate().refresh();
      await facilitiesReady(app, 'the host facilities again');
      assert.deepEqual(await currentWithoutHost(app), { urls }, `reloaded document, launched with ${args}`);
    } finally {
      await app.close();
    }
  }
});

test('after a hand-over, the next document starts with the new addresses', async () => {
  const app = await launchApp({ display: x.display, args: [FIRST] });
  try {
    await facilitiesReady(app);
    const second = await runQuarvo({ display: x.display, profile: app.profile, args: [SECOND] });
    assert.equal(second.status, 0, second.output);
    await waitFor(async () => JSON.stringify(await current(app)) === JSON.stringify([SECOND]), {
      what: 'the handed-over address in the page',
    });
    await app.driver.navigate().refresh();
    await facilitiesReady(app, 'the host facilities after the reload');
    assert.deepEqual(await currentWithoutHost(app), { urls: [SECOND] });
  } finally {
    await app.close();
  }
});

test('a page of another origin in the main view never gets the addresses', async () => {
  // The host does not keep the main view on its own origin, so a loopback page stands in
  // for any remote page the view may be taken to; a launch address may carry a token.
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    res.end('<!doctype html><title>Outra origem</title><p>Outra origem</p>');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const foreign = `http://127.0.0.1:${server.address().port}/`;
  const app = await launchApp({ display: x.display, args: [FIRST] });
  try {
    await facilitiesReady(app);
    const own = await app.driver.getCurrentUrl();
    await app.driver.navigate().to(foreign);
    assert.equal(await app.driver.getCurrentUrl(), foreign);
    // The facilities are there, but the document came without the addresses (it would
    // answer with them), so the question goes to the host, which refuses it.
    await facilitiesReady(app, 'the host facilities in the other page');
    assert.deepEqual(await current(app), { failed: 'Operation deepLink.getCurrent not allowed for remote content' });
    // The app's own document, loaded again in the same view, has them once more.
    await app.driver.navigate().to(own);
    await facilitiesReady(app, 'the host facilities back home');
    assert.deepEqual(await currentWithoutHost(app), { urls: [FIRST] });
  } finally {
    await app.close();
    server.close();
  }
});

// The page's bridged request, as bridgeFetch sends it to the app origin.
const EXCHANGE = `((url) => fetch('/__bridge', { method: 'POST', cache: 'no-store', headers: { 'X-Quarvo-Bridge':
  encodeURIComponent(JSON.stringify({ id: String(Math.random()), method: 'GET', url, headers: [], connectTimeout: 60000 })) } }))`;

test('refusals reach the page as the host plain texts', async () => {
  const app = await launchApp({ display: x.display });
  try {
    await facilitiesReady(app);
    const result = await app.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const q = window.__QUARVO__;
      const failure = (p) => p.then(() => 'resolved', (e) => typeof e + ':' + e);
      Promise.all([
        failure(q.invoke('deepLink.register', { scheme: 'other' })),
        failure(q.opener.openUrl('mailto:clube@example.org')),
        failure(${EXCHANGE}('http://127.0.0.1:8788/api/auth/discord/authorize').then((answer) => {
          const head = JSON.parse(decodeURIComponent(answer.headers.get('X-Quarvo-Head')));
          if (head.error) throw head.error;
        })),
      ]).then(done);
    `);
    assert.deepEqual(result, [
      'string:Operation deepLink.register not allowed by the host permissions',
      'string:Not allowed to open url mailto:clube@example.org',
      'string:url not allowed on the configured scope: http://127.0.0.1:8788/api/auth/discord/authorize',
    ]);
  } finally {
    await app.close();
  }
});

test('the HTTP bridge streams an answer through the app origin', async () => {
  // The back-end sends the first part and holds the rest until the page asks for it
  // through a second exchange: a page that only saw the body at its end would never
  // ask, so the test proves streaming without depending on timing.
  const body = Buffer.alloc(300 * 1024);
  for (let i = 0; i < body.length; i++) body[i] = (i * 31) & 0xff;
  const FIRST = 100 * 1024;
  let held = null;
  const server = http.createServer((req, res) => {
    if (req.url === '/continue') {
      held?.end(body.subarray(FIRST));
      held = null;
      res.end('ok');
      return;
    }
    res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': body.length });
    res.write(body.subarray(0, FIRST));
    held = res;
  });
  await waitForFreePort(API_PORT);
  const listening = await new Promise((resolve) => {
    server.once('error', () => resolve(false));
    server.listen(API_PORT, '127.0.0.1', () => resolve(true));
  });
  assert.ok(listening, `port ${API_PORT} must be free for this test`);
  const app = await launchApp({ display: x.display });
  try {
    await facilitiesReady(app);
    await app.driver.manage().setTimeouts({ script: 60000 });
    const result = await app.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      (async () => {
        const answer = await ${EXCHANGE}('http://127.0.0.1:${API_PORT}/arquivo.pdf');
        const head = JSON.parse(decodeURIComponent(answer.headers.get('X-Quarvo-Head')));
        const reader = answer.body.getReader();
        let length = 0, sum = 0, pieces = 0, asked = false;
        for (;;) {
          const { done: ended, value: bytes } = await reader.read();
          if (ended) break;
          pieces++;
          for (let i = 0; i < bytes.length; i++) sum = (sum + bytes[i] * ((length + i) % 7 + 1)) % 1000003;
          length += bytes.length;
          if (!asked && length >= ${FIRST}) {
            asked = true;
            await (await ${EXCHANGE}('http://127.0.0.1:${API_PORT}/continue')).arrayBuffer();
          }
        }
        return { status: head.status, type: head.headers.find(([n]) => n.toLowerCase() === 'content-type')[1], length, sum, pieces, asked };
      })().then(done, (e) => done({ failed: String(e) }));
    `);
    let sum = 0;
    for (let i = 0; i < body.length; i++) sum = (sum + body[i] * ((i % 7) + 1)) % 1000003;
    assert.equal(result.failed, undefined);
    assert.equal(result.status, 200);
    assert.equal(result.type, 'application/octet-stream');
    assert.equal(result.asked, true, 'the first part reached the page before the rest was sent');
    assert.equal(result.length, body.length);
    assert.equal(result.sum, sum);
  } finally {
    held?.destroy();
    await app.close();
    server.close();
  }
});
