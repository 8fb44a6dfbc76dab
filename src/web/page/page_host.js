// Starts the game in the page and connects it to the keyboard, the touch
// bar, the timer and the bell: the host object that the game's terminal
// calls (terminal_imports.js). Over http(s) it also hands the page's files to
// the service worker, for play offline.
(function () {
  'use strict';

  const M = globalThis.Munvelak;
  const byId = (id) => document.getElementById(id);
  const screenElement = byId('screen');
  const focusHint = byId('focus-hint');
  const routeHint = byId('route-hint');
  const offer = byId('new-game');
  const newGameButton = byId('new-game-button');
  const touchBar = byId('touch-bar');
  const typeInput = byId('type-input');
  const soundSwitch = byId('sound');
  const problem = byId('problem');

  const queue = new M.KeyQueue();
  const pauseTimer = new M.PauseTimer();
  const bell = new M.Bell(soundSwitch);
  let view = null;
  let characterCode = null;
  // Set while the page offers a new game: the call that starts it.
  let startGame = null;

  function hasSelection() {
    const selection = document.getSelection();
    return selection !== null && !selection.isCollapsed && selection.toString().length > 0;
  }

  function startNewGame() {
    const start = startGame;
    startGame = null;
    offer.hidden = true;
    queue.discard();
    start();
  }

  // A key's codes from any source: the keyboard, the touch bar, typed text.
  function give(codes) {
    if (startGame !== null) {
      startNewGame();
      return;
    }
    queue.push(codes);
  }

  const host = {
    present(cells, cursorColumn, cursorRow) {
      view.present(cells, cursorColumn, cursorRow);
    },
    readKey(wakeUp) {
      if (queue.length > 0) {
        queue.read(wakeUp);
        return;
      }
      view.setWaiting(true);
      queue.read((code) => {
        view.setWaiting(false);
        wakeUp(code);
      });
    },
    pause(delayMs, wakeUp) {
      pauseTimer.start(delayMs, wakeUp);
    },
    offerNewGame(wakeUp) {
      queue.discard();
      startGame = wakeUp;
      offer.hidden = false;
    },
    bell() {
      bell.ring();
    },
    discardTypeahead() {
      queue.discard();
    },
  };

  function showFocus(has) {
    focusHint.hidden = has;
  }

  // Whether the keys are the page's (after Alt+K) rather than the game's.
  let released = false;
  function release(yes) {
    released = yes;
    routeHint.hidden = !yes;
    screenElement.classList.toggle('released', yes);
  }

  document.addEventListener('keydown', (event) => {
    showFocus(true);
    bell.allow();
    const route = M.routeKey(event, released, document.activeElement === screenElement);
    if (route === 'page') return;
    if (route !== 'game') {
      event.preventDefault();
      release(route === 'release');
      return;
    }
    if (characterCode === null) return;
    const codes = M.keyCodes(event, characterCode, hasSelection());
    if (codes === null) return;
    event.preventDefault();
    give(codes);
  });

  // Text from the device's own keyboard: phones send most keys as text input
  // rather than as keydowns with a key.
  function takeTypedText() {
    const text = typeInput.value;
    typeInput.value = '';
    if (text === '' || characterCode === null) return;
    for (const code of M.textCodes(text, characterCode)) give([code]);
  }
  typeInput.addEventListener('input', (event) => {
    if (!event.isComposing) takeTypedText();
  });
  typeInput.addEventListener('compositionend', takeTypedText);

  for (const button of touchBar.querySelectorAll('button[data-codes]')) {
    // The button must not take the focus, or the device's keyboard would close.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      bell.allow();
      if (characterCode === null) return;
      give(button.dataset.codes.split(' ').map(Number));
    });
  }
  byId('keyboard-button').addEventListener('pointerdown', (event) => event.preventDefault());
  byId('keyboard-button').addEventListener('click', () => typeInput.focus());
  newGameButton.addEventListener('click', () => {
    if (startGame !== null) startNewGame();
  });

  screenElement.addEventListener('pointerdown', () => {
    bell.allow();
    screenElement.focus();
    showFocus(true);
    release(false);
  });
  window.addEventListener('blur', () => showFocus(false));
  window.addEventListener('focus', () => showFocus(true));
  showFocus(document.hasFocus());

  function onShown() {
    if (document.visibilityState === 'visible') pauseTimer.onShown();
  }
  document.addEventListener('visibilitychange', onShown);
  document.addEventListener('resume', onShown);

  M.setUpFullScreen(byId('full-screen'), document);

  const fit = () => M.fitScreen(byId('screen-box'), screenElement, [byId('side'), byId('footer')], window);
  window.addEventListener('resize', fit);
  fit();

  // Offline play is a gift of http(s) pages: from disk there is no worker,
  // and the game needs none. A refused registration leaves the page as it is.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    });
  }

  function wasmBytes() {
    const text = atob(globalThis.munvelakWasm);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  const module = {
    host,
    // The module's bytes come with the page's scripts, so that nothing is
    // fetched: fetching is refused under file://, and the policy refuses a data: URL.
    wasmBinary: wasmBytes(),
    onRuntimeInitialized() {
      const glyphs = [];
      for (let code = 0; code < 256; ++code) {
        glyphs.push(String.fromCodePoint(module._munvelak_cp437_unicode(code)));
      }
      view = new M.ScreenView(screenElement, byId('announce'), glyphs);
      characterCode = (point) => module._munvelak_character_code(point);
    },
    onAbort(what) {
      problem.textContent = 'The game stopped: ' + what;
      problem.hidden = false;
    },
    print() {},
    printErr() {},
  };
  globalThis.createMunvelak(module);
})();
