// The queue of typed keys: reads wait for keys, and a flood stops at the
// terminal backend's cap of queued codes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageModule } from './load_page_module.mjs';

const { KeyQueue, MOST_QUEUED_CODES } = await loadPageModule('key_queue.js');
const { MOST_QUEUED_KEYS } = await loadPageModule('console_facts.js');

test('key queue: the cap is the terminal backends\' bound of queued keys', () => {
  assert.equal(MOST_QUEUED_CODES, MOST_QUEUED_KEYS);
  assert.equal(new KeyQueue().capacity, MOST_QUEUED_KEYS);
});

test('key queue: a flood stops at the cap, and keys fit again once some are read', () => {
  const queue = new KeyQueue();
  let queued = 0;
  for (let i = 0; i < MOST_QUEUED_CODES + 100; ++i) queued += queue.push([120]) ? 1 : 0;
  assert.equal(queued, MOST_QUEUED_CODES);
  assert.equal(queue.length, MOST_QUEUED_CODES);
  const read = [];
  queue.read((code) => read.push(code));
  assert.deepEqual(read, [120]);
  assert.equal(queue.push([121]), true);
  assert.equal(queue.push([122]), false);
});

test('key queue: a key of two codes is queued whole or not at all', () => {
  const queue = new KeyQueue(3);
  assert.equal(queue.push([0, 59]), true);
  assert.equal(queue.push([0, 60]), false);
  assert.equal(queue.length, 2);
});

test('key queue: keys come out in order, also across the trimming of a long queue', () => {
  const queue = new KeyQueue();
  for (let i = 0; i < 10000; ++i) queue.push([i % 256]);
  const read = [];
  for (let i = 0; i < 10000; ++i) queue.read((code) => read.push(code));
  assert.deepEqual(read, Array.from({ length: 10000 }, (_, i) => i % 256));
  assert.equal(queue.length, 0);
});

test('key queue: a waiting read gets the next key pushed, once', () => {
  const queue = new KeyQueue();
  const read = [];
  queue.read((code) => read.push(code));
  assert.equal(queue.readerWaiting, true);
  queue.push([13]);
  queue.push([14]);
  assert.deepEqual(read, [13]);
  assert.equal(queue.readerWaiting, false);
  assert.equal(queue.length, 1);
});

test('key queue: discarding drops the typed keys but not a waiting read', () => {
  const queue = new KeyQueue();
  queue.push([1]);
  queue.push([2]);
  queue.discard();
  const read = [];
  queue.read((code) => read.push(code));
  assert.deepEqual(read, []);
  queue.push([3]);
  assert.deepEqual(read, [3]);
});
