// Keeps the screen fitted to the window (screen_scale.js): again at each
// change of the window's size or of its pixel ratio, which moving the window
// to another monitor or zooming changes without a resize on some browsers.
// On a phone held upright, where the screen gets less than a third of the
// window's height, a line says that it is larger with the phone sideways.
(function (exports) {
  'use strict';

  const scale = typeof module === 'object' ? require('./screen_scale.js') : exports;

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
  function keepScreenFitted(window, box, screen, below, turnHint) {
    const fit = () => {
      for (let tries = 0; tries < 2; ++tries) {
        const layout = scale.fitScreen(box, screen, below, window);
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

  exports.keepScreenFitted = keepScreenFitted;
})(typeof module === 'object' ? module.exports : (globalThis.Munvelak = globalThis.Munvelak || {}));
