// What the browser test and the page benchmark share: the page served on this machine's
// loopback, Debian's chromium with software WebGL through playwright-core, and a player's
// hands on the page (touches with several fingers, through the DevTools protocol as a phone
// sends them), the game read through the page's test hooks (?test).
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');

// Serves the folder on 127.0.0.1 at a free port; resolves to [address, stop].
export async function serve(site) {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), site, '0', '127.0.0.1'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await Promise.race([
    once(server.stdout, 'data'),
    once(server, 'exit').then(() => { throw new Error('the page server did not start'); }),
  ]);
  return [String(line).trim(), () => server.kill()];
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // No GPU here: WebGL through chromium's software path (SwiftShader), chosen by chromium
    // itself (forcing ANGLE's SwiftShader with --use-angle halves the frame rate).
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage'],
  });
}

// A page of the game at the given size, like a phone's (touch) or a desktop's browser.
export async function open(browser, address, { width = 1334, height = 750, scale = 1, query = '' } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, errors, log, url: `${address}?test${query}` };
}

export async function started(page, timeout = 90000) {
  await page.waitForFunction(() => window.survivor && window.survivor.started, null, { timeout });
}

// One script command in the running game: its output line ("" for none).
export async function command(page, line) {
  const out = await page.evaluate((l) => window.survivor.command(l), line);
  if (out.startsWith('error: ')) throw new Error(`${line}: ${out}`);
  return out;
}

export async function state(page) {
  return JSON.parse(await command(page, 'dump'));
}

// Waits (in page time) until the state passes the check; the last state.
export async function until(page, check, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (check(s)) return s;
    if (Date.now() > end) throw new Error(`no ${what} after ${timeout / 1000} s: ${JSON.stringify(s).slice(0, 400)}`);
    await page.waitForTimeout(100);
  }
}

// The page position (CSS pixels) of a point of the UI's design space: 1334 x 750 scaled to fit
// the canvas, from its top-left corner (the UI root takes the rest of a wider screen).
export async function pagePoint(page, [x, y]) {
  return page.evaluate(([dx, dy]) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(r.width / 1334, r.height / 750);
    return [r.left + dx * scale, r.top + dy * scale];
  }, [x, y]);
}

// The centre of a UI element, in design coordinates.
export async function centre(page, path) {
  const e = JSON.parse(await command(page, `dump ui ${path}`));
  if (!e.visible) throw new Error(`${path} is hidden`);
  return [e.x + e.width / 2, e.y + e.height / 2];
}

// Fingers on the touch screen: each finger is {id, x, y} in page pixels.
export class Hands {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  points() {
    return [...this.down.entries()].map(([id, [x, y]]) => ({ id, x, y, radiusX: 8, radiusY: 8 }));
  }
  async press(id, [x, y]) {
    this.down.set(id, [x, y]);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, [x, y]) {
    this.down.set(id, [x, y]);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async lift(id) {
    const [x, y] = this.down.get(id);
    this.down.delete(id);
    // Chromium ends the points a touchEnd lists (the fingers lifted), not those left out.
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x, y }] });
  }
  // A tap with one more finger, the others staying where they are.
  async tap(id, point) {
    await this.press(id, point);
    await new Promise((r) => setTimeout(r, 80));
    await this.lift(id);
  }
}

export async function tapUi(page, hands, path, finger = 9) {
  await hands.tap(finger, await pagePoint(page, await centre(page, path)));
}
