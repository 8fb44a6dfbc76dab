// Fits the screen to the window: the cells keep their 1 : 2 proportion, and
// where the screen is at least its natural size each font pixel is a whole
// number of device pixels, so that the glyphs stay sharp.
(function (exports) {
  'use strict';

  // The screen at its natural size: 80 x 25 cells of 8 x 16 pixels.
  const NATURAL_WIDTH = 640;
  const NATURAL_HEIGHT = 400;
  const FONT_PIXELS = 16;

  // The font size (in CSS pixels) for a screen that fits in the given space.
  function fittingFontSize(width, height, devicePixelRatio) {
    const scale = Math.max(0.1, Math.min(width / NATURAL_WIDTH, height / NATURAL_HEIGHT));
    // Smaller than its natural size the screen could be sharp only at a size
    // too small to read on a phone; every pixel of space is worth more there.
    if (scale < 1) return FONT_PIXELS * scale;
    const sharp = Math.floor(scale * devicePixelRatio) / devicePixelRatio;
    return FONT_PIXELS * sharp;
  }

  // Sizes the screen to the space its container leaves, after the elements
  // below it (the touch bar, the hints, the footer) have taken theirs.
  function fitScreen(screen, others, window) {
    const taken = others.reduce((sum, element) => sum + element.getBoundingClientRect().height, 0);
    const margin = 8;
    // The layout viewport: on a phone innerWidth grows with anything that
    // sticks out, and the screen must not size itself by its own overflow.
    const root = window.document.documentElement;
    const width = root.clientWidth - 2 * margin;
    const height = root.clientHeight - taken - 2 * margin;
    const size = fittingFontSize(width, height, window.devicePixelRatio || 1);
    // A CSSOM property: allowed under the page's policy, unlike a style attribute.
    screen.style.fontSize = size + 'px';
  }

  exports.fittingFontSize = fittingFontSize;
  exports.fitScreen = fitScreen;
})(typeof module === 'object' ? module.exports : (globalThis.Munvelak = globalThis.Munvelak || {}));
