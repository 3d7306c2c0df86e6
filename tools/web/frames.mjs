// Runs a web game linked with the frames kit (zeb::test) in Debian's
// Chromium, headless, in the place of the game itself: the program that
// zeb-frames runs for a web build's frame test (zeb_add_frame_test).
//
//   node tools/web/frames.mjs [--env NAME=value]... <game.js> [ARG...]
//
// zeb-frames starts it as it would start a desktop game: in the game's
// working folder (the scratch folder, with the DATA files in it), with the
// kit's variables set. The page of its own that it opens gets what the
// desktop's game would: the files of that folder in the page's working
// directory, the script at its own path, the arguments, and in its
// environment the kit's variables and each --env. The game's standard
// output and error come out on this program's, the frame log and the dump
// the page wrote go where ZEB_FRAMES_LOG and ZEB_FRAMES_DUMP say, and it
// ends with the game's exit status, or by SIGABRT where the page stopped (a
// trap, an abort), as a desktop game that crashes ends by its signal.
//
// The kit's build never hands the thread to the browser (kit/kit.cpp), so
// the game runs from its start to its exit at once, without real waiting:
// every yield of zeb's wait reads Module.zebHeld (lib/web.cpp), which the
// page counts, and a yield is said on the standard error. A page that has
// not ended after WAIT seconds has hung. The game's folder is served on
// 127.0.0.1 (browser.mjs); the page and the files come from this program.
// The browser keeps its profile under a home of its own, not in the game's
// (zeb-frames makes the scratch folder HOME).
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { launch } from './browser.mjs';

const WAIT = 250;  // seconds, within the 300 that zeb_add_frame_test gives a test
const PREFIX = '/__zeb-frames';  // the page and the files, served from here

// Says what is wrong and ends with zeb-frames' status for a run that failed.
function fail(why) {
  process.stderr.write(`frames.mjs: ${why}\n`);
  process.exit(1);
}

// Every file under a folder, by its path from there; folders end in '/'.
function tree(root, sub = '') {
  const out = [];
  for (const name of readdirSync(join(root, sub)).sort()) {
    const rel = sub + name;
    if (statSync(join(root, rel)).isDirectory()) out.push(rel + '/', ...tree(root, rel + '/'));
    else out.push(rel);
  }
  return out;
}

// Runs in the page before main: the environment set, the files fetched
// into the file system (the working directory's by their relative paths,
// the script at its absolute one), the folders of the log and the dump
// made, main held until the files are in. FS, ENV and the run
// dependencies are emscripten's names in the game's script.
function prepare(setup) {
  Object.assign(ENV, setup.env);
  addRunDependency('zeb-frames');
  const put = (path, i) => fetch(setup.prefix + '/file/' + i).then(r => {
    if (!r.ok) throw new Error(`${path}: ${r.status}`);
    return r.arrayBuffer();
  }).then(b => {
    const dir = path.slice(0, path.lastIndexOf('/'));
    if (dir) FS.mkdirTree(dir);
    FS.writeFile(path, new Uint8Array(b));
  });
  for (const f of setup.files) if (f.endsWith('/')) FS.mkdirTree(f.slice(0, -1));
  for (const f of setup.outs) FS.mkdirTree(f.slice(0, f.lastIndexOf('/')));
  Promise.all(setup.files.map((f, i) => f.endsWith('/') ? null : put(f, i)))
    .then(() => removeRunDependency('zeb-frames'),
          e => { console.error('frames.mjs: cannot give the page ' + e.message); window.zebFramesEnd = { abort: 'no files' }; });
}

// The page: the canvas, emscripten's Module with the game's arguments, its
// output as console messages, its end in window.zebFramesEnd; then the game.
function page(game, setup, args) {
  return `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>${basename(game)}</title></head>
<body><canvas id="canvas" width="320" height="240"></canvas>
<script>
window.Module = {
  canvas: document.getElementById('canvas'),
  noAudioDecoding: true,
  arguments: ${JSON.stringify(args)},
  print: t => console.log(t),
  printErr: t => console.error(t),
  preRun: [() => (${prepare})(${JSON.stringify(setup)})],
  onExit: status => { window.zebFramesEnd = { status }; },
  onAbort: what => { window.zebFramesEnd = { abort: String(what) }; },
};
window.zebFramesYields = 0;
Object.defineProperty(Module, 'zebHeld', { get: () => { window.zebFramesYields++; return null; } });
</script>
<script src="${encodeURIComponent(basename(game))}"></script>
</body></html>
`;
}

const argv = process.argv.slice(2);
const env = {};
while (argv[0] === '--env' && argv.length > 1) {
  const [name, ...value] = argv[1].split('=');
  env[name] = value.join('=');
  argv.splice(0, 2);
}
if (!argv.length || argv[0].startsWith('-')) {
  console.error('usage: node tools/web/frames.mjs [--env NAME=value]... <game.js> [ARG...]');
  process.exit(2);
}
const game = resolve(argv[0]);
const args = argv.slice(1);

// The files the page gets: the working folder's, then the script.
const here = process.cwd();
const files = tree(here);
const sources = files.map(f => join(here, f));
const kit = process.env;
if (kit.ZEB_FRAMES_SCRIPT) {
  files.push(resolve(kit.ZEB_FRAMES_SCRIPT));
  sources.push(resolve(kit.ZEB_FRAMES_SCRIPT));
}
for (const name of ['ZEB_FRAMES_SCRIPT', 'ZEB_FRAMES_LOG', 'ZEB_FRAMES_DUMP', 'ZEB_FRAMES_LIMIT', 'ZEB_FRAMES_DRAW_MS'])
  if (kit[name] !== undefined) env[name] = /_(SCRIPT|LOG|DUMP)$/.test(name) ? resolve(kit[name]) : kit[name];
const outs = [env.ZEB_FRAMES_LOG, env.ZEB_FRAMES_DUMP].filter(Boolean);
const setup = { env, files, outs, prefix: PREFIX };

process.env.HOME = mkdtempSync(join(tmpdir(), 'zeb-frames-'));
const { browser, url, close: stop } = await launch(dirname(game));
const close = async () => {
  await stop();
  rmSync(process.env.HOME, { recursive: true, force: true });
};
let end;
try {
  const tab = await browser.newPage();
  tab.on('console', m => (m.type() === 'log' ? process.stdout : process.stderr).write(m.text() + '\n'));
  tab.on('pageerror', e => process.stderr.write(`frames.mjs: page error: ${e.message}\n`));
  await tab.route(u => u.pathname.startsWith(PREFIX), route => {
    const path = new URL(route.request().url()).pathname.slice(PREFIX.length);
    if (path === '.html') return route.fulfill({ contentType: 'text/html; charset=utf-8', body: page(game, setup, args) });
    const i = path.startsWith('/file/') ? Number(path.slice(6)) : -1;
    if (!sources[i]) return route.fulfill({ status: 404 });
    return route.fulfill({ contentType: 'application/octet-stream', body: readFileSync(sources[i]) });
  });
  await tab.goto(url + PREFIX.slice(1) + '.html');
  end = await (await tab.waitForFunction(() => window.zebFramesEnd, null, { timeout: WAIT * 1000, polling: 50 })
    .catch(e => { throw e.name === 'TimeoutError' ? new Error(`the page did not end within ${WAIT} s`) : e; })).jsonValue();
  const yields = await tab.evaluate(() => window.zebFramesYields);
  if (yields) process.stderr.write(`frames.mjs: the game handed the thread to the browser ${yields} times\n`);
  // The page's frame log and dump, as base64, into the files named for them.
  const out = await tab.evaluate(paths => paths.map(p => {
    let bytes;
    try {
      bytes = FS.readFile(p);
    } catch {
      return null;
    }
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }), outs);
  for (const [i, p] of outs.entries())
    if (out[i] !== null) writeFileSync(p, Buffer.from(out[i], 'base64'));
} catch (e) {
  await close();
  fail(String(e.message || e).split('\n')[0]);
}
await close();
if (end.abort !== undefined) {
  process.stderr.write(`frames.mjs: the game stopped: ${end.abort}\n`);
  process.kill(process.pid, 'SIGABRT');
}
process.exit(end.status);
