// Drives a game's web page in Debian's Chromium, headless, for the web's
// end-to-end tests (tests/web/) and benchmark (bench/web/).
//
//   node tools/web/browser.mjs <site folder>
//
// Serves the folder on 127.0.0.1 (serve.mjs) and reads commands on standard
// input, one a line, answering each with one line on standard output, "ok"
// and what was asked for, or "error <why>":
//   open <page> [touch] [<js>]  opens the page (e.g. index.html?scale=1),
//                        lets the game run until it has presented its first
//                        frame and holds it (below); with touch, as a touch
//                        device (touch emulation); js, the rest of the
//                        line, is run in the page before its own scripts
//   reload               reloads the page, then as open
//   restart              ends the browser and starts it again (the server
//                        and its address stay); with ZEB_PROFILE, on the
//                        same profile
//   size <w>x<h>         resizes the page's viewport
//   touch <selector...>  fingers on the page, one at the centre of each
//                        element (the first matching each selector), in
//                        place of those before: a finger that stays in the
//                        list moves, the others go down or lift; none: all
//                        lift
//   mouse <down|up> <selector>  the mouse's button pressed or released at
//                        the element's centre
//   run <seconds>        lets the game run that long, then holds it again
//   shot <file.png>      a screenshot of the canvas, as the screen shows it
//   key <down|up> <key>  a real key press or release (Playwright's names:
//                        Enter, ArrowUp, ShiftLeft, KeyA, ...)
//   status               the game's exit status, or "running"
//   eval <expression>    the page's value of a JavaScript expression
//   close                ends the browser and the server, and this program
// Held, the game waits at its next yield to the browser (Module.zebHeld,
// lib/web.cpp): it stops between two frames, and keys pressed meanwhile
// reach it when it goes on, from the frame that a shot saw. The browser is
// Debian's chromium on PATH (ZEB_CHROMIUM names another), without the
// network services a closed machine lacks; Playwright gives it a fresh
// profile of its own (each page in a context of its own), or with
// ZEB_PROFILE=<folder> keeps its profile there, one context for all its
// pages, as a player's browser keeps its storage; Playwright adds
// --no-sandbox, which root needs.
import { chromium } from 'playwright-core';
import { createInterface } from 'node:readline';
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { serve } from './serve.mjs';

// The browser: ZEB_CHROMIUM, or chromium on PATH.
function executable() {
  if (process.env.ZEB_CHROMIUM) return process.env.ZEB_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

const viewport = { width: 1280, height: 800 };

// Starts the browser: a fresh profile, or ZEB_PROFILE's as a context.
function start() {
  const options = {
    executablePath: executable(),
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  };
  const profile = process.env.ZEB_PROFILE;
  return profile ? chromium.launchPersistentContext(profile, { ...options, viewport }) : chromium.launch(options);
}

// Serves the site and starts the browser; resolves to both, their address
// and a close() that ends them. Also used by bench/web/bench.mjs.
export async function launch(site) {
  const { server, url } = await serve(site);
  const browser = await start();
  return { browser, server, url, close: async () => { await browser.close(); server.close(); } };
}

// Set before the page's own scripts run: the game starts held, and hold()
// and release() switch it.
const holding = `
  window.Module = window.Module || {};
  window.zebHold = () => { Module.zebHeld = new Promise(r => { Module.zebRelease = r; }); };
  window.zebRelease = () => { const r = Module.zebRelease; Module.zebHeld = null; if (r) r(); };
  window.zebHold();
`;

let browser;
let server;
let url;
let page = null;
const log = [];

// Keeps a message of the page's, and writes it to standard error.
function note(text) {
  log.push(text);
  process.stderr.write('page: ' + text + '\n');
}

// Lets the game of the page just loaded run until it has presented its
// first frame (or ended), and holds it.
async function first() {
  await page.evaluate(() => window.zebRelease());
  await page.waitForFunction(() => window.zebStatus !== undefined || Module.zebShown, null,
                             { timeout: 30000, polling: 1 });
  await page.evaluate(() => window.zebHold());
}

// The commands, each answering with its result line.
// The centre of the first element matching selector, in the viewport.
async function centre(selector) {
  const box = await page.locator(selector).first().boundingBox();
  if (!box) throw new Error(`no ${selector} on the page`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

let fingers = [];  // the fingers on the page: {x, y, id}
let cdp = null;  // the page's devtools session, which keeps the fingers

const commands = {
  async open(name, ...rest) {
    const touch = rest[0] === 'touch';
    const js = touch ? rest.slice(1) : rest;
    page = await browser.newPage({ viewport, hasTouch: touch });
    fingers = [];
    cdp = await page.context().newCDPSession(page);
    page.on('console', m => note(m.text()));
    page.on('pageerror', e => note('error: ' + e.message));
    await page.addInitScript(holding);
    if (js.length) await page.addInitScript(js.join(' '));
    await page.goto(url + (name || ''));
    await first();
    return 'ok';
  },
  async reload() {
    await page.reload();
    await first();
    return 'ok';
  },
  async restart() {
    await browser.close();
    browser = await start();
    page = null;
    return 'ok';
  },
  async run(seconds) {
    await page.evaluate(() => window.zebRelease());
    await new Promise(r => setTimeout(r, 1000 * Number(seconds)));
    await page.evaluate(() => window.zebHold());
    return 'ok';
  },
  async size(wh) {
    const [width, height] = wh.split('x').map(Number);
    await page.setViewportSize({ width, height });
    return 'ok';
  },
  async touch(...selectors) {
    const points = [];
    for (let i = 0; i < selectors.length; i++) points.push({ ...await centre(selectors[i]), id: i });
    // Chromium lifts the fingers that a touchEnd lists, and moves or puts
    // down those of the others.
    if (fingers.length > points.length)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: fingers.slice(points.length) });
    if (points.length)
      await cdp.send('Input.dispatchTouchEvent',
                     { type: points.length > fingers.length ? 'touchStart' : 'touchMove', touchPoints: points });
    fingers = points;
    return 'ok';
  },
  async mouse(how, selector) {
    const { x, y } = await centre(selector);
    await page.mouse.move(x, y);
    await (how === 'down' ? page.mouse.down() : page.mouse.up());
    return 'ok';
  },
  async shot(file) {
    await page.locator('canvas').screenshot({ path: file });
    return 'ok';
  },
  async key(how, name) {
    await (how === 'down' ? page.keyboard.down(name) : page.keyboard.up(name));
    return 'ok';
  },
  async status() {
    const s = await page.evaluate(() => window.zebStatus);
    return 'ok ' + (s === undefined ? 'running' : s);
  },
  async eval(...words) {
    return 'ok ' + JSON.stringify(await page.evaluate(words.join(' ')));
  },
  async close() {
    return 'ok';
  },
};

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = process.argv[2];
  if (!site) {
    console.error('usage: node tools/web/browser.mjs <site folder>');
    process.exit(2);
  }
  ({ browser, server, url } = await launch(site));
  const lines = createInterface({ input: process.stdin });
  for await (const line of lines) {
    const [name, ...args] = line.trim().split(/\s+/);
    let answer;
    try {
      answer = commands[name] ? await commands[name](...args) : `error unknown command ${name}`;
    } catch (e) {
      answer = 'error ' + String(e.message || e).split('\n')[0] + (log.length ? ' (page: ' + log.slice(-3).join(' | ') + ')' : '');
    }
    process.stdout.write(answer + '\n');
    if (name === 'close') break;
  }
  await browser.close();
  server.close();
}
