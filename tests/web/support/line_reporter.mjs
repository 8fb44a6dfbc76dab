// A reporter for node's test runner that shows one line per test within 80
// columns: its name, its result and its time, as scripts/run-ctest shows
// CTest's tests. A failure's error follows its line in full; the tests' own
// output is passed on; the closing counts are node's ("ℹ pass 12"), which
// scripts/run-test-suites reads.
//
// Usage: node --test --test-reporter=./support/line_reporter.mjs
import { inspect } from 'node:util';

const WIDTH = 80;
const RESULT_WIDTH = 8;
const TIME_WIDTH = 8; // "123.45 s"
const NAME_WIDTH = WIDTH - 1 - RESULT_WIDTH - 1 - TIME_WIDTH - 1;

// A name too long for its column keeps its start and its end.
export function shorten(name, width = NAME_WIDTH) {
  if (name.length <= width) return name;
  const tail = Math.floor((width - 2) / 2);
  return `${name.slice(0, width - 2 - tail)}..${name.slice(name.length - tail)}`;
}

function line(name, result, durationMs) {
  const seconds = `${((durationMs ?? 0) / 1000).toFixed(2)} s`;
  return `${shorten(name).padEnd(NAME_WIDTH)} ${result.padStart(RESULT_WIDTH)} ${seconds.padStart(TIME_WIDTH)}\n`;
}

function resultOf(type, data) {
  if (type === 'test:fail') return 'FAILED';
  if (data.skip !== undefined && data.skip !== false) return 'skipped';
  if (data.todo !== undefined && data.todo !== false) return 'todo';
  return 'ok';
}

// The error a failed test threw, without the runner's wrapping around it.
function errorText(error) {
  const thrown = error?.code === 'ERR_TEST_FAILURE' && error.cause ? error.cause : error;
  return `${inspect(thrown, { depth: 4 })}`.replace(/^/gm, '  ') + '\n';
}

export default async function* lineReporter(source) {
  const names = []; // the names of the tests that hold the current one, by nesting
  // The tests of each file that have started and not ended (node names
  // them as they start, "dequeued"): those a file stopped at its time limit
  // was in.
  const running = new Map();
  const key = (data) => `${data.file}\n${data.nesting}\n${data.name}`;
  for await (const { type, data } of source) {
    switch (type) {
      case 'test:start':
        names.length = data.nesting;
        names.push(data.name);
        break;
      case 'test:dequeue':
        if (data.name !== data.file) running.set(key(data), data);
        break;
      case 'test:pass':
      case 'test:fail': {
        names.length = data.nesting;
        running.delete(key(data));
        // A group of tests has no line of its own: its tests have theirs. It
        // shows only when it fails outside them (a file that cannot load, say).
        const group = data.details?.type === 'suite';
        const failedItself = type === 'test:fail' &&
          data.details?.error?.failureType !== 'subtestsFailed';
        if (!group || failedItself) {
          yield line([...names, data.name].join(' > '), resultOf(type, data),
            data.details?.duration_ms);
        }
        if (failedItself) yield errorText(data.details.error);
        if (failedItself && data.name === data.file) {
          for (const [at, test] of running) {
            if (test.file !== data.file) continue;
            yield `  stopped in: ${test.name}\n`;
            running.delete(at);
          }
        }
        break;
      }
      case 'test:stdout':
      case 'test:stderr':
        yield data.message;
        break;
      case 'test:diagnostic':
        if (data.nesting === 0) yield `ℹ ${data.message}\n`;
        else yield `  ${data.message}\n`;
        break;
      default:
        break;
    }
  }
}
