// The page's start-up against its floor, side by side in one Chromium: the time from
// navigation to the window fully drawn (the 'drawn' mark), the median of alternating runs,
// and what the page's files weigh over the wire, raw and gzipped.
//   node bench/web/page-load.mjs [runs]     (bench/web/page-load.sh builds what it needs)
import {createServer} from 'node:http';
import {readFileSync, readdirSync, statSync, existsSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {join, extname, normalize, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const {chromium} = createRequire(join(root, 'tests/web/package.json'))('playwright-core');
const folders = {page: join(root, 'build-web/Corvalina'), floor: join(root, 'build-web/bench/web/floor')};
for (const folder of Object.values(folders))
  if (!existsSync(join(folder, 'index.html'))) throw new Error(`${folder} is not built (bench/web/page-load.sh)`);

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = createServer((request, response) => {
  const [, name, ...rest] = decodeURIComponent(new URL(request.url, 'http://x').pathname).split('/');
  const folder = folders[name];
  const file = folder && normalize(join(folder, rest.join('/') || 'index.html'));
  if (!file || !file.startsWith(folder) || !existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'});
  response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu']});
async function drawnAfter(name) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${base}/${name}/`);
  await page.waitForFunction(() => performance.getEntriesByName('drawn').length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName('drawn')[0].startTime);
  await context.close();
  return ms;
}
const runs = Number(process.argv[2] || 15);
const times = {page: [], floor: []};
for (let i = 0; i < runs; ++i)
  for (const name of i % 2 ? ['floor', 'page'] : ['page', 'floor']) times[name].push(await drawnAfter(name));
await browser.close();
server.close();

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const page = median(times.page), floor = median(times.floor);
console.log(`navigation to drawn, median of ${runs}: page ${page.toFixed(1)} ms, floor ${floor.toFixed(1)} ms, ` +
            `ratio ${(page / floor).toFixed(2)}`);
let raw = 0, gzipped = 0;
console.log('the page over the wire:');
for (const name of readdirSync(folders.page).sort()) {
  const bytes = readFileSync(join(folders.page, name));
  const packed = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(`  ${name.padEnd(16)} ${String(bytes.length).padStart(9)} bytes ${String(packed).padStart(9)} gzipped`);
}
console.log(`  ${'all'.padEnd(16)} ${String(raw).padStart(9)} bytes ${String(gzipped).padStart(9)} gzipped`);
