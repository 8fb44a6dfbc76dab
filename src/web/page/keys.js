// Turns a keydown into the PC key codes that the terminal backend's key
// decoder gives for the same key, or leaves the key to the browser.

// Keys without a character: 0, then these scan codes.
const SCAN_CODES = {
  F1: 59, F2: 60, F3: 61, F4: 62, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
};
const SCAN_SHIFT_TAB = 15;
const SCAN_CTRL_AT = 3;
const NAMED_CODES = { Enter: 13, Backspace: 8, Escape: 27 };

// The browser's own: reload (F5), full screen (F11), developer tools (F12).
// They stay the browser's, so the game never sees them.
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
// Ctrl with these is reload, close, new tab or window, quit, address bar,
// find, print, zoom and tab switching.
const BROWSER_CTRL_KEYS = new Set(['r', 'w', 't', 'n', 'q', 'l', 'f', 'p', '+', '-', '=', '0',
  'Tab', 'PageUp', 'PageDown']);
// Ctrl with a punctuation key gives the control codes above 26, as in a terminal.
const CTRL_PUNCTUATION = { '[': 27, '\\': 28, ']': 29 };

function isOneCharacter(key) {
  return key.length > 0 && key.length <= 2 && [...key].length === 1;
}

// The Ctrl+letter's letter: the key's own where the layout gives a Latin
// letter, otherwise the letter printed at that place of a US keyboard.
function ctrlLetter(event) {
  const key = event.key.toLowerCase();
  if (key.length === 1 && key >= 'a' && key <= 'z') return key;
  const match = /^Key([A-Z])$/.exec(event.code || '');
  return match ? match[1].toLowerCase() : null;
}

function ctrlCodes(event) {
  if (event.shiftKey) return null;
  const letter = ctrlLetter(event);
  if (letter !== null) {
    if (BROWSER_CTRL_KEYS.has(letter)) return null;
    return [letter.charCodeAt(0) - 96];
  }
  if (event.key === '@' || event.key === ' ' || event.key === '2') return [0, SCAN_CTRL_AT];
  if (event.key in CTRL_PUNCTUATION) return [CTRL_PUNCTUATION[event.key]];
  return null;
}

// The codes for a keydown: an array (empty where the key's character has no
// code page 437 code, which the decoder drops too), or null for a key that
// is not the game's. characterCode maps a Unicode code point to its code
// page 437 code or -1; hasSelection tells whether the page has text selected.
export function keyCodes(event, characterCode, hasSelection) {
  if (event.isComposing || event.key === 'Process' || event.key === 'Unidentified') return null;
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if (event.metaKey || (event.altKey && !altGraph)) return null;
  if (BROWSER_KEYS.has(event.key)) return null;
  // Copying the selected text is the browser's; without a selection Ctrl+C is a key.
  if (event.ctrlKey && hasSelection && (event.key === 'Insert' || ctrlLetter(event) === 'c')) {
    return null;
  }
  if (event.ctrlKey && !altGraph) {
    if (BROWSER_CTRL_KEYS.has(event.key)) return null;
    if (event.key in NAMED_CODES || event.key in SCAN_CODES) {
      // Ctrl does not change these keys' codes in the terminal either.
    } else {
      return ctrlCodes(event);
    }
  }
  if (event.key in NAMED_CODES) return [NAMED_CODES[event.key]];
  if (event.key === 'Tab') return event.shiftKey ? [0, SCAN_SHIFT_TAB] : [9];
  if (event.key in SCAN_CODES) return [0, SCAN_CODES[event.key]];
  if (isOneCharacter(event.key)) {
    const code = characterCode(event.key.codePointAt(0));
    return code >= 0 ? [code] : [];
  }
  return null;
}

// The codes of typed text (from the device's own keyboard on a phone).
export function textCodes(text, characterCode) {
  const codes = [];
  for (const character of text) {
    const point = character.codePointAt(0);
    if (point === 10 || point === 13) {
      codes.push(13);
      continue;
    }
    const code = characterCode(point);
    if (code >= 0) codes.push(code);
  }
  return codes;
}
