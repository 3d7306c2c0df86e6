// The web's benchmark, written as Markdown for docs/BENCHMARKS.md:
//
//   node bench/web/bench.mjs <web build folder> <host zebsides>
//
// The demo's site: the size of each file, raw and compressed (gzip -9, what
// a server would send), and so the files of bench/web/fonts.cpp's pages;
// the time from the page's start to the demo's first frame
// (performance.now() at its first present, Module.zebFirst), the median of
// 7 loads, each in a fresh page with nothing cached, and of 7 with the
// on-screen pad shown (touch emulation), in turn; the size of the page's
// own scripts (the pad's and the fullscreen control's by their id). What the
// browser's clocks and timers give (measured in the page). The pacing of
// bench/web/pace.cpp at the default pace and at 60 frames a second. The
// drawing and sprite sets of bench/sides.cpp on the web (its page) and
// natively (the host build's zebsides), side by side with their checksums.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch } from '../../tools/web/browser.mjs';

const build = process.argv[2];
const native = process.argv[3];
const site = join(build, 'site');
const kb = n => (n / 1024).toFixed(1) + ' KB';

// The files of a folder, their sizes raw and compressed, as a table.
const sizes = folder => {
  console.log('| file | size | compressed |\n|---|---:|---:|');
  for (const f of readdirSync(folder).sort()) {
    const bytes = readFileSync(join(folder, f));
    console.log(`| \`${f}\` | ${kb(statSync(join(folder, f)).size)} | ${kb(gzipSync(bytes, { level: 9 }).length)} |`);
  }
};
sizes(site);
console.log('\nThe same title screen in the built-in font (`fonts_builtin`) and in DejaVu Sans (`fonts_file`), ' +
  'bench/web/fonts.cpp:\n');
sizes(join(build, 'bench', 'web', 'fonts-site'));

// The page's own scripts, each by its id (the first has none: the canvas
// and the Module), raw and compressed.
const html = readFileSync(join(site, 'index.html'), 'utf8');
const scripts = [...html.matchAll(/<script( id="([^"]+)")?>([^]*?)<\/script>/g)]
  .map(m => `\`${m[2] || 'canvas and Module'}\` ${kb(Buffer.byteLength(m[3]))} (${kb(gzipSync(m[3], { level: 9 }).length)})`);
console.log(`\nThe page's scripts: ${scripts.join(', ')}.`);

let { browser, url, close } = await launch(site);
// The first frame of the page at address in a fresh context (nothing
// cached) of the given options.
async function first(address, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(url + address);
  await page.waitForFunction(() => window.Module && Module.zebFirst, null, { timeout: 30000 });
  const t = await page.evaluate(() => Module.zebFirst);
  await context.close();
  return t;
}
// 7 loads without the pad and 7 with it shown (on a touch device), taken
// in turn so that both see the same machine; each as its median and range.
const plain = [];
const padded = [];
for (let i = 0; i < 7; i++) {
  plain.push(await first('index.html?scale=1', {}));
  padded.push(await first('index.html?scale=1', { hasTouch: true }));
}
const spread = v => {
  v.sort((a, b) => a - b);
  return `${v[3].toFixed(0)} ms after the page's start (median of 7; ${v[0].toFixed(0)} to ${v[6].toFixed(0)} ms)`;
};
console.log(`\nFirst frame: ${spread(plain)}; with the on-screen pad shown, on a touch device: ${spread(padded)}.`);

const page = await browser.newPage();
await page.goto(url + 'index.html?scale=1');
const clocks = await page.evaluate(async () => {
  const steps = [];
  let t = performance.now();
  while (steps.length < 200) {
    const u = performance.now();
    if (u !== t) steps.push(u - t), t = u;
  }
  const wait = f => new Promise(r => f(r));
  const timeouts = [];
  for (let i = 0; i < 20; i++) {
    const a = performance.now();
    await wait(r => setTimeout(r, 0));
    timeouts.push(performance.now() - a);
  }
  const ch = new MessageChannel();
  const a = performance.now();
  for (let i = 0; i < 2000; i++) await wait(r => { ch.port1.onmessage = r; ch.port2.postMessage(0); });
  const message = (performance.now() - a) / 2000;
  const median = v => v.slice().sort((a, b) => a - b)[v.length >> 1];
  return { step: Math.min(...steps), early: median(timeouts.slice(0, 4)), late: median(timeouts.slice(8)), message };
});
await close();
console.log(`\nThe browser's clock (performance.now()) moves in steps of ${(clocks.step * 1000).toFixed(0)} µs; ` +
  `a timer of 0 ms fires after ${clocks.early.toFixed(1)} ms when few are nested and ${clocks.late.toFixed(1)} ms ` +
  `once five or more are (the browser's own floor); a message through a channel comes back after ` +
  `${(clocks.message * 1000).toFixed(0)} µs on average, which is how the wait hands the thread back without that floor.`);

({ browser, url, close } = await launch(join(build, 'bench', 'web', 'pace-site')));
const pace = await browser.newPage();
const lines = [];
pace.on('console', m => { if (m.text().startsWith('pace ')) lines.push(m.text()); });
await pace.goto(url + 'pace.html');
await pace.waitForFunction(() => window.zebStatus !== undefined, null, { timeout: 60000 });
await close();
console.log('\n' + lines.map(l => '- ' + l.replace(/^pace /, 'Pace ')).join('\n'));

// "side NAME NS CHECKSUM" lines as a map from the name.
const sides = text => new Map(text.split('\n').filter(l => l.startsWith('side ')).map(l => {
  const [, name, ns, sum] = l.split(' ');
  return [name, { ns: Number(ns), sum }];
}));
const host = sides(execFileSync(native, {
  encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'ignore'],
}));
({ browser, url, close } = await launch(join(build, 'bench', 'web', 'sides-site')));
const sidepage = await browser.newPage();
const out = [];
sidepage.on('console', m => out.push(m.text()));
await sidepage.goto(url + 'sides.html');
await sidepage.waitForFunction(() => window.zebStatus !== undefined, null, { timeout: 120000 });
await close();
const web = sides(out.join('\n'));
const ratios = [];
let same = 0;
console.log('\n| set | web ns | native ns | web / native | checksum |\n|---|---:|---:|---:|---|');
for (const [name, w] of web) {
  const n = host.get(name);
  if (!n) continue;
  const r = w.ns / n.ns;
  ratios.push([r, name]);
  same += w.sum === n.sum;
  console.log(`| ${name} | ${w.ns.toFixed(1)} | ${n.ns.toFixed(1)} | ${r.toFixed(2)} | ` +
    (w.sum === n.sum ? `\`${w.sum}\` both` : `web \`${w.sum}\`, native \`${n.sum}\``) + ' |');
}
ratios.sort((a, b) => a[0] - b[0]);
const worst = ratios[ratios.length - 1];
console.log(`\n${ratios.length} sets, ${same} with equal checksums; web / native: median ` +
  `${ratios[ratios.length >> 1][0].toFixed(2)}, the highest ${worst[0].toFixed(2)} (${worst[1]}).`);
