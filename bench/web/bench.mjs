// The web's benchmark, written as Markdown for docs/BENCHMARKS.md:
//
//   node bench/web/bench.mjs <web build folder> <host zebsides>
//
// The demo's site: the size of each file, raw and compressed (gzip -9, what
// a server would send); the time from the page's start to the demo's first
// frame (performance.now() at its first present, Module.zebFirst), the
// median of 7 loads, each in a fresh page with nothing cached. What the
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

console.log('| file | size | compressed |\n|---|---:|---:|');
for (const f of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, f));
  console.log(`| \`${f}\` | ${kb(statSync(join(site, f)).size)} | ${kb(gzipSync(bytes, { level: 9 }).length)} |`);
}

let { browser, url, close } = await launch(site);
const first = [];
for (let i = 0; i < 7; i++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url + 'index.html?scale=1');
  await page.waitForFunction(() => window.Module && Module.zebFirst, null, { timeout: 30000 });
  first.push(await page.evaluate(() => Module.zebFirst));
  await context.close();
}
first.sort((a, b) => a - b);
console.log(`\nFirst frame: ${first[3].toFixed(0)} ms after the page's start (median of 7; ${first[0].toFixed(0)} to ${first[6].toFixed(0)} ms).`);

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
