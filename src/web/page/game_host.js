// The host object that the game's terminal calls (terminal_imports.js):
// the screen, the keys, the pauses, the new game's offer and the bell.
(function (exports) {
  'use strict';

  const size = typeof module === 'object' ? require('./screen_size.js') : exports;

  // engine.view is the ScreenView once the engine runs; input a GameInput.
  function gameHost(engine, input, pauseTimer, bell) {
    return {
      // The length of the cells that present() is given.
      screenBytes: size.SCREEN_BYTES,
      present(cells, cursorColumn, cursorRow) {
        engine.view.present(cells, cursorColumn, cursorRow);
      },
      readKey(wakeUp) {
        if (input.queue.length > 0) {
          input.queue.read(wakeUp);
          return;
        }
        engine.view.setWaiting(true);
        input.queue.read((code) => {
          engine.view.setWaiting(false);
          wakeUp(code);
        });
      },
      pause(delayMs, wakeUp) {
        pauseTimer.start(delayMs, wakeUp);
      },
      offerNewGame(wakeUp) {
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

  exports.gameHost = gameHost;
})(typeof module === 'object' ? module.exports : (globalThis.Munvelak = globalThis.Munvelak || {}));
