// Scaling: the screen fits the space, keeps its cells' 1 : 2 proportion,
// puts every row and cell edge and the glyphs' baseline on a device pixel,
// and takes a whole number of device pixels per font pixel where that is
// still large enough.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageModule } from './load_page_module.mjs';

const { fittingFontSize, goalFontSize, onDevicePixel, placeOnDevicePixel, screenFontSize } =
  await loadPageModule('screen_scale.js');

const CASES = [
  // name, width, height, device pixel ratio, smallest size wanted, font size
  ['a large window: twice the natural size, sharp', 1400, 900, 1, 22, 32],
  ['a desktop where twice is too large: the largest that fits', 1264, 706, 1, 22.4, 28],
  ['rows of an even number of device pixels, not merely the largest', 1264, 686, 1, 22.4, 26],
  ['a high-density screen: a whole number of device pixels', 1000, 700, 2, 20, 24],
  ['a laptop at 125 %: twice the natural size in device pixels', 1350, 678, 1.25, 21.5, 25.6],
  ['a phone held upright: all the width, rows of whole device pixels', 382, 600, 3, 9.26, 28 / 3],
  ['a phone held sideways: all the height', 700, 382, 3, 12.48, 44 / 3],
  ['no goal: the sharp size wherever there is one', 700, 500, 1, 0, 16],
];

for (const [name, width, height, ratio, goal, expected] of CASES) {
  test(`scaling: ${name}`, () => {
    const size = fittingFontSize(width, height, ratio, goal);
    assert.ok(Math.abs(size - expected) < 1e-9, `font size ${size}, expected ${expected}`);
    assert.ok(size * 40 <= width + 1e-9 && size * 25 <= height + 1e-9, 'the screen fits');
    // Rows of 2n device pixels: cells and the baseline at n.
    const rowPixels = size * ratio;
    assert.ok(Math.abs(rowPixels / 2 - Math.round(rowPixels / 2)) < 1e-9,
      'rows, cells and the baseline on whole device pixels');
  });
}

test('scaling: the goals by layout', () => {
  // 70 % of the easier of a desktop's height and width; 95 % of an upright phone's width.
  assert.ok(Math.abs(goalFontSize('desktop', 1280, 800) - 22.4) < 1e-9);
  assert.ok(Math.abs(goalFontSize('desktop', 1920, 1080) - 30.24) < 1e-9);
  assert.ok(Math.abs(goalFontSize('upright', 390, 844) - 9.2625) < 1e-9);
  assert.ok(Math.abs(goalFontSize('sideways', 844, 390) - 12.48) < 1e-9);
});

test('scaling: the screen starts on a whole CSS pixel that is a whole device pixel', () => {
  for (const [position, ratio, expected] of [[171, 1.25, 172], [8.33, 3, 9], [4, 3, 4], [0.5, 2, 1],
    [10.2, 1.5, 12], [3, 2.625, 8]]) {
    assert.equal(onDevicePixel(position, ratio), expected, `${position} at ${ratio}`);
  }
});

test('scaling: a phone held upright gets 95 % of its width, at the edges where the margin would cost it', () => {
  for (const [width, height, ratio, expected] of [
    // width, height, device pixel ratio, font size
    [390, 844, 3, 28 / 3], // the margin kept: 95.7 % with it
    [375, 667, 3, 28 / 3], // 92.4 % within the margin, 99.6 % without
    [428, 926, 3, 32 / 3],
    [360, 780, 2, 9], // 88.9 % within the margin: the whole width
    [375, 667, 2, 9],
  ]) {
    const size = screenFontSize('upright', width, height, 60, ratio);
    assert.ok(Math.abs(size - expected) < 1e-9, `${width} x ${height} at ${ratio}: font size ${size}`);
    assert.ok(size * 40 >= 0.95 * width && size * 40 <= width + 1e-9,
      `${width} at ${ratio}: ${size * 40} px wide`);
  }
  // Where the goal is met, the margin stays.
  assert.equal(screenFontSize('desktop', 1280, 800, 40, 1), 28);
});

test('scaling: the screen moved back onto a device pixel rather than past the window', () => {
  for (const [position, size, limit, ratio, expected] of [
    [0.17, 359.67, 360, 3, 0], // on to 1 would end past 360
    [3, 300, 400, 2.625, 8],
    [3, 395, 400, 2.625, 0],
    [4.5, 351, 360, 2, 5],
  ]) {
    assert.equal(placeOnDevicePixel(position, size, limit, ratio), expected,
      `${position} + ${size} at ${ratio}`);
  }
});

test('scaling: a page opened zoomed in gets no fewer device pixels per row than at 100 %', () => {
  // A 1280 x 800 window zoomed: its size in CSS pixels falls as the zoom
  // rises, and the parts below the screen keep theirs (or wrap to more).
  for (const below of [130, 220]) {
    let lastRowPixels = 0;
    for (const zoom of [1, 2, 4]) {
      const rowPixels = screenFontSize('desktop', 1280 / zoom, 800 / zoom, below, zoom) * zoom;
      assert.ok(rowPixels >= lastRowPixels, `${below} px below, at ${zoom * 100} %: ${rowPixels} device pixels`);
      lastRowPixels = rowPixels;
    }
  }
});
