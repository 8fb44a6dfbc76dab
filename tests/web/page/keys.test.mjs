// Key mapping: every kind of key gives the codes the terminal backend's key
// decoder gives, and the browser's own shortcuts stay the browser's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageModule } from './load_page_module.mjs';

const { keyCodes, textCodes } = await loadPageModule('keys.js');
const facts = await loadPageModule('console_facts.js');

// A small stand-in for the module's code page 437 lookup: ASCII, é (0x82),
// ½ (0xAB), and nothing else.
function characterCode(point) {
  if (point >= 0x20 && point < 0x7f) return point;
  return { 0xe9: 0x82, 0xbd: 0xab }[point] ?? -1;
}

function keydown(key, options = {}) {
  const { altGraph = false, ...rest } = options;
  return {
    key, code: '', ctrlKey: false, shiftKey: false, altKey: false, metaKey: false,
    isComposing: false, getModifierState: (name) => name === 'AltGraph' && altGraph, ...rest,
  };
}

const GAME_KEYS = [
  ['a letter', keydown('y'), [121]],
  ['a capital', keydown('N', { shiftKey: true }), [78]],
  ['a digit', keydown('3'), [51]],
  ['the space bar', keydown(' '), [32]],
  ['a character of another layout', keydown('é'), [0x82]],
  ['a character from AltGr', keydown('½', { ctrlKey: true, altKey: true, altGraph: true }), [0xab]],
  ['a character code page 437 lacks (dropped, as the decoder drops it)', keydown('€'), []],
  ['Enter', keydown('Enter'), [13]],
  ['Backspace', keydown('Backspace'), [8]],
  ['Tab', keydown('Tab'), [9]],
  ['Shift+Tab', keydown('Tab', { shiftKey: true }), [0, 15]],
  ['Esc', keydown('Escape'), [27]],
  ['Ctrl+A', keydown('a', { ctrlKey: true, code: 'KeyA' }), [1]],
  ['Ctrl+G', keydown('g', { ctrlKey: true, code: 'KeyG' }), [7]],
  ['Ctrl+Z', keydown('z', { ctrlKey: true, code: 'KeyZ' }), [26]],
  ['Ctrl+C without a selection', keydown('c', { ctrlKey: true, code: 'KeyC' }), [3]],
  ['Ctrl+letter on a non-Latin layout, by its place', keydown('я', { ctrlKey: true, code: 'KeyZ' }), [26]],
  ['Ctrl+[', keydown('[', { ctrlKey: true }), [27]],
  ['Ctrl+@', keydown('@', { ctrlKey: true }), [0, 3]],
  ['Ctrl+Enter', keydown('Enter', { ctrlKey: true }), [13]],
  ['F1', keydown('F1'), [0, 59]],
  ['F10', keydown('F10'), [0, 68]],
  ['Up', keydown('ArrowUp'), [0, 72]],
  ['Down', keydown('ArrowDown'), [0, 80]],
  ['Left', keydown('ArrowLeft'), [0, 75]],
  ['Right', keydown('ArrowRight'), [0, 77]],
  ['Home', keydown('Home'), [0, 71]],
  ['End', keydown('End'), [0, 79]],
  ['Page Up', keydown('PageUp'), [0, 73]],
  ['Page Down', keydown('PageDown'), [0, 81]],
  ['Insert', keydown('Insert'), [0, 82]],
  ['Delete', keydown('Delete'), [0, 83]],
];

const BROWSER_KEYS = [
  ['reload (F5)', keydown('F5')],
  ['full screen (F11)', keydown('F11')],
  ['developer tools (F12)', keydown('F12')],
  ['developer tools (Ctrl+Shift+I)', keydown('I', { ctrlKey: true, shiftKey: true, code: 'KeyI' })],
  ['reload (Ctrl+R)', keydown('r', { ctrlKey: true, code: 'KeyR' })],
  ['close (Ctrl+W)', keydown('w', { ctrlKey: true, code: 'KeyW' })],
  ['new tab (Ctrl+T)', keydown('t', { ctrlKey: true, code: 'KeyT' })],
  ['zoom in (Ctrl++)', keydown('+', { ctrlKey: true })],
  ['zoom out (Ctrl+-)', keydown('-', { ctrlKey: true })],
  ['zoom reset (Ctrl+0)', keydown('0', { ctrlKey: true })],
  ['next tab (Ctrl+Tab)', keydown('Tab', { ctrlKey: true })],
  ['zoom in (Ctrl+=)', keydown('=', { ctrlKey: true })],
  ['previous tab (Ctrl+PageUp)', keydown('PageUp', { ctrlKey: true })],
  ['next tab (Ctrl+PageDown)', keydown('PageDown', { ctrlKey: true })],
  ['a menu (Alt+F)', keydown('f', { altKey: true })],
  ['back (Alt+Left)', keydown('ArrowLeft', { altKey: true })],
  ['a system shortcut (Meta+Q)', keydown('q', { metaKey: true })],
  ['a modifier alone', keydown('Shift', { shiftKey: true })],
  ['a dead key', keydown('Dead')],
  ['a key of an input method', keydown('Process', { isComposing: true })],
];

for (const [name, event, codes] of GAME_KEYS) {
  test(`keys: ${name} gives ${JSON.stringify(codes)}`, () => {
    assert.deepEqual(keyCodes(event, characterCode, false), codes);
  });
}

for (const [name, event] of BROWSER_KEYS) {
  test(`keys: ${name} is left to the browser`, () => {
    assert.equal(keyCodes(event, characterCode, false), null);
  });
}

test('keys: Ctrl+C and Ctrl+Insert copy the selected text, and give the game nothing', () => {
  assert.equal(keyCodes(keydown('c', { ctrlKey: true, code: 'KeyC' }), characterCode, true), null);
  assert.equal(keyCodes(keydown('Insert', { ctrlKey: true }), characterCode, true), null);
});

test('keys: text from a device keyboard gives its characters, line breaks as Enter', () => {
  assert.deepEqual(textCodes('Né€\n', characterCode), [78, 0x82, 13]);
});

// The console's names of the keys without a character (console_facts.js,
// from its headers) to the keydown that types each; the rest are the
// browser's names too.
const SCAN_KEYS = {
  CtrlAt: keydown('@', { ctrlKey: true }),
  ShiftTab: keydown('Tab', { shiftKey: true }),
  Up: keydown('ArrowUp'),
  Down: keydown('ArrowDown'),
  Left: keydown('ArrowLeft'),
  Right: keydown('ArrowRight'),
};
// The console's keys that the browser keeps (reload, full screen, developer tools).
const KEPT_BY_THE_BROWSER = new Set(['F5', 'F11', 'F12']);

test('keys: every scan code of the console comes from its key, but the browser\'s own', () => {
  const names = Object.keys(facts.SCAN_CODES);
  assert.ok(names.length > 20, `${names.length} scan codes`);
  for (const name of names) {
    const codes = keyCodes(SCAN_KEYS[name] ?? keydown(name), characterCode, false);
    const expected = KEPT_BY_THE_BROWSER.has(name) ? null : [facts.EXTENDED_KEY_PREFIX, facts.SCAN_CODES[name]];
    assert.deepEqual(codes, expected, name);
  }
});

test('keys: the keys with a code of their own give the console\'s codes', () => {
  for (const [key, code] of [['Enter', facts.ENTER_KEY], ['Backspace', facts.BACKSPACE_KEY],
    ['Escape', facts.ESC_KEY], ['Tab', facts.TAB_KEY]]) {
    assert.deepEqual(keyCodes(keydown(key), characterCode, false), [code], key);
  }
});
