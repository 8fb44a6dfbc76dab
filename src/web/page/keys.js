// Turns a keydown into the PC key codes that the terminal backend's key
// decoder gives for the same key, or leaves the key to the browser.

// The codes are the console's (console_facts.js, which the build writes
// from its headers).
import {
  BACKSPACE_KEY, ENTER_KEY, ESC_KEY, EXTENDED_KEY_PREFIX, SCAN_CODES, TAB_KEY,
} from './console_facts.js';

// Keys without a character, by the browser's names: the prefix, then these
// scan codes.
const KEY_SCAN_CODES = {
  F1: SCAN_CODES.F1, F2: SCAN_CODES.F2, F3: SCAN_CODES.F3, F4: SCAN_CODES.F4, F6: SCAN_CODES.F6,
  F7: SCAN_CODES.F7, F8: SCAN_CODES.F8, F9: SCAN_CODES.F9, F10: SCAN_CODES.F10,
  Home: SCAN_CODES.Home, ArrowUp: SCAN_CODES.Up, PageUp: SCAN_CODES.PageUp,
  ArrowLeft: SCAN_CODES.Left, ArrowRight: SCAN_CODES.Right, End: SCAN_CODES.End,
  ArrowDown: SCAN_CODES.Down, PageDown: SCAN_CODES.PageDown, Insert: SCAN_CODES.Insert,
  Delete: SCAN_CODES.Delete,
};
const NAMED_CODES = { Enter: ENTER_KEY, Backspace: BACKSPACE_KEY, Escape: ESC_KEY };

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
  if (event.key === '@' || event.key === ' ' || event.key === '2') {
    return [EXTENDED_KEY_PREFIX, SCAN_CODES.CtrlAt];
  }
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
    if (event.key in NAMED_CODES || event.key in KEY_SCAN_CODES) {
      // Ctrl does not change these keys' codes in the terminal either.
    } else {
      return ctrlCodes(event);
    }
  }
  if (event.key in NAMED_CODES) return [NAMED_CODES[event.key]];
  if (event.key === 'Tab') return event.shiftKey ? [EXTENDED_KEY_PREFIX, SCAN_CODES.ShiftTab] : [TAB_KEY];
  if (event.key in KEY_SCAN_CODES) return [EXTENDED_KEY_PREFIX, KEY_SCAN_CODES[event.key]];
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
      codes.push(ENTER_KEY);
      continue;
    }
    const code = characterCode(point);
    if (code >= 0) codes.push(code);
  }
  return codes;
}
