// A pause of the game: one timer, and nothing else while it runs.

export class PauseTimer {
  constructor() {
    this.done = null;
    this.deadline = 0;
    this.timer = 0;
  }

  start(delayMs, done) {
    this.done = done;
    this.deadline = performance.now() + delayMs;
    this.timer = setTimeout(() => this.finish(), delayMs);
  }

  // A hidden tab's timers wake late (once a minute after a while hidden).
  // When the tab is shown again, a pause whose time has passed ends at once
  // instead of waiting for the late timer.
  onShown() {
    if (this.done !== null && performance.now() >= this.deadline) this.finish();
  }

  finish() {
    clearTimeout(this.timer);
    const done = this.done;
    this.done = null;
    if (done !== null) done();
  }
}
