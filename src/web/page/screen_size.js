// The PC's text screen: 80 x 25 cells, each a character code and an
// attribute byte, as the game's terminal hands them to the page.
(function (exports) {
  'use strict';

  const COLUMNS = 80;
  const ROWS = 25;
  const CELL_BYTES = 2;

  exports.COLUMNS = COLUMNS;
  exports.ROWS = ROWS;
  exports.CELL_BYTES = CELL_BYTES;
  exports.SCREEN_BYTES = COLUMNS * ROWS * CELL_BYTES;
})(typeof module === 'object' ? module.exports : (globalThis.Munvelak = globalThis.Munvelak || {}));
