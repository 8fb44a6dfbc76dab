// Fits the screen to the window: as large as the space allows, the cells
// keeping their 1 : 2 proportion, every row and cell edge on a device pixel
// (so that no seam of the page shows between them), and where a whole number
// of device pixels per font pixel still gives a screen large enough, that
// size, at which the glyphs are as sharp as the PC's.

import { COLUMNS, ROWS } from './screen_size.js';

// A cell is 8 x 16 font pixels: its height is the font size.
const FONT_PIXELS = 16;

// How much of the window the screen takes at least, by layout: on a
// desktop of its height or of its width, on a phone held upright of its
// width, on a phone held sideways (the keys beside it) of its height.
const SIZE_GOALS = {
  desktop: { width: 0.70, height: 0.70 },
  upright: { width: 0.95 },
  sideways: { height: 0.80 },
};

// The space around the screen, and the narrowest the keys beside it may get.
const MARGINS = { desktop: 8, upright: 4, sideways: 4 };
const SIDE_KEYS_WIDTH = 132;

// The smallest font size that meets the layout's goal in a window of that size.
export function goalFontSize(layout, windowWidth, windowHeight) {
  const goal = SIZE_GOALS[layout];
  const sizes = [];
  if (goal.width) sizes.push(goal.width * windowWidth * 2 / COLUMNS);
  if (goal.height) sizes.push(goal.height * windowHeight / ROWS);
  // Either share will do: the one easier to meet.
  return Math.min(...sizes);
}

// The font size (in CSS pixels) for a screen that fits in width x height;
// a whole-number scale is taken when it is at least goalSize.
export function fittingFontSize(width, height, devicePixelRatio, goalSize = Infinity) {
  const largest = Math.max(0, Math.min(width * 2 / COLUMNS, height / ROWS));
  const scale = Math.floor(largest * devicePixelRatio / FONT_PIXELS);
  const sharp = scale * FONT_PIXELS / devicePixelRatio;
  if (scale >= 1 && sharp >= goalSize) return sharp;
  // An even number of device pixels per row: the cells, half a row wide,
  // are then whole device pixels too, and so is the glyphs' baseline,
  // half-way down the row (build_site.py moves it there), so that the
  // frame's lines run on unbroken from one row to the next.
  const rowPixels = Math.max(2, 2 * Math.floor(largest * devicePixelRatio / 2));
  return rowPixels / devicePixelRatio;
}

// The first position at or after `position` (in CSS pixels) that is on a
// whole CSS pixel and on a whole device pixel: a browser may round a box's
// place to whole CSS pixels before scaling it to the device, and at a
// ratio such as 1.25 most CSS pixels start inside a device pixel. With a
// `direction` of -1, the last one at or before it.
export function onDevicePixel(position, devicePixelRatio, direction = 1) {
  const first = direction > 0 ? Math.ceil(position - 1e-6) : Math.floor(position + 1e-6);
  for (let candidate = first; Math.abs(candidate - position) < 64; candidate += direction) {
    const device = candidate * devicePixelRatio;
    if (Math.abs(device - Math.round(device)) < 1e-6) return candidate;
  }
  return position;
}

// Where a box of `size` that the layout put at `position` starts on a
// device pixel: moved on, or moved back where moving on would take it past
// `limit`, the window's edge (a phone would scroll sideways for it).
export function placeOnDevicePixel(position, size, limit, devicePixelRatio) {
  const later = onDevicePixel(position, devicePixelRatio);
  if (later + size <= limit + 1e-6) return later;
  return Math.max(0, onDevicePixel(position, devicePixelRatio, -1));
}

// The layout that the style sheet gives the window (its media queries).
function layoutOf(window) {
  const match = (query) => window.matchMedia(query).matches;
  if (!match('(pointer: coarse)')) return 'desktop';
  return match('(orientation: landscape)') ? 'sideways' : 'upright';
}

// The font size for a window of that size in that layout, `below` being the
// height that the page's parts under the screen take. The screen keeps a
// small margin where it still meets the layout's goal with it; where the
// margin alone would keep it from the goal (whole device pixels per row go
// in steps of several percent on a phone), the screen takes the window's
// edges too. Where the parts below take so much of the window that even
// then the screen would miss its goal, as they do on a page zoomed in, the
// screen takes the whole window and they come after it, the page
// scrolling down to them (beside the screen, the keys keep their place):
// zooming in makes the game larger too, never
// smaller (the parts below grow with the zoom, the window does not).
export function screenFontSize(layout, windowWidth, windowHeight, below, devicePixelRatio) {
  const goal = goalFontSize(layout, windowWidth, windowHeight);
  const sizeWithin = (margin) => {
    let width = windowWidth - 2 * margin;
    let height = windowHeight - 2 * margin;
    // Beside the screen the keys take the width; below it the other parts
    // take the height, and the footer is further down the page.
    if (layout === 'sideways') width -= SIDE_KEYS_WIDTH + margin;
    else height -= below;
    return fittingFontSize(width, height, devicePixelRatio, goal);
  };
  const size = sizeWithin(MARGINS[layout]);
  if (size >= goal) return size;
  const atEdges = Math.max(size, sizeWithin(0));
  if (atEdges >= goal || layout === 'sideways') return atEdges;
  return Math.max(atEdges, fittingFontSize(windowWidth, windowHeight, devicePixelRatio, goal));
}

// Sizes the screen to the space that the page leaves it after its other
// parts (below it, or beside it on a phone held sideways) have taken
// theirs, and puts it on whole device pixels: `box` is the screen's place,
// `screen` the 640 x 400 screen scaled into it. `leastFontSize` is the
// font size it keeps at least where the window holds it (the parts below
// then come after it). Returns the layout and the font size.
export function fitScreen(box, screen, below, window, leastFontSize = 0) {
  const layout = layoutOf(window);
  // The layout viewport: on a phone innerWidth grows with anything that
  // sticks out, and the screen must not size itself by its own overflow.
  const root = window.document.documentElement;
  // The gaps between the parts, as the style sheet sets them, are counted with them.
  const gap = parseFloat(window.getComputedStyle(root).getPropertyValue('--gap')) || 0;
  const belowHeight = layout === 'sideways' ? 0
    : below.reduce((sum, element) => sum + element.getBoundingClientRect().height + gap, 0);
  const ratio = window.devicePixelRatio || 1;
  let size = screenFontSize(layout, root.clientWidth, root.clientHeight, belowHeight, ratio);
  if (leastFontSize > size && layout !== 'sideways') {
    size = Math.max(size, Math.min(leastFontSize, fittingFontSize(root.clientWidth, root.clientHeight, ratio)));
  }
  const scale = size / FONT_PIXELS;
  // CSSOM properties: allowed under the page's policy, unlike a style attribute.
  box.style.width = COLUMNS * size / 2 + 'px';
  box.style.height = ROWS * size + 'px';
  box.style.left = '0px';
  box.style.top = '0px';
  screen.style.transform = `scale(${scale})`;
  const place = box.getBoundingClientRect();
  const x = place.left + window.scrollX;
  const y = place.top + window.scrollY;
  const left = placeOnDevicePixel(x, place.width, root.clientWidth + window.scrollX, ratio);
  box.style.left = (left - x) + 'px';
  box.style.top = (onDevicePixel(y, ratio) - y) + 'px';
  return { layout, size };
}
