// The same game, screen for screen: for a few times of day and key scripts,
// the page shows at every point where the game waits exactly what the
// native headless terminal's screen model holds for the same keys, with one
// cursor, where the native game has it.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { cursorCells, openGame, pressKey, readScreen } from './support/game_page.mjs';

const HOUR = 3600 * 1000;

// Between them the scenarios reach every page: both title pages, the
// outfitting page with every question, legs with each choice, every kind of
// incident, both early endings, the arrival at Nome with a top-ten name,
// the winners page, a replay, and the answer N. They press every kind of
// key: letters and digits, a letter of another layout and one that code page
// 437 lacks, Enter, Backspace, Tab, Esc, Ctrl+letters, cursor, editing and
// function keys.
const SCENARIOS = [
  {
    name: 'a top-ten finish with a name, a replay and a second race',
    ms: 2 * HOUR,
    plan: {
      outfit: ['y', 'Y', 'F1', 'n', 'y', 'Control+A', 'Escape', 'Tab', 'y', 'n', 'Space', 'y'],
      menu: ['2', '3', '1', 'x', '3', '2', 'ArrowUp', 'Enter', '2'],
      name: ['A', 'n', 'x', 'Backspace', 'n', 'é', '€', 'F2', 'Space', 'Q', 'Enter'],
      replay: ['x', 'Delete', 'Control+G', 'Y', 'Home', 'n'],
    },
  },
  {
    name: 'an early ending: a dog lost with too few left',
    ms: 20 * HOUR,
    plan: {
      outfit: ['n', 'Shift+Tab', 'y', 'F10', 'ArrowDown'],
      menu: ['1', '3', 'ArrowLeft', 'ArrowRight', '2'],
      replay: ['N'],
    },
  },
  {
    name: 'an early ending after a dog died late in the race',
    ms: 12 * HOUR,
    plan: { menu: ['3'], replay: ['End', 'Insert', 'PageDown', 'n'] },
  },
];

describe('the same game as the native headless terminal', () => {
  const shared = sharedBrowserAndSite();

  for (const scenario of SCENARIOS) {
    test(scenario.name, async () => {
      const native = nativeGame(scenario.ms, scenario.plan);
      assert.ok(native.ended, 'the native game runs to the answer N');
      const { context, page, problems } = await openGame(shared.browser, shared.server.url, scenario.ms);
      try {
        for (const [index, wait] of native.waits.entries()) {
          const shown = await readScreen(page);
          const where = `wait ${index} (${wait.kind}${wait.key ? ' before ' + wait.key : ''})`;
          assert.deepEqual(shown.rows, wait.rows, `${where}: the text`);
          assert.deepEqual(shown.colours, wait.colours, `${where}: the colours`);
          // Exactly one cursor, where the native game has it: a row the cursor
          // left that is not drawn again would keep showing one too.
          assert.deepEqual(await cursorCells(page), [wait.cursor], `${where}: the one cursor`);
          if (wait.kind === 'key') {
            assert.ok(shown.waiting, `${where}: the page waits for a key`);
            await pressKey(page, wait.key);
          } else if (wait.kind === 'pause') {
            assert.ok(!shown.waiting, `${where}: the page pauses`);
            await page.clock.runFor(wait.ms);
          } else {
            assert.ok(await page.isVisible('#new-game'), `${where}: a new game is offered`);
          }
        }
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
