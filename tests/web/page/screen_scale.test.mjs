// Scaling: the screen fits the space, keeps its cells' 1 : 2 proportion, and
// at its natural size or more uses whole device pixels per font pixel.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageScript } from './load_page_script.mjs';

const { fittingFontSize } = loadPageScript('screen_scale.js');

const CASES = [
  // width, height, device pixel ratio, font size
  ['a desktop window, twice the natural size and more', 1400, 900, 1, 32],
  ['a window just under twice the size', 1279, 800, 1, 16],
  ['a high-density screen: whole device pixels', 1000, 700, 2, 24],
  ['a phone held upright: all the width', 344, 600, 3, 16 * 344 / 640],
  ['a phone held sideways: all the height', 740, 250, 1, 16 * 250 / 400],
];

for (const [name, width, height, ratio, expected] of CASES) {
  test(`scaling: ${name}`, () => {
    const size = fittingFontSize(width, height, ratio);
    assert.ok(Math.abs(size - expected) < 1e-9, `font size ${size}, expected ${expected}`);
    assert.ok(size * 40 <= width + 1e-9 && size * 25 <= height + 1e-9, 'the screen fits');
  });
}
