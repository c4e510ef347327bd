// The page's side of the browser backend: each window is a box on the page holding a <canvas>
// at device pixels, placed and stacked as the program says; pointer input on the canvas goes
// back to the program in its own device pixels. The box holds what screen readers find of the
// window too (accessibility.js). Keys, the clipboard and the density are
// gathered once for the page by the host (see the program's page).

mergeInto(LibraryManager.library, {
  $TkbPage: {
    windows: {},
    top: 10,
    ownClipboard: '',
    ratio: function () { return window.devicePixelRatio || 1; },
    desktop: function () { return document.getElementById('desktop') || document.body; },
    step: function () { if (Module.corvalinaStep) Module.corvalinaStep(); },
    modifiers: function (e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); },
    pointer: function (id, canvas, kind, e) {
      const box = canvas.getBoundingClientRect();
      const scale = canvas.width / Math.max(1, box.width);
      Module._corvalina_pointer(id, kind, Math.floor((e.clientX - box.left) * scale),
                                Math.floor((e.clientY - box.top) * scale), e.button < 0 ? 0 : e.button,
                                TkbPage.modifiers(e), e.timeStamp);
      TkbPage.step();
    },
  },

  tkb_create__deps: ['$TkbPage'],
  tkb_create: function (id, dialog) {
    const box = document.createElement('div');
    box.style.position = 'absolute';
    box.style.display = 'none';
    const canvas = document.createElement('canvas');
    canvas.className = dialog ? 'window dialog' : 'window';
    canvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;touch-action:none';
    canvas.setAttribute('data-window', String(id));
    canvas.setAttribute('aria-hidden', 'true');  // its pixels are described by the box's controls
    canvas.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);
      TkbPage.pointer(id, canvas, 0, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.buttons) TkbPage.pointer(id, canvas, 1, e);
    });
    canvas.addEventListener('pointerup', function (e) { TkbPage.pointer(id, canvas, 2, e); });
    canvas.addEventListener('pointercancel', function (e) { TkbPage.pointer(id, canvas, 2, e); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    box.appendChild(canvas);
    TkbPage.desktop().appendChild(box);
    TkbPage.windows[id] = {box: box, canvas: canvas};
  },

  tkb_destroy__deps: ['$TkbPage'],
  tkb_destroy: function (id) {
    const win = TkbPage.windows[id];
    if (win) win.box.remove();
    delete TkbPage.windows[id];
  },

  tkb_setBox__deps: ['$TkbPage'],
  tkb_setBox: function (id, x, y, width, height) {
    const win = TkbPage.windows[id];
    if (!win) return;
    const ratio = TkbPage.ratio(), box = win.box, canvas = win.canvas;
    box.style.left = (x / ratio) + 'px';
    box.style.top = (y / ratio) + 'px';
    box.style.width = (width / ratio) + 'px';
    box.style.height = (height / ratio) + 'px';
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;  // the backing store at device pixels; its pixels are lost
      canvas.height = height;
    }
  },

  tkb_setVisible__deps: ['$TkbPage'],
  tkb_setVisible: function (id, visible) {
    const win = TkbPage.windows[id];
    if (win) win.box.style.display = visible ? 'block' : 'none';
  },

  tkb_raise__deps: ['$TkbPage'],
  tkb_raise: function (id) {
    const win = TkbPage.windows[id];
    if (win) win.box.style.zIndex = String(++TkbPage.top);
  },

  tkb_setPageTitle: function (utf8) { document.title = UTF8ToString(utf8); },

  tkb_putPixels__deps: ['$TkbPage'],
  tkb_putPixels: function (id, rgba, width, height, x, y) {
    const win = TkbPage.windows[id];
    if (!win) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    win.canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), x, y);
  },

  tkb_fill__deps: ['$TkbPage'],
  tkb_fill: function (id, x, y, width, height, rgb) {
    const win = TkbPage.windows[id];
    if (!win) return;
    const context = win.canvas.getContext('2d');
    context.fillStyle = '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    context.fillRect(x, y, width, height);
  },

  // The system clipboard where the browser allows it, else the program's own.
  tkb_readClipboard__deps: ['$TkbPage'],
  tkb_readClipboard: function (id) {
    const answer = function (text) {
      if (text === null) {
        Module._corvalina_clipboard(id, 0);
      } else {
        const size = lengthBytesUTF8(text) + 1;
        const utf8 = _malloc(size);
        stringToUTF8(text, utf8, size);
        Module._corvalina_clipboard(id, utf8);
        _free(utf8);
      }
      TkbPage.step();
    };
    const read = navigator.clipboard && navigator.clipboard.readText ? navigator.clipboard.readText()
                                                                     : Promise.reject(new Error('no clipboard'));
    read.then(function (text) { answer(text); }, function () { answer(TkbPage.ownClipboard); });
  },

  tkb_writeClipboard__deps: ['$TkbPage'],
  tkb_writeClipboard: function (utf8) {
    const text = UTF8ToString(utf8);
    TkbPage.ownClipboard = text;
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(function () {});
  },

  tkb_desktopWidth__deps: ['$TkbPage'],
  tkb_desktopWidth: function () { return Math.round(TkbPage.desktop().clientWidth * TkbPage.ratio()); },
  tkb_desktopHeight__deps: ['$TkbPage'],
  tkb_desktopHeight: function () { return Math.round(TkbPage.desktop().clientHeight * TkbPage.ratio()); },
  tkb_pageName: function () {
    let path = location.pathname.replace(/\/index\.html?$/, '/').replace(/\/+$/, '');
    if (!path) path = '/index';
    const size = lengthBytesUTF8(path) + 1;
    const utf8 = _malloc(size);
    stringToUTF8(path, utf8, size);
    return utf8;
  },

  tkb_devicePixelRatio__deps: ['$TkbPage'],
  tkb_devicePixelRatio: function () { return TkbPage.ratio(); },
});
