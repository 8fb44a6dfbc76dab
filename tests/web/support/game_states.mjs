// The states of a game that the page's accessibility tests visit, each found
// among the native game's waits, with the prompt that the game shows there
// (as a screen reader hears it: each line, its blanks collapsed).
import { findWait, followNative } from './game_page.mjs';

export const rowsInclude = (text) => (wait) => wait.rows.some((row) => row.includes(text));

export const STATES = [
  // state, the native wait it is, the prompt's lines there
  ['title', rowsInclude('free software'), ['To reach us, see the README of the project repository.']],
  ['GOOD LUCK', rowsInclude('GOOD LUCK!'), ['GOOD LUCK!']],
  ['a question', rowsInclude('stove and fuel?'), ['Do you want to take along a stove and fuel?']],
  ['a checkpoint', (wait) => wait.kind === 'key' && rowsInclude('What do you want to do?')(wait),
    ['What do you want to do?', '1. Continue', '2. Wait until weather conditions are better',
      '3. Take your 24 hour break here']],
  ['the name', (wait) => wait.kind === 'key' && rowsInclude('Enter your name')(wait),
    ['Enter your name: ....................']],
  ['play again', rowsInclude('play again?'), ['Do you want to play again? [y/n]']],
];

// Plays the native game's waits on the page state by state, calling
// `visit(state, wait index, prompt)` at each.
export async function visitStates(page, waits, visit) {
  let at = 0;
  for (const [state, isWait, prompt] of STATES) {
    const index = findWait(waits, isWait, at);
    await followNative(page, waits, at, index);
    at = index;
    await visit(state, index, prompt);
  }
}
