// The PC's text screen: 80 x 25 cells, each a character code and an
// attribute byte, as the game's terminal hands them to the page.

export const COLUMNS = 80;
export const ROWS = 25;
export const CELL_BYTES = 2;
export const SCREEN_BYTES = COLUMNS * ROWS * CELL_BYTES;
