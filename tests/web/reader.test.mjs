// The page as a screen reader meets it in Chromium: read through the browser's accessibility
// tree (what it hands a reader), pressed and focused through the controls' elements as a reader
// does, while the keys still reach the program.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {sharedPage, layoutBoxes, frameAt, mainWindow, programEnded} from './page.mjs';

const CAPTION = 'Corvalina By Orvo Quarzello Zelandri';
const SIX = 'Re di cuori, Fante di fiori, Re di picche, Donna di quadri, Donna di fiori, Fante di quadri';
const FIVE = 'Donna di cuori, Re di fiori, Fante di cuori, Donna di picche, Re di quadri';
const MEMO1 = 'Ora, cercherò di controllare Il tuo pensiero.\nPrego, scegli mentalmente una carta e concentrati ' +
              'su di \nessa.\nPer favore, non cliccare sulla tua carta!\nAgirò tramite il controllo del tuo ' +
              'pensiero... \n\nDopo aver memorizzato la tua carta, passa alla pagina \nsuccessiva premendo il tasto Avanza';
const MEMO2 = 'E adesso, pronuncia il nome della tua \ncarta.\nPer favore, non omettere di farlo, è \n' +
              'molto importante. \nPoi premi il tasto Avanza';
const MEMO3 = 'Ho selezionato la tua carta e l\'ho \nrimossa dal gruppo. \nSorpreso?';
const MESSAGE = 'Codice realizzato da Dalmiro Zelandri da un idea di un altro.......';

const titlePage = ['text Corvalina', 'button Informazioni', 'text Corvalina', 'text Una produzione QUARZELLO SOFT',
                   'button Inizia'];
const boxes = layoutBoxes();
const shared = sharedPage();
// The page once it serves readers: the moment after its first drawing.
async function openPage(options) {
  const opened = await shared.open(options);
  await opened.page.locator('#keys[aria-activedescendant]').waitFor({state: 'attached'});
  return opened;
}

// What Chromium hands a screen reader: each window (its role, name, description and whether it
// is modal) with its controls as "role name" in reading order (a text box's name is its text),
// the control the reader is told has the focus, and what the page last said.
async function readerView(page) {
  const cdp = await page.context().newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (n, name) => n.properties?.find((p) => p.name === name)?.value;
  const line = (n) => {
    const role = n.role.value === 'StaticText' ? 'text' : n.role.value;
    const name = role === 'textbox' ? n.value?.value ?? '' : n.name?.value;
    const marks = [property(n, 'disabled')?.value && '[disabled]',
                   property(n, 'keyshortcuts') && `[keys ${property(n, 'keyshortcuts').value}]`].filter(Boolean);
    return [role, name, ...marks].join(' ');
  };
  const windows = [];
  let focus = null;
  const walk = (n, controls) => {
    if (!n) return;
    const role = n.role?.value;
    if (!n.ignored && (role === 'group' || role === 'dialog')) {
      const window = {role, name: n.name?.value, controls: []};
      if (role === 'dialog') Object.assign(window, {description: n.description?.value, modal: property(n, 'modal')?.value});
      windows.push(window);
      controls = window.controls;
    } else if (!n.ignored && role === 'textbox' && !controls) {
      const target = property(n, 'activedescendant')?.relatedNodes?.[0]?.backendDOMNodeId;
      const shown = nodes.find((other) => other.backendDOMNodeId === target && !other.ignored);
      focus = shown ? line(shown) : null;
      return;
    } else if (!n.ignored && controls && ['button', 'textbox', 'image', 'StaticText'].includes(role)) {
      controls.push(line(n));
      return;
    }
    for (const id of n.childIds || []) walk(byId.get(id), controls);
  };
  walk(nodes[0], null);
  const said = await page.locator('[aria-live=polite]').textContent();
  return {windows, focus, said};
}

// A reader's press: the browser clicks the control's element, as it does for a reader's
// default action; the pointer never reaches those elements.
const elementOf = (page, name) => page.locator('#desktop button', {hasText: name});
const press = (page, name) => elementOf(page, name).dispatchEvent('click');

// Where a control's element is on the page, and where its pixels are: the window's canvas, the
// frame, the control's place in the layout (all in CSS pixels at a scaling the page undoes).
async function placeOf(element, page, control, ratio) {
  const canvas = await mainWindow(page).boundingBox(), {border, top} = frameAt(ratio);
  const shown = await element.boundingBox();
  return {
    element: [shown.x, shown.y, shown.width, shown.height].map((v) => Math.round(v)),
    pixels: [canvas.x + border / ratio + control.left, canvas.y + top / ratio + control.top, control.width,
             control.height].map((v) => Math.round(v)),
  };
}

for (const ratio of [1, 2]) {
  test(`a screen reader reads the title page, each control over its pixels, at device pixel ratio ${ratio}`, async () => {
    const {page, context, errors} = await openPage({deviceScaleFactor: ratio});
    const view = await readerView(page);
    assert.deepEqual(view.windows, [{role: 'group', name: CAPTION, controls: titlePage}]);
    assert.equal(view.focus, 'button Inizia', 'the reader is told the program\'s focus');
    for (const [name, control] of [['Inizia', boxes.Button2], ['Informazioni', boxes.Button3]]) {
      const {element, pixels} = await placeOf(elementOf(page, name), page, control, ratio);
      assert.deepEqual(element, pixels, `${name}'s element lies over its pixels`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('pressing "Inizia" and "Avanza --->" as a reader does plays the trick, each page read and said', async () => {
  const {page, context, errors} = await openPage();
  // The pointer goes through the elements: what is under it there is the canvas.
  const {x, y} = await elementOf(page, 'Inizia').boundingBox();
  assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x + 5, y + 5).tagName, [x, y]), 'CANVAS');
  await press(page, 'Inizia');
  let view = await readerView(page);
  assert.deepEqual(view.windows[0].controls,
                   ['text Corvalina', 'button Informazioni', `textbox ${MEMO1}`, `image ${SIX}`, 'button Avanza --->']);
  assert.equal(view.said, `${MEMO1}\n${SIX}`, 'the new page is said in reading order');
  const avanza = await placeOf(elementOf(page, 'Avanza'), page, boxes.Button1, 1);
  assert.deepEqual(avanza.element, avanza.pixels);

  await press(page, 'Avanza');
  view = await readerView(page);
  assert.deepEqual(view.windows[0].controls,
                   ['text Corvalina', 'button Informazioni', `textbox ${MEMO2}`, 'button Avanza --->']);
  assert.equal(view.said, MEMO2);

  await press(page, 'Avanza');
  view = await readerView(page);
  assert.deepEqual(view.windows[0].controls,
                   ['text Corvalina', 'button Informazioni', `textbox ${MEMO3}`, `image ${FIVE}`, 'button Avanza --->']);
  assert.equal(view.said, `${MEMO3}\n${FIVE}`);

  await press(page, 'Avanza');
  assert.equal(await programEnded(page), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a button the program has hidden cannot be pressed through the element a reader kept', async () => {
  const {page, context} = await openPage();
  const inizia = await elementOf(page, 'Inizia').elementHandle();
  await press(page, 'Inizia');
  const secondPage = await readerView(page);
  assert.equal(await inizia.evaluate((element) => element.isConnected), false, 'its element left the page');
  await inizia.evaluate((element) => element.click());
  assert.deepEqual(await readerView(page), secondPage);
  await context.close();
});

test('the information box is a modal dialog to a reader: its message, OK as default, nothing pressed behind it', async () => {
  const {page, context} = await openPage();
  await press(page, 'Informazioni');
  const view = await readerView(page);
  assert.deepEqual(view.windows, [
    {role: 'group', name: CAPTION, controls: []},
    {role: 'dialog', name: 'Corvalina', description: MESSAGE, modal: true, controls: [`text ${MESSAGE}`, 'button OK [keys Enter]']},
  ]);
  assert.equal(view.focus, 'button OK [keys Enter]');
  // "Inizia" behind the box, pressed through its element all the same, changes nothing.
  await press(page, 'Inizia');
  assert.deepEqual(await readerView(page), view);
  await press(page, 'OK');
  assert.deepEqual(await readerView(page), {windows: [{role: 'group', name: CAPTION, controls: titlePage}],
                                            focus: 'button Informazioni', said: ''});
  await context.close();
});

test('Tab and a reader\'s focus move the program\'s focus, and the keys still reach the program', async () => {
  const {page, context} = await openPage();
  await page.keyboard.press('Tab');
  assert.equal((await readerView(page)).focus, 'button Informazioni', 'the focus walk is reported');
  // A reader puts the browser's focus on "Inizia": the program's focus follows, the keys'
  // textarea takes the browser's back, and Enter presses "Inizia".
  await elementOf(page, 'Inizia').evaluate((element) => element.focus());
  assert.equal((await readerView(page)).focus, 'button Inizia');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
  await page.keyboard.press('Enter');
  assert.equal((await readerView(page)).windows[0].controls.at(-1), 'button Avanza --->');
  // Into the text box the same way, and what is typed there is read back.
  await page.locator('#desktop [role=textbox]').evaluate((element) => element.focus());
  await page.evaluate(() => {
    window.focusNews = 0;
    new MutationObserver((records) => { window.focusNews += records.length; })
        .observe(document.getElementById('keys'), {attributeFilter: ['aria-activedescendant']});
  });
  await page.keyboard.press('Control+Home');
  await page.keyboard.insertText('è');
  assert.equal((await readerView(page)).windows[0].controls[2], `textbox è${MEMO1}`);
  assert.equal(await page.evaluate(() => window.focusNews), 0, 'typing tells the reader of no focus anew');
  await context.close();
});
