// Who a key is for: the game's keys stay the game's (Tab and Esc included),
// Alt+K alone hands the keys to the page, and only Enter on the screen takes
// them back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageModule } from './load_page_module.mjs';

const { routeKey } = await loadPageModule('keyboard_route.js');

const key = (name, more = {}) => ({ key: name, code: '', altKey: false, ctrlKey: false,
  metaKey: false, shiftKey: false, ...more });

const CASES = [
  // name, event, released, focus on the screen, route
  ['a letter', key('y'), false, true, 'game'],
  ['Tab, which the game echoes', key('Tab'), false, true, 'game'],
  ['Esc, which answers a question', key('Escape'), false, true, 'game'],
  ['Alt+K', key('k', { altKey: true, code: 'KeyK' }), false, true, 'keys to page'],
  ['Alt+K where Option+K types a character', key('˚', { altKey: true, code: 'KeyK' }), false, false, 'keys to page'],
  ['Alt+Shift+K is not it', key('K', { altKey: true, shiftKey: true, code: 'KeyK' }), false, true, 'game'],
  ['Ctrl+Alt+K (AltGr) is not it', key('k', { altKey: true, ctrlKey: true, code: 'KeyK' }), false, true, 'game'],
  ['released: Tab walks the page', key('Tab'), true, true, 'page'],
  ['released: a letter is the page\'s', key('y'), true, true, 'page'],
  ['released: Enter on a control is the control\'s', key('Enter'), true, false, 'page'],
  ['released: Enter on the screen takes the keys back', key('Enter'), true, true, 'keys to game'],
  ['released: Shift+Enter on the screen does not', key('Enter', { shiftKey: true }), true, true, 'page'],
];

for (const [name, event, released, onScreen, expected] of CASES) {
  test(`key route: ${name}`, () => {
    assert.equal(routeKey(event, released, onScreen), expected);
  });
}
