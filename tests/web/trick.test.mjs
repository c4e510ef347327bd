// The program as a web page in Debian's Chromium: the trick by mouse, touch and keyboard,
// the information box modal, text with an Italian keyboard's letters, the clipboard, and each
// page's client area against the Linux build's at device pixel ratios 1 and 2.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {sharedPage, layoutBoxes, linuxPages, clientPixels, differences, clickControl, mainWindow,
        programEnded} from './page.mjs';

const boxes = layoutBoxes();
const shared = sharedPage();
const openPage = shared.open;

// The label drawn in the anti-aliased face, where pixels may differ as on Windows.
const comicLabel = (scale) => ({left: boxes.Label3.left * scale, top: boxes.Label3.top * scale,
                                width: boxes.Label3.width * scale, height: boxes.Label3.height * scale});

// At a higher density the window keeps its outer size and the scaled form shows its top-left
// part above scroll bars, the buttons beyond them: the title page is what can be compared there.
for (const ratio of [1, 1.25, 2]) {
  const pages = ratio === 1 ? 4 : 1;
  test(`${pages === 4 ? 'each page matches' : 'the title page matches'} the Linux build's pixels at device pixel ratio ${ratio}`, async () => {
    const linux = linuxPages(ratio);
    const {page, context, errors} = await openPage({deviceScaleFactor: ratio});
    const counts = [];
    let previous = null;
    for (let n = 0; n < pages; ++n) {
      if (n === 1) await clickControl(page, boxes.Button2);
      if (n >= 2) await clickControl(page, boxes.Button1);
      const shown = await clientPixels(page, ratio);
      if (previous) assert.ok(!shown.rgba.equals(previous.rgba), `page ${n + 1} came after page ${n}`);
      previous = shown;
      const {inside, outside} = differences(shown, linux[n], comicLabel(ratio));
      counts.push({page: n + 1, inside, outside});
    }
    console.log(`ratio ${ratio}: differing pixels per page`, JSON.stringify(counts));
    for (const {page: n, inside, outside} of counts) {
      assert.equal(outside, 0, `page ${n}: pixels outside the Comic label differ from Linux`);
      assert.ok(inside <= 600 * ratio * ratio, `page ${n}: ${inside} pixels of the Comic label differ`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('the trick by mouse ends the program, and the page offers a new start', async () => {
  const {page, context, errors} = await openPage();
  assert.equal(await page.title(), 'Corvalina');
  await clickControl(page, boxes.Button2);
  for (let step = 0; step < 3; ++step) await clickControl(page, boxes.Button1);
  assert.equal(await programEnded(page), 0);
  assert.equal(await page.locator('canvas[data-window]').count(), 0, 'the window went');
  await page.getByRole('button', {name: 'Ricomincia'}).click();
  await mainWindow(page).waitFor({state: 'visible'});
  assert.deepEqual(errors, []);
  await context.close();
});

test('a change of the device pixel ratio while the page is open lays the window out anew', async () => {
  const {page, context, errors} = await openPage();
  const before = await mainWindow(page).boundingBox();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {width: 800, height: 600, deviceScaleFactor: 2, mobile: false});
  // The ratio has changed; headless Chromium's emulation does not tell the page, as zooming
  // does with a resize, so the test tells it.
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForFunction(() => {
    const canvas = document.querySelector('canvas[data-window]');
    return canvas && canvas.width >= 2 * canvas.getBoundingClientRect().width - 1;
  });
  const after = await mainWindow(page).boundingBox();
  // The same size on the page, twice the pixels: the backing store at device pixels.
  assert.ok(Math.abs(after.width - before.width) <= 2 && Math.abs(after.height - before.height) <= 2,
            `${JSON.stringify(before)} became ${JSON.stringify(after)}`);
  await clickControl(page, boxes.Button2);
  for (let step = 0; step < 3; ++step) await clickControl(page, boxes.Button1);
  assert.equal(await programEnded(page), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the trick by touch', async () => {
  const {page, context} = await openPage({hasTouch: true});
  const tap = async (box) => {
    const canvas = await mainWindow(page).boundingBox();
    await page.touchscreen.tap(canvas.x + 4 + box.left + box.width / 2, canvas.y + 23 + box.top + box.height / 2);
  };
  await tap(boxes.Button2);
  for (let step = 0; step < 3; ++step) await tap(boxes.Button1);
  assert.equal(await programEnded(page), 0);
  await context.close();
});

test('the information box is modal, and Esc closes it', async () => {
  const {page, context} = await openPage();
  await clickControl(page, boxes.Button3);
  const box = page.locator('canvas.dialog');
  await box.waitFor({state: 'visible'});
  const titlePage = await clientPixels(page);
  // Its caption is the application's title, and it sits in the middle of the main window.
  const main = await mainWindow(page).boundingBox(), dialog = await box.boundingBox();
  assert.ok(Math.abs(main.x + main.width / 2 - (dialog.x + dialog.width / 2)) <= 1);
  // "Inizia" behind it changes nothing.
  await page.mouse.click(main.x + 4 + boxes.Button2.left + 10, main.y + 23 + boxes.Button2.top + 10);
  assert.deepEqual(await clientPixels(page), titlePage);
  await page.keyboard.press('Escape');
  await box.waitFor({state: 'hidden'});
  await clickControl(page, boxes.Button2);
  assert.notDeepEqual(await clientPixels(page), titlePage, 'the main window takes input again');
  await context.close();
});

test('the keyboard alone: the focus walk and Enter play the trick', async () => {
  const {page, context} = await openPage();
  const titlePage = await clientPixels(page);
  // "Inizia" is the first control of the focus walk on the title page.
  await page.keyboard.press('Enter');
  assert.ok(!(await clientPixels(page)).rgba.equals(titlePage.rgba), 'Enter pressed "Inizia"');
  let ended = false;
  for (let i = 0; i < 12 && !ended; ++i) {
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    ended = await page.evaluate(() => document.body.hasAttribute('data-exit-code'));
  }
  assert.ok(ended, 'Tab and Space reached "Avanza --->" and ended the trick');
  assert.equal(await programEnded(page), 0);
  await context.close();
});

test('an Italian keyboard types è, ò and € into a text box, and copy and paste carry them', async () => {
  const {page, context} = await openPage();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: shared.url});
  await clickControl(page, boxes.Button2);
  await clickControl(page, boxes.Memo1);
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Delete');
  await page.keyboard.type('perché ');          // a key that types its letter
  await page.keyboard.insertText('è');          // an input method's or a dead key's result
  await page.keyboard.insertText('ò ');
  // A composition, as an input method or a dead key makes one: only its result is typed.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', {text: 'e', selectionStart: 1, selectionEnd: 1});
  await cdp.send('Input.imeSetComposition', {text: 'eu', selectionStart: 2, selectionEnd: 2});
  await cdp.send('Input.insertText', {text: '€'});
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Control+c');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, 'perché èò €');
  await page.evaluate(() => navigator.clipboard.writeText('incollato'));
  await page.keyboard.press('Control+v');
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Control+c');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'incollato');
  await context.close();
});

test('a browser without WebAssembly is told so on the page in Italian and English', async () => {
  const context = await shared.browser.newContext();
  await context.addInitScript(() => { delete window.WebAssembly; });
  const page = await context.newPage();
  await page.goto(shared.url);
  const notice = page.locator('#notice');
  await notice.waitFor({state: 'visible'});
  assert.match(await notice.textContent(), /non esegue WebAssembly.*cannot run WebAssembly/);
  await context.close();
});

test('a program file missing is said on the page in Italian and English', async () => {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  await page.route('**/Corvalina.wasm', (route) => route.fulfill({status: 404, body: ''}));
  await page.goto(shared.url);
  const notice = page.locator('#notice');
  await notice.waitFor({state: 'visible'});
  assert.match(await notice.textContent(), /Il programma non si avvia.*The program did not start/);
  await context.close();
});
