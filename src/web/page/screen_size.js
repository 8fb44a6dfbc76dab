// The PC's text screen as the game's terminal hands it to the page: its
// cells, each a character code and an attribute byte. The sizes are the
// console's own (console_facts.js, which the build writes from its headers).

import { CELL_BYTES, COLUMNS, ROWS } from './console_facts.js';

export { CELL_BYTES, COLUMNS, ROWS };
export const SCREEN_BYTES = COLUMNS * ROWS * CELL_BYTES;
