// A pause is one timer; in a tab shown again after its time has passed the
// pause ends at once, and only once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageModule } from './load_page_module.mjs';

const { PauseTimer } = await loadPageModule('pause_timer.js');

// The clock and the timers, moved on by hand. (Written here rather than with
// node's mock timers, which node 20 still calls experimental with a warning.)
function fakeTime(t) {
  let now = 0;
  let nextId = 1;
  const timers = new Map(); // id -> { dueMs, callback }
  t.mock.method(performance, 'now', () => now);
  t.mock.method(globalThis, 'setTimeout', (callback, delayMs) => {
    timers.set(nextId, { dueMs: now + delayMs, callback });
    return nextId++;
  });
  t.mock.method(globalThis, 'clearTimeout', (id) => timers.delete(id));
  return {
    // The clock moves on, but no timer fires (a hidden tab's throttled ones).
    pass(ms) {
      now += ms;
    },
    tick(ms) {
      now += ms;
      for (const [id, timer] of timers) {
        if (timer.dueMs <= now) {
          timers.delete(id);
          timer.callback();
        }
      }
    },
  };
}

test('pause timer: the game goes on when the timer fires, not before', (t) => {
  const time = fakeTime(t);
  const timer = new PauseTimer();
  let done = 0;
  timer.start(3000, () => ++done);
  time.tick(2999);
  assert.equal(done, 0);
  time.tick(1);
  assert.equal(done, 1);
});

test('pause timer: shown again after its time, a late timer\'s pause ends at once and once', (t) => {
  const time = fakeTime(t);
  const timer = new PauseTimer();
  let done = 0;
  timer.start(3000, () => ++done);
  // Hidden: the clock moves on but the throttled timer has not fired.
  time.pass(10000);
  timer.onShown();
  assert.equal(done, 1);
  time.tick(60000);
  assert.equal(done, 1);
});

test('pause timer: shown again before its time, the pause runs its full length', (t) => {
  const time = fakeTime(t);
  const timer = new PauseTimer();
  let done = 0;
  timer.start(3000, () => ++done);
  time.tick(1000);
  timer.onShown();
  assert.equal(done, 0);
  time.tick(2000);
  assert.equal(done, 1);
});
