// Keeps the screen fitted to the window (screen_scale.js): again at each
// change of the window's size or of its pixel ratio, which moving the window
// to another monitor or zooming changes without a resize on some browsers.
// On a phone held upright, where the screen gets less than a third of the
// window's height, a line says that it is larger with the phone sideways.
// Zooming in (a larger pixel ratio in a window of the same device pixels)
// never makes the screen's rows smaller in device pixels: the parts below
// grow with the zoom and would leave the screen less room, so the screen
// keeps its rows and the page scrolls down to them.

import * as scale from './screen_scale.js';

const LARGER_SIDEWAYS_BELOW = 1 / 3;

// Calls `changed` once the pixel ratio is no longer the present one; each
// query matches one ratio only, so a new one is made after each change.
function watchPixelRatio(window, changed) {
  const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  query.addEventListener('change', () => {
    watchPixelRatio(window, changed);
    changed();
  }, { once: true });
}

// box, screen and below as fitScreen takes them; turnHint the line that
// says to turn the phone.
export function keepScreenFitted(window, box, screen, below, turnHint) {
  // The last fit: its pixel ratio, the window in device pixels, the rows'
  // height in device pixels, and the least font size it kept.
  let last = null;
  const leastFontSize = (ratio) => {
    if (last === null || ratio < last.ratio) return 0;
    // The same window, give or take the rounding of its size in CSS
    // pixels (measured with the scroll bars, which the page may gain).
    const sameWindow = Math.abs(window.innerWidth * ratio - last.width) <= 2 * ratio &&
      Math.abs(window.innerHeight * ratio - last.height) <= 2 * ratio;
    if (!sameWindow) return 0;
    // A zoom fires both a resize and the change of ratio: the second fit keeps what the first did.
    return ratio === last.ratio ? last.least : last.rowPixels / ratio;
  };
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const least = leastFontSize(ratio);
    for (let tries = 0; tries < 2; ++tries) {
      const { layout, size } = scale.fitScreen(box, screen, below, window, least);
      last = { ratio, width: window.innerWidth * ratio, height: window.innerHeight * ratio,
        rowPixels: size * ratio, least };
      const small = layout === 'upright' && box.getBoundingClientRect().height <
        LARGER_SIDEWAYS_BELOW * window.document.documentElement.clientHeight;
      // The line takes height below the screen: fitted again with it.
      if (turnHint.hidden === !small) return;
      turnHint.hidden = !small;
    }
  };
  window.addEventListener('resize', fit);
  watchPixelRatio(window, fit);
  fit();
}
