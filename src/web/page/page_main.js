// Puts the page together: the game's engine and host, and the keyboard, the
// touch bar, the focus, the screen's fit, the timer, the bell and the
// offline app around them.
(function () {
  'use strict';

  const Munvelak = globalThis.Munvelak;
  const byId = (id) => document.getElementById(id);
  const screen = byId('screen');

  // What the engine gives the page once it runs: the screen's view, and the
  // code page 437 code of a typed character.
  const engine = { view: null, speech: null, characterCode: null };
  const input = new Munvelak.GameInput(byId('new-game'), new Munvelak.KeyQueue());
  const pauseTimer = new Munvelak.PauseTimer();
  const bell = new Munvelak.Bell(byId('sound'));

  Munvelak.setUpKeyboard(document, screen, byId('route-hint'), engine, input, bell);
  Munvelak.setUpTouchInput(byId('touch-bar'), byId('type-input'), byId('keyboard-button'), engine,
    input, bell);
  byId('new-game-button').addEventListener('click', () => input.startOfferedGame());
  Munvelak.setUpFocusHint(window, screen, byId('focus-hint'), bell);

  const onShown = () => {
    if (document.visibilityState === 'visible') pauseTimer.onShown();
  };
  document.addEventListener('visibilitychange', onShown);
  document.addEventListener('resume', onShown);

  Munvelak.setUpFullScreen(byId('full-screen'), document);
  Munvelak.keepScreenFitted(window, byId('screen-box'), screen, [byId('side'), byId('footer')],
    byId('turn-hint'));
  Munvelak.setUpOfflineApp(window, byId('app-links'));

  // Wherever the game waits, the keyboard's focus is on the screen unless
  // the player put it elsewhere: a screen reader then passes the keys
  // through to it, and reads the prompt that describes it.
  const focusOnGame = () => {
    if (document.activeElement === null || document.activeElement === document.body) {
      screen.focus({ preventScroll: true });
    }
  };
  Munvelak.startEngine(engine, Munvelak.gameHost(engine, input, pauseTimer, bell, focusOnGame), screen,
    byId('announce'), byId('prompt'), byId('problem'));
})();
