// The keys typed and not yet read, and the game's read waiting for one.

import { MOST_QUEUED_KEYS } from './console_facts.js';

// As many codes as the terminal backends read ahead (console_facts.js, which
// the build writes from the console's headers); the rest of a flood is
// dropped (a page has no terminal to leave it in).
export const MOST_QUEUED_CODES = MOST_QUEUED_KEYS;

export class KeyQueue {
  constructor(capacity = MOST_QUEUED_CODES) {
    this.capacity = capacity;
    this.codes = [];
    this.head = 0;
    this.reader = null;
  }

  get length() {
    return this.codes.length - this.head;
  }

  get readerWaiting() {
    return this.reader !== null;
  }

  // Queues a key's codes, all or none, so that a key of two codes is never
  // cut in half by the cap. Returns whether they were queued.
  push(codes) {
    if (codes.length === 0 || this.length + codes.length > this.capacity) return false;
    for (const code of codes) this.codes.push(code);
    if (this.reader !== null) {
      const reader = this.reader;
      this.reader = null;
      reader(this.take());
    }
    return true;
  }

  // Calls back with the next code: at once when one is queued, or at the next push.
  read(reader) {
    if (this.length > 0) {
      reader(this.take());
    } else {
      this.reader = reader;
    }
  }

  discard() {
    this.codes = [];
    this.head = 0;
  }

  take() {
    const code = this.codes[this.head++];
    // Reading from the front by an index keeps a long queue's reads cheap;
    // the read part is dropped now and then.
    if (this.head === this.codes.length) {
      this.codes = [];
      this.head = 0;
    } else if (this.head >= 4096 && this.head * 2 >= this.codes.length) {
      this.codes = this.codes.slice(this.head);
      this.head = 0;
    }
    return code;
  }
}
