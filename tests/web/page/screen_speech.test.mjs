// What a screen reader hears from one wait to the next: the new lines
// without the frame, the answer apart from its question, the prompt last.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageModule } from './load_page_module.mjs';

const { newLines, promptLines, spokenText } = await loadPageModule('screen_speech.js');

// A framed page of 25 rows of 80 characters: `lines` maps a row (from 1) to
// its text inside the frame.
function page(lines) {
  const rows = [];
  for (let row = 1; row <= 25; ++row) {
    if (row === 1) rows.push('┌' + '─'.repeat(78) + '┐');
    else if (row === 25) rows.push('└' + '─'.repeat(78) + '┘');
    else rows.push('│' + (lines[row] ?? '').padEnd(78) + '│');
  }
  return rows;
}

const INTRO = { 2: 'You are allowed from 7 to 21 dogs in your team.', 3: 'This is an odd year.' };
const CHECKPOINT = { 2: 'You have just reached check point 6', 3: 'The weather is cold.',
  4: 'What do you want to do?', 5: '1.  Continue', 6: '2.  Wait until weather conditions are better' };

test('speech: a row is heard without its frame, a row of frame alone not at all', () => {
  assert.equal(spokenText('  ║   Munvelak Trail    ║   '), 'Munvelak Trail');
  assert.equal(spokenText('│' + ' '.repeat(78) + '│'), '');
  assert.equal(spokenText('└' + '─'.repeat(78) + '┘'), '');
});

test('speech: the prompt is the question above the cursor down to it, or the last line', () => {
  const cases = [
    // what, the page, the cursor's row, the prompt
    ['a question', page({ ...INTRO, 4: 'Do you want a stove?' }), 4, ['Do you want a stove?']],
    ['a checkpoint, the cursor below its choices', page(CHECKPOINT), 8,
      ['What do you want to do?', '1.  Continue', '2.  Wait until weather conditions are better']],
    ['a name, no question', page({ 12: 'You came in  6 place', 13: 'Enter your name:  ....' }), 13,
      ['Enter your name:  ....']],
    ['a question further up, apart', page({ 2: 'Is it?', 4: 'It is.' }), 4, ['It is.']],
    ['a blank page', page({}), 13, []],
  ];
  for (const [what, rows, cursorRow, prompt] of cases) {
    assert.deepEqual(promptLines(rows, cursorRow), prompt, what);
  }
});

test('speech: each wait\'s new lines, the answer apart, the prompt last', () => {
  const blank = page({});
  const first = page({ ...INTRO, 4: 'Do you want a stove?' });
  const answered = page({ ...INTRO, 4: 'Do you want a stove?n', 5: 'Do you want a tent?' });
  const nameLine = page({ 12: 'You came in  6 place', 13: 'Enter your name:  ....' });
  const nameTyped = page({ 12: 'You came in  6 place', 13: 'Enter your name:  A...' });
  const replaced = page({ ...INTRO, 4: 'Do you want to store parts?' });
  const cases = [
    // what, before, after, cursor after, the cursor where the last key was read, the lines
    ['the first page', blank, first, [22, 4], null,
      ['You are allowed from 7 to 21 dogs in your team.', 'This is an odd year.', 'Do you want a stove?']],
    ['an answer and the next question', first, answered, [21, 5], { column: 22, row: 4 },
      ['n', 'Do you want a tent?']],
    ['a letter of the name: the letter alone', nameLine, nameTyped, [21, 13], { column: 20, row: 13 },
      ['A']],
    ['a question put in the place of the last', first, replaced, [29, 4], { column: 22, row: 4 },
      ['Do you want to store parts?']],
    ['nothing new', first, first, [22, 4], { column: 22, row: 4 }, []],
    ['a checkpoint after a pause: the prompt last though above the cursor', blank,
      page({ ...CHECKPOINT, 20: 'Press a key.' }), [2, 8], null,
      ['You have just reached check point 6', 'The weather is cold.', 'Press a key.',
        'What do you want to do?', '1.  Continue', '2.  Wait until weather conditions are better']],
  ];
  for (const [what, before, after, [column, row], answerAt, lines] of cases) {
    assert.deepEqual(newLines(before, after, column, row, answerAt), lines, what);
  }
});
