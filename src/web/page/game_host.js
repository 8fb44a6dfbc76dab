// The host object that the game's terminal calls (terminal_imports.js):
// the screen, the keys, the pauses, the new game's offer and the bell.

import * as size from './screen_size.js';

// engine.view is the ScreenView and engine.speech the ScreenSpeech once the
// engine runs; input a GameInput; focusOnGame puts the keyboard's focus on
// the game where it waits.
export function gameHost(engine, input, pauseTimer, bell, focusOnGame) {
  // What the game has shown is heard at each key it reads and each pause,
  // and told where it waits: keys typed ahead make one entry of the log.
  const hear = (readsKey) => {
    const view = engine.view;
    engine.speech.hear(view.texts, view.cursorColumn, view.cursorRow, readsKey);
  };
  return {
    // The length of the cells that present() is given.
    screenBytes: size.SCREEN_BYTES,
    present(cells, cursorColumn, cursorRow) {
      engine.view.present(cells, cursorColumn, cursorRow);
    },
    readKey(wakeUp) {
      hear(true);
      if (input.queue.length > 0) {
        input.queue.read(wakeUp);
        return;
      }
      engine.speech.publish();
      focusOnGame();
      engine.view.setWaiting(true);
      input.queue.read((code) => {
        engine.view.setWaiting(false);
        wakeUp(code);
      });
    },
    pause(delayMs, wakeUp) {
      hear(false);
      engine.speech.publish();
      focusOnGame();
      pauseTimer.start(delayMs, wakeUp);
    },
    offerNewGame(wakeUp) {
      hear(false);
      engine.speech.publish();
      input.offerNewGame(wakeUp);
    },
    bell() {
      bell.ring();
    },
    discardTypeahead() {
      input.queue.discard();
    },
  };
}
