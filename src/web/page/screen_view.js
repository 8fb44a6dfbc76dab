// The 80 x 25 cells as text: a row element per screen row, a span per run of
// one colour. Each row's text is exactly its 80 characters, so the screen can
// be read by a screen reader, selected and copied.
(function (exports) {
  'use strict';

  const { COLUMNS, ROWS, CELL_BYTES, SCREEN_BYTES } = typeof module === 'object' ? require('./screen_size.js')
    : exports;
  const ROW_BYTES = COLUMNS * CELL_BYTES;

  // A row is announced when it holds some word or number, not only a border,
  // and without the frame's lines at its ends, which a reader would name.
  const HAS_WORDS = /[0-9A-Za-z]/;
  const FRAME_AT_ENDS = /^[\s\u2500-\u257f]+|[\s\u2500-\u257f]+$/g;

  class ScreenView {
    // glyphs: the 256 characters of code page 437; live: the element whose
    // text a screen reader announces.
    constructor(screenElement, live, glyphs) {
      this.screen = screenElement;
      this.live = live;
      this.glyphs = glyphs;
      this.cells = new Uint8Array(SCREEN_BYTES);
      this.cursorColumn = 0;
      this.cursorRow = 0;
      this.rows = [];
      const document = screenElement.ownerDocument;
      for (let row = 0; row < ROWS; ++row) {
        const element = document.createElement('div');
        element.className = 'row';
        this.screen.appendChild(element);
        this.rows.push(element);
      }
      // The screen before the game draws: black, as the PC's at start-up.
      this.cells.fill(0);
      for (let row = 0; row < ROWS; ++row) this.drawRow(row);
    }

    // Shows the game's cells (pairs of code and attribute) with the cursor at
    // the given screen position, counted from 1. Only changed rows are drawn.
    present(cells, cursorColumn, cursorRow) {
      const announced = [];
      const cursorMoved = cursorRow !== this.cursorRow || cursorColumn !== this.cursorColumn;
      const oldCursorRow = this.cursorRow;
      this.cursorColumn = cursorColumn;
      this.cursorRow = cursorRow;
      for (let row = 0; row < ROWS; ++row) {
        const start = row * ROW_BYTES;
        const changed = !sameBytes(this.cells, cells, start, start + ROW_BYTES);
        const holdsCursor = cursorMoved && (row + 1 === cursorRow || row + 1 === oldCursorRow);
        if (!changed && !holdsCursor) continue;
        this.cells.set(cells.subarray(start, start + ROW_BYTES), start);
        this.drawRow(row);
        if (changed) {
          const text = this.rows[row].textContent.replace(FRAME_AT_ENDS, '');
          if (HAS_WORDS.test(text)) announced.push(text);
        }
      }
      if (announced.length > 0) this.live.textContent = announced.join('\n');
    }

    // The cursor blinks only while the game waits for a key.
    setWaiting(waiting) {
      this.screen.classList.toggle('waiting', waiting);
    }

    drawRow(row) {
      const element = this.rows[row];
      const document = element.ownerDocument;
      const spans = [];
      const start = row * ROW_BYTES;
      const cursorIndex = row + 1 === this.cursorRow ? this.cursorColumn - 1 : -1;
      let column = 0;
      while (column < COLUMNS) {
        const attribute = this.cells[start + column * CELL_BYTES + 1];
        let end = column + 1;
        // The cursor's cell is a span of its own, which draws the cursor.
        if (column !== cursorIndex) {
          while (end < COLUMNS && end !== cursorIndex &&
                 this.cells[start + end * CELL_BYTES + 1] === attribute) {
            ++end;
          }
        }
        let text = '';
        for (let c = column; c < end; ++c) text += this.glyphs[this.cells[start + c * CELL_BYTES]];
        const span = document.createElement('span');
        span.className = 'f' + (attribute & 0x0f) + ' b' + ((attribute >> 4) & 0x07) +
          (column === cursorIndex ? ' cursor' : '');
        span.textContent = text;
        spans.push(span);
        column = end;
      }
      element.replaceChildren(...spans);
    }
  }

  function sameBytes(a, b, start, end) {
    for (let i = start; i < end; ++i) {
      if (a[i] !== b[i]) return false;
    }
    return true;
  }

  exports.ScreenView = ScreenView;
})(typeof module === 'object' ? module.exports : (globalThis.Munvelak = globalThis.Munvelak || {}));
