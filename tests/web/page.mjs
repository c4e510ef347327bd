// What the browser tests share: a static server for the page folder, Debian's Chromium, the
// stored layout's boxes, the Linux build's pictures of the pages, and ways to look at a window.
import {execFileSync} from 'node:child_process';
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, extname, normalize, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {before, after} from 'node:test';
import {chromium} from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const pageFolder = process.env.CORVALINA_WEB_PAGE;
const referenceProgram = process.env.CORVALINA_WEB_REFERENCE;
if (!pageFolder || !existsSync(join(pageFolder, 'index.html')))
  throw new Error('CORVALINA_WEB_PAGE must name the web build\'s page folder (build-web/Corvalina)');

// The classic frame the page draws around each window, at 96 dpi, and in device pixels at a
// device pixel ratio.
export const frame = {border: 4, top: 23};
export function frameAt(ratio) {
  const px = (length) => Math.max(1, Math.floor(length * ratio + 0.5));  // as the layout rounds
  return {border: px(4), top: px(4) + px(18) + px(1)};
}

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// Serves `folder` under /<name>/ on 127.0.0.1, on a port of its own.
export async function serveFolder(folder, name) {
  const prefix = `/${name}/`;
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (!path.startsWith(prefix)) return response.writeHead(404).end();
    let file = normalize(join(folder, path.slice(prefix.length) || 'index.html'));
    if (!file.startsWith(normalize(folder)) || !existsSync(file)) return response.writeHead(404).end();
    response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream'});
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, url: `http://127.0.0.1:${server.address().port}${prefix}`};
}

export const servePage = () => serveFolder(pageFolder, 'Corvalina');

export function launchBrowser() {
  return chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu']});
}

// The page in a context of its own (a viewport of 800 by 600 unless `options` say otherwise),
// once its main window shows; the errors it reports are gathered in `errors`.
export async function openWindow(browser, url, options = {}) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, ...options});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(url);
  await mainWindow(page).waitFor({state: 'visible'});
  return {page, context, errors};
}

// The page served and one Chromium for a test file, from its first test to its last:
// `browser` and `url` once the tests run, and `open` (openWindow's page on them).
export function sharedPage() {
  const shared = {open: (options) => openWindow(shared.browser, shared.url, options)};
  let served;
  before(async () => {
    served = await servePage();
    shared.url = served.url;
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    served?.server.close();
  });
  return shared;
}

// Each control's box in the stored layout, by name.
export function layoutBoxes() {
  const boxes = {};
  let name = null;
  for (const line of readFileSync(join(here, '../../ui/Unit1.layout'), 'latin1').split('\n')) {
    const object = line.match(/^\s*object (\w+):/);
    if (object) {
      name = object[1];
      boxes[name] = {};
    }
    const value = line.match(/^\s*(Left|Top|Width|Height) = (-?\d+)/);
    if (name && value) boxes[name][value[1].toLowerCase()] ??= Number(value[2]);
  }
  return boxes;
}

// The Linux build's picture of each page at a device pixel ratio's density, as {width, height, rgb}.
export function linuxPages(ratio) {
  const folder = mkdtempSync(join(tmpdir(), 'corvalina-pages-'));
  const {border, top} = frameAt(ratio);
  execFileSync(referenceProgram, [folder, String(Math.round(96 * ratio)), String(border), String(top)]);
  return [1, 2, 3, 4].map((n) => {
    const bytes = readFileSync(join(folder, `page${n}.ppm`));
    const header = bytes.toString('latin1', 0, 40).match(/^P6\n(\d+) (\d+)\n255\n/);
    return {width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(header[0].length)};
  });
}

export const mainWindow = (page) => page.locator('canvas[data-window]').first();

// The main window's client area as the page shows it, in device pixels.
export async function clientPixels(page, ratio = 1) {
  return page.evaluate(({border, top}) => {
    const canvas = document.querySelector('canvas[data-window]');
    const width = canvas.width - 2 * border, height = canvas.height - top - border;
    const data = canvas.getContext('2d').getImageData(border, top, width, height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return {width, height, rgba: btoa(binary)};
  }, frameAt(ratio)).then(({width, height, rgba}) => ({width, height, rgba: Buffer.from(rgba, 'base64')}));
}

// Where each pixel of a page's client area differs from the Linux picture: inside `allowed`
// (the anti-aliased label's box) and elsewhere.
export function differences(shown, linux, allowed) {
  if (shown.width !== linux.width || shown.height !== linux.height)
    throw new Error(`client ${shown.width}x${shown.height} on the page, ${linux.width}x${linux.height} on Linux`);
  let inside = 0, outside = 0;
  for (let y = 0; y < shown.height; ++y)
    for (let x = 0; x < shown.width; ++x) {
      const i = y * shown.width + x;
      if (shown.rgba[4 * i] === linux.rgb[3 * i] && shown.rgba[4 * i + 1] === linux.rgb[3 * i + 1] &&
          shown.rgba[4 * i + 2] === linux.rgb[3 * i + 2])
        continue;
      const within = x >= allowed.left && x < allowed.left + allowed.width && y >= allowed.top &&
                     y < allowed.top + allowed.height;
      if (within) ++inside;
      else ++outside;
    }
  return {inside, outside};
}

// Clicks the middle of a control of the main window (or of any box in its client area).
export async function clickControl(page, box, ratio = 1) {
  const canvas = await mainWindow(page).boundingBox();
  await page.mouse.click(canvas.x + frame.border + box.left + box.width / 2,
                         canvas.y + frame.top + box.top + box.height / 2);
}

export async function programEnded(page) {
  await page.waitForSelector('body[data-exit-code]', {timeout: 10000});
  return Number(await page.getAttribute('body', 'data-exit-code'));
}
