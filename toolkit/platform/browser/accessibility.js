// What a screen reader finds of the program's windows on the page. Each window's box (browser.js)
// takes the window's role and name and holds an element for each control, over the control's
// pixels and of its role, brought up to date as the program describes its windows
// (PageAccessibility.cpp). The elements are transparent and let the pointer through: the canvas
// alone is seen and takes the mouse. A reader's press or focus on an element goes to the program
// as the reader's action, which the program checks as it checks a click. The keyboard focus
// stays where the page's host keeps it for typing; the host is told which element stands for the
// program's focus (Module.corvalinaReaderFocus) and points the reader there.

mergeInto(LibraryManager.library, {
  $TkbReaders__deps: ['$TkbPage'],
  $TkbReaders: {
    // The program's numbers for roles, states and actions (AccessibilityScript.cpp checks them).
    role: {dialog: 1, button: 2, label: 3, text: 4, image: 5},
    state: {focusable: 1, isDefault: 4, enabled: 8, editable: 32, multiLine: 64, active: 128},
    action: {press: 0, focus: 1},
    look: 'position:absolute;margin:0;padding:0;border:0;background:none;color:transparent;overflow:hidden;' +
          'white-space:pre-wrap;pointer-events:none;user-select:none;outline:none;box-sizing:border-box',
    focused: {},   // window id -> the control its focus is on (0: the window itself)
    active: null,  // the window that takes the keys
    live: null,    // where what comes into view is said

    idOf: function (id, node) { return 'tkb-' + id + (node === undefined ? '' : '-' + node); },
    element: function (id, node) { return document.getElementById(TkbReaders.idOf(id, node)); },
    // Where a window's controls go, made at its first description.
    controls: function (id) {
      const win = TkbPage.windows[id];
      if (!win) return null;
      if (!win.controls) {
        win.box.id = TkbReaders.idOf(id);
        win.controls = document.createElement('div');
        win.controls.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;overflow:hidden;' +
                                    'pointer-events:none';
        win.box.appendChild(win.controls);
      }
      return win.controls;
    },
    // Touches only what changed, so that a reader hears of nothing else.
    set: function (element, name, value) {
      if (value === null) {
        if (element.hasAttribute(name)) element.removeAttribute(name);
      } else if (element.getAttribute(name) !== value) {
        element.setAttribute(name, value);
      }
    },
    setText: function (element, text) {
      if (element.textContent !== text) element.textContent = text;
    },
    act: function (id, node, kind) {
      Module._corvalina_reader(id, node, kind);
      TkbPage.step();
    },
    make: function (id, node, role) {
      const R = TkbReaders.role;
      const element = document.createElement(role === R.button ? 'button' : 'div');
      element.id = TkbReaders.idOf(id, node);
      element.style.cssText = TkbReaders.look;
      element.tkbRole = role;
      if (role === R.button) {
        element.type = 'button';
        element.addEventListener('click', function (e) {
          e.preventDefault();
          TkbReaders.act(id, node, TkbReaders.action.press);
        });
      } else if (role === R.text) {
        element.setAttribute('role', 'textbox');
      } else if (role === R.image) {
        element.setAttribute('role', 'img');
      }
      element.addEventListener('focus', function () { TkbReaders.act(id, node, TkbReaders.action.focus); });
      return element;
    },
    liveRegion: function () {
      if (!TkbReaders.live) {
        const live = document.createElement('div');
        live.setAttribute('aria-live', 'polite');
        live.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
                             'clip-path:inset(50%);white-space:pre-wrap';
        TkbPage.desktop().appendChild(live);
        TkbReaders.live = live;
      }
      return TkbReaders.live;
    },
    tellHost: function () {
      const id = TkbReaders.active;
      const win = id === null ? null : TkbPage.windows[id];
      let element = null;
      if (win) element = (TkbReaders.focused[id] && TkbReaders.element(id, TkbReaders.focused[id])) || win.box;
      if (Module.corvalinaReaderFocus) Module.corvalinaReaderFocus(element);
    },
  },

  tkb_readerWindow__deps: ['$TkbReaders'],
  tkb_readerWindow: function (id, role, name, description, states) {
    const controls = TkbReaders.controls(id);
    if (!controls) return;
    TkbReaders.liveRegion();  // there before anything is said in it, or readers miss the first words
    const win = TkbPage.windows[id], S = TkbReaders.state;
    const dialog = role === TkbReaders.role.dialog;
    TkbReaders.set(win.box, 'role', dialog ? 'dialog' : 'group');
    TkbReaders.set(win.box, 'aria-label', UTF8ToString(name));
    TkbReaders.set(win.box, 'aria-modal', dialog ? 'true' : null);
    if (dialog) {
      if (!win.about) {
        win.about = document.createElement('div');
        win.about.id = TkbReaders.idOf(id, 'about');
        win.about.hidden = true;
        win.box.appendChild(win.about);
      }
      TkbReaders.setText(win.about, UTF8ToString(description));
      TkbReaders.set(win.box, 'aria-describedby', win.about.id);
    }
    // A window that takes no input (a modal box is open over it) can be neither read nor
    // pressed, as it can be neither seen through the box nor clicked.
    TkbReaders.set(controls, 'inert', states & S.enabled ? null : '');
    if (states & S.active) TkbReaders.active = id;
    else if (TkbReaders.active === id) TkbReaders.active = null;
    TkbReaders.tellHost();
  },

  tkb_readerNode__deps: ['$TkbReaders'],
  tkb_readerNode: function (id, node, role, name, text, x, y, width, height, states) {
    const controls = TkbReaders.controls(id);
    if (!controls) return;
    const R = TkbReaders.role, S = TkbReaders.state;
    let element = TkbReaders.element(id, node);
    if (!element || element.tkbRole !== role) {
      if (element) element.remove();
      element = TkbReaders.make(id, node, role);
      controls.appendChild(element);
    }
    const ratio = TkbPage.ratio();
    element.style.left = (x / ratio) + 'px';
    element.style.top = (y / ratio) + 'px';
    element.style.width = (width / ratio) + 'px';
    element.style.height = (height / ratio) + 'px';
    const label = UTF8ToString(name);
    if (role === R.image) {
      TkbReaders.set(element, 'aria-label', label);
    } else if (role === R.text) {
      TkbReaders.setText(element, text ? UTF8ToString(text) : '');
      TkbReaders.set(element, 'aria-label', label || null);
      TkbReaders.set(element, 'aria-multiline', states & S.multiLine ? 'true' : null);
      TkbReaders.set(element, 'aria-readonly', states & S.editable ? null : 'true');
      TkbReaders.set(element, 'aria-disabled', states & S.enabled ? null : 'true');
    } else {
      TkbReaders.setText(element, label);
    }
    if (role === R.button) {
      element.disabled = !(states & S.enabled);
      TkbReaders.set(element, 'aria-keyshortcuts', states & S.isDefault ? 'Enter' : null);
    }
    // Focusable as the control is, but never by the browser's Tab: the program walks its own.
    TkbReaders.set(element, 'tabindex', states & S.focusable || role === R.button ? '-1' : null);
  },

  tkb_readerRemove__deps: ['$TkbReaders'],
  tkb_readerRemove: function (id, node) {
    const element = TkbReaders.element(id, node);
    if (element) element.remove();
  },

  tkb_readerOrder__deps: ['$TkbReaders'],
  tkb_readerOrder: function (id, nodes, count) {
    const controls = TkbReaders.controls(id);
    if (!controls) return;
    for (let i = 0; i < count; ++i) {
      const element = TkbReaders.element(id, HEAPU32[(nodes >> 2) + i]);
      if (element && controls.children[i] !== element) controls.insertBefore(element, controls.children[i] || null);
    }
  },

  tkb_readerFocus__deps: ['$TkbReaders'],
  tkb_readerFocus: function (id, node) {
    TkbReaders.focused[id] = node;
    TkbReaders.tellHost();
  },

  tkb_readerAnnounce__deps: ['$TkbReaders'],
  tkb_readerAnnounce: function (utf8) {
    TkbReaders.liveRegion().textContent = UTF8ToString(utf8);
  },
});
