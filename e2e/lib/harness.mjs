// End-to-end harness: a private X display, the stand-in back-end, and the real
// `quarvo` executable driven through WebKitWebDriver.
//
// Every app gets private XDG folders (data, cache, config, runtime), so tests never
// see each other's local storage, single-instance lock or cookies. Everything here has
// its own time-out: a WebDriver session that cannot start otherwise hangs for minutes.
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { WebDriver, Capabilities, By, Key, until } from 'selenium-webdriver';
import http from 'selenium-webdriver/http/index.js';

export { By, Key, until };

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const buildDir = process.env.QUARVO_BUILD_DIR ?? path.join(repoRoot, 'build');
export const quarvoBin = process.env.QUARVO_BIN ?? path.join(buildDir, 'host', 'quarvo');
export const serverBin = process.env.QUARVO_SERVER_BIN ?? path.join(buildDir, 'server', 'quarvo-server');
export const WINDOW_TITLE = 'QUARVO \u2014 Tarvani';

// The page and the host scopes are built for these two origins.
export const API_PORT = 8787;
export const CHAT_PORT = 8788;

const children = new Set();
function track(child) {
  children.add(child);
  child.once('exit', () => children.delete(child));
  return child;
}
function killAll() {
  for (const child of children) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      child.kill('SIGKILL');
    }
  }
}
// Profiles, databases and browser folders live only as long as the run that made them:
// benchmarks and test files make hundreds, and a machine that runs them daily fills up.
const madeDirs = new Set();
function removeMadeDirs() {
  for (const dir of madeDirs) {
    try {
      fs.rmSync(dir, { recursive: true, force: true, maxRetries: 2 });
    } catch {
      // a child killed a moment ago may still be writing there; the next boot's /tmp takes it
    }
  }
}
process.once('exit', () => {
  killAll();
  removeMadeDirs();
});

export async function withTimeout(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}

export async function waitFor(check, { timeout = 15000, interval = 100, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    try {
      last = await check();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    await sleep(interval);
  }
  throw new Error(`timed out waiting for ${what}${last instanceof Error ? `: ${last.message}` : ''}`);
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const srv = net.createServer();
    srv.unref();
    srv.on('error', reject);
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
  });
}

function portIsFree(port) {
  return new Promise((resolve) => {
    const srv = net.createServer();
    srv.once('error', () => resolve(false));
    srv.listen(port, '127.0.0.1', () => srv.close(() => resolve(true)));
  });
}

/**
 * Waits until a fixed loopback port can be bound. Connections of the previous test's
 * server linger in TIME_WAIT for up to a minute and can refuse a new listener meanwhile.
 */
export async function waitForFreePort(port, timeout = 90000) {
  try {
    await waitFor(() => portIsFree(port), { timeout, interval: 500, what: `port ${port} to be free` });
  } catch {
    throw new Error(`port ${port} is taken: stop the other QUARVO server first`);
  }
}

export function tempDir(prefix = 'quarvo-e2e-') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  madeDirs.add(dir);
  return dir;
}

/** A private X server for one test file. */
export async function startDisplay() {
  for (let n = 90 + Math.floor(Math.random() * 400); n < 1000; n++) {
    if (fs.existsSync(`/tmp/.X${n}-lock`) || fs.existsSync(`/tmp/.X11-unix/X${n}`)) continue;
    const xvfb = track(
      spawn('Xvfb', [`:${n}`, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
        stdio: 'ignore',
        detached: true,
      }),
    );
    try {
      await waitFor(() => fs.existsSync(`/tmp/.X11-unix/X${n}`) || xvfb.exitCode !== null, {
        timeout: 10000,
        what: 'Xvfb',
      });
    } catch {
      /* fall through to the exit check */
    }
    if (xvfb.exitCode === null) {
      return {
        display: `:${n}`,
        async stop() {
          xvfb.kill('SIGTERM');
          if (xvfb.exitCode === null) await withTimeout(once(xvfb, 'exit'), 5000, 'Xvfb exit').catch(() => {});
        },
      };
    }
  }
  throw new Error('no free X display');
}

/**
 * The stand-in back-end on the configured loopback ports, with its own database file.
 * Resolves once the server says it listens.
 */
/** `demoSize` seeds the demo club that many times larger (for measuring long lists). */
export async function startServer({ demo = true, demoSize, dbPath } = {}) {
  if (!fs.existsSync(serverBin)) throw new Error(`stand-in server not built: ${serverBin}`);
  for (const port of [API_PORT, CHAT_PORT]) await waitForFreePort(port);
  const db = dbPath ?? path.join(tempDir('quarvo-db-'), 'quarvo.db');
  const args = ['--port', String(API_PORT), '--chat-port', String(CHAT_PORT), '--db', db];
  if (demo) args.push('--demo');
  if (demo && demoSize !== undefined) args.push('--demo-size', String(demoSize));
  const proc = track(spawn(serverBin, args, { stdio: ['ignore', 'pipe', 'pipe'], detached: true }));
  let output = '';
  proc.stdout.on('data', (d) => (output += d));
  proc.stderr.on('data', (d) => (output += d));
  await waitFor(() => /listening/.test(output) || proc.exitCode !== null, { timeout: 60000, what: 'server start' });
  if (proc.exitCode !== null) throw new Error(`server ended at start (${proc.exitCode}):\n${output}`);
  return {
    url: `http://127.0.0.1:${API_PORT}`,
    chatUrl: `http://127.0.0.1:${CHAT_PORT}`,
    dbPath: db,
    log: () => output,
    async stop() {
      if (proc.exitCode !== null) return;
      proc.kill('SIGTERM');
      await withTimeout(once(proc, 'exit'), 10000, 'server exit').catch(() => proc.kill('SIGKILL'));
    },
  };
}

/** Private XDG folders for one user of the app; pass the same one again to restart. */
export function makeProfile() {
  const root = tempDir('quarvo-profile-');
  const dirs = {
    XDG_DATA_HOME: path.join(root, 'data'),
    XDG_CACHE_HOME: path.join(root, 'cache'),
    XDG_CONFIG_HOME: path.join(root, 'config'),
    XDG_RUNTIME_DIR: path.join(root, 'runtime'),
  };
  for (const dir of Object.values(dirs)) fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
  return { root, env: dirs };
}

/**
 * Makes the profile's default web browser a recorder: the addresses the app hands to the
 * system opener land in a file instead of a browser. Gives a function that reads them.
 */
export function captureBrowser(profile) {
  const log = path.join(profile.root, 'opened.txt');
  const script = path.join(profile.root, 'browser.sh');
  fs.writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`, { mode: 0o755 });
  const apps = path.join(profile.env.XDG_DATA_HOME, 'applications');
  fs.mkdirSync(apps, { recursive: true });
  fs.writeFileSync(
    path.join(apps, 'quarvo-e2e-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${script} %u\nNoDisplay=true\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`,
  );
  fs.writeFileSync(
    path.join(profile.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=quarvo-e2e-browser.desktop\nx-scheme-handler/https=quarvo-e2e-browser.desktop\n',
  );
  return () => (fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean) : []);
}

function appEnv(display, profile, extra = {}) {
  return {
    ...process.env,
    DISPLAY: display,
    ...profile.env,
    // Keeps the host away from any session bus of the machine running the tests.
    DBUS_SESSION_BUS_ADDRESS: 'disabled:',
    NO_AT_BRIDGE: '1',
    ...extra,
  };
}

/**
 * Starts `quarvo` under a fresh WebKitWebDriver and opens a session on its window.
 * Returns { driver, profile, exitStatus(), screenshot(file), close() }.
 */
export async function launchApp({ display, profile = makeProfile(), args = [], env = {} }) {
  const port = await freePort();
  const exitFile = path.join(profile.root, `exit-${port}`);
  const pidFile = path.join(profile.root, `pid-${port}`);
  const driverProc = track(
    spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
      env: appEnv(display, profile, { QUARVO_BIN: quarvoBin, QUARVO_EXIT_FILE: exitFile, QUARVO_PID_FILE: pidFile, ...env }),
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    }),
  );
  let driverLog = '';
  driverProc.stdout.on('data', (d) => (driverLog += d));
  driverProc.stderr.on('data', (d) => (driverLog += d));
  const base = `http://127.0.0.1:${port}`;
  await waitFor(
    async () => {
      const res = await fetch(`${base}/status`);
      return res.ok;
    },
    { timeout: 15000, what: 'WebKitWebDriver' },
  );

  const caps = new Capabilities();
  caps.set('webkitgtk:browserOptions', { binary: path.join(here, 'record-exit.sh'), args });
  let driver;
  try {
    driver = await withTimeout(
      WebDriver.createSession(new http.Executor(new http.HttpClient(base)), caps),
      60000,
      'WebDriver session',
    );
  } catch (e) {
    driverProc.kill('SIGKILL');
    throw new Error(`${e.message}\n${driverLog}`);
  }

  const pid = () => Number(fs.readFileSync(pidFile, 'utf8'));
  const app = {
    driver,
    profile,
    pid,
    /** The host's exit status once it has ended. */
    async exitStatus(timeout = 20000) {
      await waitFor(() => fs.existsSync(exitFile) && fs.readFileSync(exitFile, 'utf8').trim() !== '', {
        timeout,
        what: 'host exit',
      });
      return Number(fs.readFileSync(exitFile, 'utf8').trim());
    },
    async running() {
      try {
        process.kill(pid(), 0);
        return true;
      } catch {
        return false;
      }
    },
    async waitForPage(timeout = 20000) {
      await waitFor(() => driver.executeScript('return document.querySelectorAll("#root *").length > 0'), {
        timeout,
        what: 'the page to render',
      });
    },
    /** The window's pixels as the X server shows them (WebDriver's own screenshot can
     *  stall while the web view paints without compositing). */
    async screenshot(file) {
      fs.mkdirSync(path.dirname(file), { recursive: true });
      const window = await waitFor(() => nativeWindow(display), { what: 'the native window' });
      const grab = spawnSync(
        '/usr/bin/python3',
        [
          '-c',
          'import sys; from PIL import ImageGrab; x, y, w, h = map(int, sys.argv[2:6]); ' +
            'ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=sys.argv[1]).save(sys.argv[6])',
          display,
          String(window.x),
          String(window.y),
          String(window.width),
          String(window.height),
          file,
        ],
        { encoding: 'utf8', timeout: 30000 },
      );
      if (grab.status !== 0) throw new Error(`screenshot: ${grab.stderr || grab.error}`);
      return file;
    },
    /** Ends the session (the host closes its window) and the driver. */
    async close() {
      await withTimeout(driver.quit(), 20000, 'session end').catch(() => {});
      driverProc.kill('SIGTERM');
      if (driverProc.exitCode === null) await withTimeout(once(driverProc, 'exit'), 5000, 'driver exit').catch(() => {});
      // Whatever is left of the app goes; it may have ended on its own once the session
      // closed (or never have started), which is no failure of closing.
      try {
        process.kill(pid(), 'SIGKILL');
      } catch {
        /* already gone */
      }
    },
  };
  return app;
}

/** Starts `quarvo` directly (no WebDriver), as the desktop would for a second launch. */
export async function runQuarvo({ display, profile, args = [], timeout = 20000 }) {
  const proc = track(
    spawn(quarvoBin, args, { env: appEnv(display, profile), stdio: ['ignore', 'pipe', 'pipe'], detached: true }),
  );
  let output = '';
  proc.stdout.on('data', (d) => (output += d));
  proc.stderr.on('data', (d) => (output += d));
  const [status] = await withTimeout(once(proc, 'exit'), timeout, 'quarvo').catch((e) => {
    proc.kill('SIGKILL');
    throw e;
  });
  return { status, output };
}

/** Writes the host's window, as the X server shows it, to a PNG file (ImageMagick's `import`). */
export function captureWindow(display, file) {
  const target = nativeWindow(display)?.id ?? 'root';
  const shot = spawnSync('import', ['-window', target, file], {
    env: { ...process.env, DISPLAY: display },
    encoding: 'utf8',
    timeout: 30000,
  });
  if (shot.status !== 0) throw new Error(`import -window ${target} failed: ${shot.error?.message ?? shot.stderr}`);
  return file;
}

/** Title, geometry and size hints of the host's top-level window, as the X server sees them. */
export function nativeWindow(display) {
  const tree = spawnSync('xwininfo', ['-root', '-tree'], { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
  const line = tree.stdout.split('\n').find((l) => l.includes(`"${WINDOW_TITLE}"`));
  if (!line) return null;
  const m = line.match(/^\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/);
  if (!m) return null;
  const [, id, title, width, height, x, y] = m;
  const hints = spawnSync('xprop', ['-id', id, 'WM_NORMAL_HINTS'], {
    env: { ...process.env, DISPLAY: display },
    encoding: 'utf8',
  }).stdout;
  const min = hints.match(/minimum size: (\d+) by (\d+)/);
  return {
    id,
    title,
    width: Number(width),
    height: Number(height),
    x: Number(x),
    y: Number(y),
    minWidth: min ? Number(min[1]) : null,
    minHeight: min ? Number(min[2]) : null,
  };
}
