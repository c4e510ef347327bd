// The page's host for the program: it loads it, hands it the page's keys, text and density
// (browser.js hands over each window's pointer input), and steps it after every input and
// whenever the wake-up it asked for has come. It never waits: a browser's main thread may not.
// The keys' textarea keeps the focus; a screen reader is pointed from it to the element that
// stands for the program's focused control.
'use strict';

(function () {
  const notice = document.getElementById('notice');
  const keys = document.getElementById('keys');

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  if (typeof WebAssembly !== 'object') {
    say('Questo browser non esegue WebAssembly. / This browser cannot run WebAssembly.');
    return;
  }

  let timer = null;
  let ended = false;
  function step() {
    if (ended) return;
    if (timer !== null) clearTimeout(timer);
    timer = null;
    const wait = Module._corvalina_step();
    if (wait >= 0) timer = setTimeout(step, Math.ceil(wait));
  }

  function modifiers(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }
  function key(pressed, name, code, mods) {
    Module.ccall('corvalina_key', null, ['number', 'string', 'string', 'number'], [pressed ? 1 : 0, name, code, mods]);
  }
  // A character that came as text rather than as a key (an input method, a dead key's result).
  function typeText(text) {
    for (const character of text) {
      key(true, character, '', 0);
      key(false, character, '', 0);
    }
    step();
  }

  // Keys the program gives a meaning to; the browser keeps the rest (F5, F12, ...).
  const named = new Set(['Enter', 'Tab', 'Escape', 'Backspace', 'Delete', 'Insert', 'ArrowLeft', 'ArrowRight',
                         'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);
  function isProgramKey(e) {
    return named.has(e.key) || [...e.key].length === 1;
  }
  function onKey(pressed) {
    return function (e) {
      if (ended || e.isComposing || e.key === 'Dead' || e.key === 'Process' || !isProgramKey(e)) return;
      e.preventDefault();  // no input event follows: the program alone types it
      key(pressed, e.key, e.code, modifiers(e));
      step();
    };
  }
  keys.addEventListener('keydown', onKey(true));
  keys.addEventListener('keyup', onKey(false));
  keys.addEventListener('input', function (e) {
    if (e.isComposing) return;
    if (e.data) typeText(e.data);
    keys.value = '';
  });
  keys.addEventListener('compositionend', function (e) {
    if (e.data) typeText(e.data);
    keys.value = '';
  });
  // Any press on the page keeps the keys coming here.
  document.addEventListener('pointerdown', function () { keys.focus({preventScroll: true}); }, true);
  // So does a screen reader's moving the focus onto a control's element: the program has
  // heard of that move as the reader's own, and the reader follows the program's focus.
  keys.parentElement.addEventListener('focusin', function (e) {
    if (e.target !== keys && !ended) keys.focus({preventScroll: true});
  });
  // Touched only when it moves: a reader announces the focus again at each change.
  function showReaderFocus(element) {
    const id = element ? element.id : null;
    if (keys.getAttribute('aria-activedescendant') === id) return;
    if (id) keys.setAttribute('aria-activedescendant', id);
    else keys.removeAttribute('aria-activedescendant');
  }

  // Zooming and moving to another monitor change the ratio; browsers tell of it by a media
  // query's change, some only by a resize.
  let knownRatio = window.devicePixelRatio || 1;
  function densityMayHaveChanged() {
    const ratio = window.devicePixelRatio || 1;
    if (ended || ratio === knownRatio) return;
    knownRatio = ratio;
    Module._corvalina_density(ratio);
    step();
  }
  function followDensity() {
    matchMedia('(resolution: ' + knownRatio + 'dppx)').addEventListener('change', function () {
      densityMayHaveChanged();
      followDensity();
    }, {once: true});
  }
  window.addEventListener('resize', densityMayHaveChanged);

  window.Module = {
    corvalinaStep: step,
    corvalinaReaderFocus: showReaderFocus,
    corvalinaEnded: function (exitCode) {
      ended = true;
      if (timer !== null) clearTimeout(timer);
      showReaderFocus(null);
      document.body.setAttribute('data-exit-code', String(exitCode));
      notice.textContent = '';
      const again = document.createElement('button');
      again.textContent = 'Ricomincia';
      again.addEventListener('click', function () { location.reload(); });
      notice.appendChild(again);
      notice.hidden = false;
    },
    postRun: [function () {
      keys.focus({preventScroll: true});
      followDensity();
      step();
      performance.mark('drawn');  // the first step painted the window: what the start-up bench waits for
      // Screen readers find the controls from the next idle moment on: the first drawing
      // waits for nothing, and a reader has them a frame later.
      const later = window.requestIdleCallback || function (then) { return setTimeout(then, 0); };
      later(function () {
        if (ended) return;
        Module._corvalina_serve_readers();
        step();
      }, {timeout: 100});
    }],
    onAbort: function (what) {
      ended = true;
      say('Il programma non si avvia: ' + what + ' / The program did not start: ' + what);
    },
    printErr: function (text) { console.error(text); },
  };

  const program = document.createElement('script');
  program.src = 'Corvalina.js';
  program.onerror = function () {
    say('Manca un file del programma (Corvalina.js). / A file of the program is missing (Corvalina.js).');
  };
  document.body.appendChild(program);
})();
