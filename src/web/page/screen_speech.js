// What a screen reader hears of the screen: at each wait of the game, one
// entry in the log (an element of role "log") with the lines that are new
// since the last wait, the frame left out, a line said twice in a row said
// once, the answer typed at the last question apart from that question, and
// the prompt last; and the prompt alone, as the text that describes the
// focused element. The prompt is the question above the cursor, with the
// lines below it down to the cursor (a checkpoint's choices), or, where no
// question is there, the last line at or above the cursor.

import { COLUMNS, ROWS } from './screen_size.js';

// The frame's lines and blocks, which a reader would name one by one.
const FRAME = /[\u2500-\u259f]+/g;
const HAS_WORDS = /[0-9A-Za-z]/;
// The log keeps the last entries only: a reader goes back a few at most.
const KEPT_ENTRIES = 40;

// A row's text as it is heard: without the frame, the blanks at its ends,
// or anything at all where it holds no word or number.
export function spokenText(text) {
  const words = text.replace(FRAME, ' ').trim();
  return HAS_WORDS.test(words) ? words : '';
}

// The prompt's rows, [first, last] counted from 0, for the cursor's row
// counted from 1; null where no row at or above the cursor has words.
function promptRows(rows, cursorRow) {
  let last = Math.min(cursorRow, ROWS) - 1;
  while (last >= 0 && spokenText(rows[last]) === '') --last;
  if (last < 0) return null;
  let first = last;
  while (first >= 0 && spokenText(rows[first]) !== '' && !rows[first].includes('?')) --first;
  if (first < 0 || spokenText(rows[first]) === '') return [last, last];
  return [first, last];
}

export function promptLines(rows, cursorRow) {
  const range = promptRows(rows, cursorRow);
  if (range === null) return [];
  return rows.slice(range[0], range[1] + 1).map(spokenText).filter((line) => line !== '');
}

// The lines heard for the change from `before` to `rows` (each a row's 80
// characters). `answerAt`, the cursor ({ column, row } from 1) where the
// game last read a key, marks the row whose new characters from there on
// are that key's answer, said apart, as long as the row is the same up
// to it. The prompt comes last, and only where it is new or other lines are.
export function newLines(before, rows, cursorColumn, cursorRow, answerAt) {
  const range = promptRows(rows, cursorRow);
  const inPrompt = (row) => range !== null && row >= range[0] && row <= range[1];
  const lines = [];
  let news = false;
  for (let row = 0; row < ROWS; ++row) {
    if (rows[row] === before[row]) continue;
    if (answerAt !== null && row === answerAt.row - 1 &&
        rows[row].slice(0, answerAt.column - 1) === before[row].slice(0, answerAt.column - 1)) {
      const end = cursorRow - 1 === row && cursorColumn > answerAt.column ? cursorColumn - 1 : COLUMNS;
      const answer = spokenText(rows[row].slice(answerAt.column - 1, end));
      if (answer !== '') lines.push(answer);
      continue;
    }
    const text = spokenText(rows[row]);
    if (text === '') continue;
    news = true;
    if (!inPrompt(row)) lines.push(text);
  }
  if (news) lines.push(...promptLines(rows, cursorRow));
  return lines;
}

export class ScreenSpeech {
  // log: the element of role "log"; prompt: the element whose text
  // describes the focused element.
  constructor(log, prompt) {
    this.log = log;
    this.prompt = prompt;
    this.heardRows = new Array(ROWS).fill(' '.repeat(COLUMNS));
    this.answerAt = null;
    this.pending = [];
    this.lastLine = '';
    this.promptText = '';
  }

  // The screen as the game leaves it where it reads a key (readsKey) or
  // pauses: its new lines wait for the next publish().
  hear(rows, cursorColumn, cursorRow, readsKey) {
    this.pending.push(...newLines(this.heardRows, rows, cursorColumn, cursorRow, this.answerAt));
    this.heardRows = rows.slice();
    this.answerAt = readsKey ? { column: cursorColumn, row: cursorRow } : null;
    this.promptText = promptLines(rows, cursorRow).join('\n');
  }

  // The game waits: what it has shown since the last wait goes to the log
  // as one entry, even where it read typed-ahead keys on the way.
  publish() {
    if (this.prompt.textContent !== this.promptText) this.prompt.textContent = this.promptText;
    const lines = [];
    for (const line of this.pending) {
      if (line !== this.lastLine) lines.push(line);
      this.lastLine = line;
    }
    this.pending = [];
    if (lines.length === 0) return;
    const document = this.log.ownerDocument;
    const entry = document.createElement('div');
    for (const line of lines) {
      const element = document.createElement('p');
      element.textContent = line;
      entry.appendChild(element);
    }
    this.log.appendChild(entry);
    while (this.log.childElementCount > KEPT_ENTRIES) this.log.firstElementChild.remove();
  }
}
