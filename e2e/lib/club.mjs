// The demo club as the end-to-end tests use it: its accounts, a private display and
// back-end per test file, and the steps every screen's test starts with.
import { after, before } from 'node:test';
import path from 'node:path';
import { By, Key, launchApp, makeProfile, repoRoot, startDisplay, startServer, waitFor } from './harness.mjs';

export const PASSWORD = 'quarvo123';
export const DIRETOR = { matricula: '2024000001', email: 'diretor@demo.quarvo.test', nascimento: '12/03/1985' };
export const CONSELHEIRO = { matricula: '2024000005', email: 'conselheiro@demo.quarvo.test', nascimento: '14/02/1998' };
export const DESBRAVADOR = { matricula: '2024000006', email: 'desbravador@demo.quarvo.test', nascimento: '09/09/2012' };
export const SHOTS = process.env.QUARVO_SCREENSHOT_DIR ?? path.join(repoRoot, 'build', 'e2e-screenshots');

/** Starts a display and the back-end with the demo club for the file's tests. */
export function useDemoClub() {
  const club = { x: null, server: null };
  before(async () => {
    club.x = await startDisplay();
    club.server = await startServer({ demo: true });
  });
  after(async () => {
    await club.server?.stop();
    await club.x?.stop();
  });
  return club;
}

export const is = (text) => `normalize-space()=${JSON.stringify(text)}`;

export const texts = (app, css) =>
  app.driver.executeScript(`return [...document.querySelectorAll(${JSON.stringify(css)})].map((e) => e.textContent);`);

/** Fills the sign-in form and sends it; the caller decides what to wait for next. */
export async function submitSignIn(app, who, senha = PASSWORD) {
  const d = app.driver;
  await app.waitForPage();
  await waitFor(async () => (await d.findElements(By.css('input[name="matricula"]'))).length > 0, {
    what: 'the sign-in form',
  });
  for (const [name, value] of Object.entries({ ...who, senha })) {
    const input = await d.findElement(By.css(`input[name="${name}"]`));
    await input.clear();
    await input.sendKeys(value);
  }
  await d.findElement(By.xpath(`//button[${is('Entrar no QUARVO')}]`)).click();
}

/** Signs in and waits for the shell. */
export async function signIn(app, who) {
  await submitSignIn(app, who);
  await waitFor(async () => (await texts(app, '.sidebar-member strong')).length > 0, { timeout: 20000, what: 'the shell' });
}

/**
 * Clicks the first element the XPath finds, trying again while it is missing or covered:
 * the busy overlay and dialog transitions cover the page for a moment after each request.
 */
export async function click(app, xpath, what = xpath) {
  await waitFor(
    async () => {
      const el = (await app.driver.findElements(By.xpath(xpath)))[0];
      if (!el) return false;
      // At once: the page scrolls smoothly, and a click sent mid-scroll lands where the element was.
      await app.driver.executeScript('arguments[0].scrollIntoView({block: "center", behavior: "instant"})', el);
      await el.click();
      return true;
    },
    { timeout: 20000, what },
  );
}

/** Opens a module from the sidebar, opening every group first. */
export async function openModule(app, label) {
  const link = `//button[contains(@class,"nav-link")][${is(label)}]`;
  await app.driver.executeScript(
    `document.querySelectorAll('.nav-group-button[aria-expanded="false"]').forEach((b) => b.click());`,
  );
  // The groups open with a transition: a click sent while the links below still move
  // lands on whichever link passes under it, so wait for the sidebar to stand still,
  // and click again should the chosen link still not be the current page.
  await waitFor(
    async () => {
      await waitFor(() => app.driver.executeScript(`return (document.querySelector('.sidebar-nav')?.getAnimations({ subtree: true }) ?? []).every((a) => a.playState !== 'running');`), {
        what: 'the sidebar to stand still',
      });
      await click(app, link, `the link ${label}`);
      return waitFor(async () => (await app.driver.findElements(By.xpath(`${link}[@aria-current="page"]`))).length > 0, {
        timeout: 3000,
        what: `${label} to be the current page`,
      });
    },
    { timeout: 20000, what: `${label} to open` },
  );
}

/** The first element the XPath finds, waited for. */
export async function find(app, xpath, what = xpath) {
  return waitFor(async () => (await app.driver.findElements(By.xpath(xpath)))[0], { timeout: 20000, what });
}

/** Replaces the text of an input with `value`. */
export async function type(el, value) {
  await el.getDriver().executeScript('arguments[0].scrollIntoView({block: "center", behavior: "instant"})', el);
  await el.click();
  await el.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  await el.sendKeys(value);
}

export async function successText(app, text) {
  await find(app, `//*[contains(@class,"success-line")]//span[${is(text)}]`, `the success line "${text}"`);
}

/** Signs one member in with a fresh profile, runs `body`, and closes the window. */
export async function signedIn(club, who, body) {
  const app = await launchApp({ display: club.x.display, profile: makeProfile() });
  try {
    await signIn(app, who);
    await body(app);
  } finally {
    await app.close();
  }
}

export const card = (title) => `//article[.//h3[${is(title)}]]`;
export const dialog = (title) => `//section[@role="dialog"][@aria-label=${JSON.stringify(title)}]`;

/** Signs a member in through the back-end itself and sends one request with that session. */
export async function overHttp(club, who, method, pathName, body) {
  const login = await fetch(`${club.server.url}/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ matricula: Number(who.matricula), email: who.email, ano_nascimento: who.nascimento, senha: PASSWORD }),
  });
  const { access_token: token } = await login.json();
  const answer = await fetch(`${club.server.url}${pathName}`, {
    method,
    headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: answer.status, body: await answer.json() };
}

/** Resizes the window and waits until the page has followed. */
export async function resize(app, width, height) {
  await app.driver.manage().window().setRect({ width, height });
  await waitFor(() => app.driver.executeScript(`return window.innerWidth === ${width}`), { what: `a ${width} px wide page` });
}

/** Pictures of the current screen at the window's minimum size and at the usual one (left at the latter). */
export async function pictures(app, name) {
  for (const [width, height] of [
    [1024, 680],
    [1440, 900],
  ]) {
    await resize(app, width, height);
    // the layout's transitions settle before the picture
    await new Promise((r) => setTimeout(r, 400));
    await app.screenshot(path.join(SHOTS, `${name}-${width}x${height}.png`));
  }
}
