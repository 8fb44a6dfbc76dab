// Puts the page together: the game's engine and host, and the keyboard, the
// touch bar, the focus, the screen's fit, the timer, the bell and the
// offline app around them.

import { Bell } from './bell.js';
import { startEngine } from './engine_start.js';
import { setUpFocusHint } from './focus_hint.js';
import { setUpFullScreen } from './full_screen.js';
import { gameHost } from './game_host.js';
import { GameInput } from './game_input.js';
import { KeyQueue } from './key_queue.js';
import { setUpKeyboard } from './keyboard_input.js';
import { setUpOfflineApp } from './offline_app.js';
import { PauseTimer } from './pause_timer.js';
import { keepScreenFitted } from './screen_fit.js';
import { setUpTouchInput } from './touch_input.js';

const byId = (id) => document.getElementById(id);
const screen = byId('screen');

// What the engine gives the page once it runs: the screen's view, and the
// code page 437 code of a typed character.
const engine = { view: null, speech: null, characterCode: null };
const input = new GameInput(byId('new-game'), new KeyQueue());
const pauseTimer = new PauseTimer();
const bell = new Bell(byId('sound'));

setUpKeyboard(document, screen, byId('route-hint'), engine, input, bell);
setUpTouchInput(byId('touch-bar'), byId('type-input'), byId('keyboard-button'), engine,
  input, bell);
byId('new-game-button').addEventListener('click', () => input.startOfferedGame());
setUpFocusHint(window, screen, byId('focus-hint'), bell);

const onShown = () => {
  if (document.visibilityState === 'visible') pauseTimer.onShown();
};
document.addEventListener('visibilitychange', onShown);
document.addEventListener('resume', onShown);

setUpFullScreen(byId('full-screen'), document);
keepScreenFitted(window, byId('screen-box'), screen, [byId('side'), byId('footer')],
  byId('turn-hint'));
setUpOfflineApp(window, byId('app-links'));

// Wherever the game waits, the keyboard's focus is on the screen unless
// the player put it elsewhere: a screen reader then passes the keys
// through to it, and reads the prompt that describes it.
const focusOnGame = () => {
  if (document.activeElement === null || document.activeElement === document.body) {
    screen.focus({ preventScroll: true });
  }
};
startEngine(engine, gameHost(engine, input, pauseTimer, bell, focusOnGame), screen,
  byId('announce'), byId('prompt'), byId('problem'));
