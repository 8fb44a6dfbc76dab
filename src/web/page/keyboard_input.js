// The keyboard: each keydown to the game, to the page's controls after
// Alt+K (keyboard_route.js), or left to the browser.

import * as keys from './keys.js';
import * as routes from './keyboard_route.js';

function hasSelection(document) {
  const selection = document.getSelection();
  return selection !== null && !selection.isCollapsed && selection.toString().length > 0;
}

// screen: the screen's element; routeHint: the line that says the keys are
// the page's; engine.characterCode maps a code point to code page 437 once
// the engine runs; input: a GameInput.
export function setUpKeyboard(document, screen, routeHint, engine, input, bell) {
  // Whether the keys are the page's (after Alt+K) rather than the game's.
  let keysToPage = false;
  const handKeysToPage = (yes) => {
    keysToPage = yes;
    routeHint.hidden = !yes;
    screen.classList.toggle('released', yes);
  };

  document.addEventListener('keydown', (event) => {
    bell.allow();
    const route = routes.routeKey(event, keysToPage, document.activeElement === screen);
    if (route === 'page') return;
    if (route !== 'game') {
      event.preventDefault();
      handKeysToPage(route === 'keys to page');
      return;
    }
    if (engine.characterCode === null) return;
    const codes = keys.keyCodes(event, engine.characterCode, hasSelection(document));
    if (codes === null) return;
    event.preventDefault();
    input.enter(codes);
  });
  // A click or tap on the screen gives the keys back to the game.
  screen.addEventListener('pointerdown', () => handKeysToPage(false));
}
