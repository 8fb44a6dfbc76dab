// The 80 x 25 cells as text: a row element per screen row, a span per run of
// one colour. Each row's text is exactly its 80 characters, so the screen can
// be selected and copied; a screen reader is given its words only: the
// frame's runs and the rows without a word are hidden from it (the picture
// stays the same). What it hears as the game goes on is screen_speech.js's.

import { COLUMNS, ROWS, CELL_BYTES, SCREEN_BYTES } from './screen_size.js';

const ROW_BYTES = COLUMNS * CELL_BYTES;

const HAS_WORDS = /[0-9A-Za-z]/;
// The frame's lines and blocks, which a reader would name one by one.
const isFrame = (character) => character >= '\u2500' && character <= '\u259f';

export class ScreenView {
  // glyphs: the 256 characters of code page 437.
  constructor(screenElement, glyphs) {
    this.screen = screenElement;
    this.glyphs = glyphs;
    this.cells = new Uint8Array(SCREEN_BYTES);
    this.cursorColumn = 0;
    this.cursorRow = 0;
    this.rows = [];
    // Each row's 80 characters.
    this.texts = [];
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
    }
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
    let characters = '';
    for (let c = 0; c < COLUMNS; ++c) characters += this.glyphs[this.cells[start + c * CELL_BYTES]];
    const attributeAt = (c) => this.cells[start + c * CELL_BYTES + 1];
    let column = 0;
    while (column < COLUMNS) {
      const attribute = attributeAt(column);
      const frame = isFrame(characters[column]);
      let end = column + 1;
      // The cursor's cell is a span of its own, which draws the cursor.
      if (column !== cursorIndex) {
        while (end < COLUMNS && end !== cursorIndex && attributeAt(end) === attribute &&
               isFrame(characters[end]) === frame) {
          ++end;
        }
      }
      const span = document.createElement('span');
      span.className = 'f' + (attribute & 0x0f) + ' b' + ((attribute >> 4) & 0x07) +
        (column === cursorIndex ? ' cursor' : '');
      if (frame) span.setAttribute('aria-hidden', 'true');
      span.textContent = characters.slice(column, end);
      spans.push(span);
      column = end;
    }
    element.replaceChildren(...spans);
    this.texts[row] = characters;
    if (HAS_WORDS.test(characters)) element.removeAttribute('aria-hidden');
    else element.setAttribute('aria-hidden', 'true');
  }
}

function sameBytes(a, b, start, end) {
  for (let i = start; i < end; ++i) {
    if (a[i] !== b[i]) return false;
  }
  return true;
}
