// Measures the web page in headless Chromium and prints the figures as JSON
// (bench/run turns them into rows of its table).
//
// Usage: node bench/web/web_bench.mjs SITE_DIR [--loads N] [--races N]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { setTimeout as sleep } from 'node:timers/promises';
import { launchBrowser } from '../../tests/web/support/browser.mjs';
import { serveSite } from '../../tests/web/support/site_server.mjs';
import { EMPTY_PAGE } from '../../tests/web/support/paths.mjs';
import { DAY_START, rowText, waitsForKey } from '../../tests/web/support/game_page.mjs';
import { settled, until } from '../../tests/web/support/waits.mjs';

const COUNTER = new URL('../../tests/web/support/callback_counter.js', import.meta.url).pathname;

const args = process.argv.slice(2);
const site = args[0];
const option = (name, fallback) => {
  const index = args.indexOf(name);
  return index >= 0 ? Number(args[index + 1]) : fallback;
};
const LOADS = option('--loads', 15);
const RACES = option('--races', 100);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Every file of the folder (the page loads them, or its service worker keeps
// them for play offline: the manifest, the icons, the licences), gzipped at
// the strongest level.
function sizes() {
  const files = {};
  for (const name of readdirSync(site).sort()) {
    const bytes = readFileSync(join(site, name));
    files[name] = { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  const total = Object.values(files).reduce((sum, file) => sum + file.gzip, 0);
  return { files, gzip: total };
}

// The time from the start of navigation to the frame that shows the complete
// first title page (its text drawn, the font loaded), or the empty page's
// first frame after its load.
const MARK_TITLE = () => {
  window.benchDone = new Promise((resolve) => {
    const check = () => {
      const rows = document.querySelectorAll('#screen .row');
      const complete = rows.length === 25 && rows[16]?.textContent.includes('└') &&
        document.fonts.status === 'loaded';
      if (!complete) return false;
      requestAnimationFrame(() => resolve(performance.now()));
      return true;
    };
    new MutationObserver((_, observer) => {
      if (check()) observer.disconnect();
    }).observe(document, { subtree: true, childList: true, characterData: true });
    document.fonts.addEventListener('loadingdone', check);
  });
};
const MARK_EMPTY = () => {
  window.benchDone = new Promise((resolve) => {
    window.addEventListener('load', () => requestAnimationFrame(() => resolve(performance.now())));
  });
};

async function loadTimes(browser, url, mark) {
  const context = await browser.newContext();
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const page = await context.newPage();
    await page.addInitScript(mark);
    await page.goto(url);
    times.push(await page.evaluate(() => window.benchDone));
    await page.close();
  }
  await context.close();
  return times;
}

async function openReal(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript({ path: COUNTER });
  await page.addInitScript(() => {
    // When each timer was set and when it fired, for the pause accuracy.
    window.timerLog = [];
    const original = window.setTimeout;
    window.setTimeout = function (callback, delay, ...rest) {
      const entry = { delay, set: performance.now(), fired: null };
      window.timerLog.push(entry);
      return original.call(window, function (...a) {
        entry.fired = performance.now();
        return callback.apply(this, a);
      }, delay, ...rest);
    };
    // Key latencies: from the keydown's time stamp to the end of the page's
    // handling, and to the next frame.
    window.keyLatencies = [];
    window.addEventListener('keydown', (event) => {
      const handled = performance.now();
      requestAnimationFrame(() => window.keyLatencies.push({
        handled: handled - event.timeStamp, frame: performance.now() - event.timeStamp,
      }));
    });
  });
  await page.goto(url);
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable');
  return { context, page, client };
}

async function taskSeconds(client) {
  const { metrics } = await client.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

const waiting = (page) => page.evaluate(
  () => document.getElementById('screen').classList.contains('waiting'));

// The service worker's timers from now on, and the requests that reach it.
async function watchWorker(context, page) {
  await settled(page, 'the service worker to be ready', () => navigator.serviceWorker.ready);
  const worker = context.serviceWorkers()[0] ?? await context.waitForEvent('serviceworker');
  await worker.evaluate(() => {
    self.benchTimers = 0;
    for (const name of ['setTimeout', 'setInterval']) {
      const original = self[name];
      self[name] = (...args) => {
        self.benchTimers += 1;
        return original(...args);
      };
    }
  });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  return async () => ({ timers: await worker.evaluate(() => self.benchTimers), requests: requests.length });
}

async function idleAndPauses(browser, url) {
  const game = await openReal(browser, url);
  const empty = await openReal(browser, url + 'empty.html');
  await waitsForKey(game.page);
  const workerCounts = await watchWorker(game.context, game.page);
  const atPrompt = await game.page.evaluate(() => structuredClone(window.callbackCounts));
  const g0 = await taskSeconds(game.client);
  const e0 = await taskSeconds(empty.client);
  await sleep(5000);
  const idle = {
    gameTaskMs: ((await taskSeconds(game.client)) - g0) * 1000,
    emptyTaskMs: ((await taskSeconds(empty.client)) - e0) * 1000,
  };
  const afterIdle = await game.page.evaluate(() => structuredClone(window.callbackCounts));
  idle.callbacks = ['timeout', 'interval', 'frame', 'idle']
    .reduce((sum, kind) => sum + afterIdle[kind] - atPrompt[kind], 0);
  idle.worker = await workerCounts();
  // The title pages' pauses: the timers each of them set.
  idle.titleTimers = atPrompt.delays;
  // Answer the questions and play a few legs at real speed, for the keys'
  // latencies and the pauses' accuracy.
  for (let legs = 0; legs < 3;) {
    if (await waiting(game.page)) {
      const menu = (await rowText(game.page, 10)).includes('What do you want to do?');
      await game.page.keyboard.press(menu ? '1' : 'n');
      if (menu) ++legs;
    } else {
      await sleep(20);
    }
  }
  await waitsForKey(game.page);
  const log = await game.page.evaluate(() => ({ timers: window.timerLog, keys: window.keyLatencies }));
  const pauses = log.timers.filter((timer) => timer.fired !== null && timer.delay >= 1000)
    .map((timer) => timer.fired - timer.set - timer.delay);
  await game.context.close();
  await empty.context.close();
  return { idle, pauses, keys: log.keys };
}

// A hundred races on the frozen clock, with the JS heap (after a collection)
// and the WebAssembly memory noted as they go.
async function memory(browser, url) {
  const context = await browser.newContext({ timezoneId: 'UTC' });
  const page = await context.newPage();
  const time = DAY_START + 5 * 3600 * 1000;
  await page.clock.install({ time });
  await page.clock.pauseAt(time);
  // The module's memory, caught as the page instantiates it.
  await page.addInitScript(() => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const result = await instantiate(...args);
      const exports = Object.values((result.instance ?? result).exports);
      const imports = Object.values(args[1] ?? {}).flatMap((module) => Object.values(module));
      window.benchMemory = [...exports, ...imports].find((value) => value instanceof WebAssembly.Memory);
      return result;
    };
  });
  await page.goto(url);
  const client = await context.newCDPSession(page);
  const measure = async () => {
    await client.send('HeapProfiler.collectGarbage');
    const { usedSize } = await client.send('Runtime.getHeapUsage');
    const wasm = await page.evaluate(() => window.benchMemory.buffer.byteLength);
    return { jsHeap: usedSize, wasm };
  };
  const samples = [];
  let races = 0;
  while (races < RACES) {
    if (!(await waiting(page))) {
      await page.clock.runFor(5000);
      continue;
    }
    const replay = (await rowText(page, 19)).includes('play again');
    const name = (await rowText(page, 13)).includes('Enter your name');
    if (replay) {
      ++races;
      if (races === 1 || races % 25 === 0) samples.push({ races, ...(await measure()) });
    }
    await page.keyboard.press(replay ? (races < RACES ? 'y' : 'n') : name ? 'Enter' : '1');
  }
  await context.close();
  return samples;
}

// What a player's visits cost the host: the first fetches every file once,
// a later one asks only whether the page and its worker changed.
async function visits(browser, server, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const visit = async () => {
    const requests = server.requests.length;
    const sentPaths = server.sent.paths.length;
    const bytes = server.sent.bytes;
    await page.goto(url);
    await until(page, 'the screen\'s rows', () => document.querySelectorAll('#screen .row').length === 25);
    await settled(page, 'the service worker to be ready', () => navigator.serviceWorker.ready);
    // The worker's own update check ends after the page has loaded.
    await sleep(500);
    return { paths: server.requests.slice(requests), sent: server.sent.paths.slice(sentPaths),
      bytes: server.sent.bytes - bytes };
  };
  const first = await visit();
  const later = await visit();
  await context.close();
  return { first, later };
}

const browser = await launchBrowser();
const server = await serveSite(site, { '/empty.html': EMPTY_PAGE });
try {
  const result = { sizes: sizes() };
  const stage = (name) => process.stderr.write(`web bench: ${name}\n`);
  stage("loads");
  result.titleMs = await loadTimes(browser, server.url, MARK_TITLE);
  result.emptyMs = await loadTimes(browser, server.url + 'empty.html', MARK_EMPTY);
  result.titleMedianMs = median(result.titleMs);
  result.emptyMedianMs = median(result.emptyMs);
  stage("visits");
  result.visits = await visits(browser, server, server.url);
  stage("idle, keys and pauses");
  Object.assign(result, await idleAndPauses(browser, server.url));
  stage(`${RACES} races`);
  result.memory = await memory(browser, server.url);
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
  await server.close();
}
