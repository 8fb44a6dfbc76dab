// The page as an app: installable (Chromium's own check finds nothing
// missing), and after one visit over http it loads and plays with no
// network; a new version served in its place replaces every cached file on
// the next visit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, appendFileSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame, readScreen, rowText, until, watchProblems } from './support/game_page.mjs';
import { launchKeptProfile } from './support/browser.mjs';
import { buildSite } from './support/site_build.mjs';
import { PAGE_SOURCES, SITE } from './support/paths.mjs';

const EARLY_END = 20 * 3600 * 1000;
const shared = sharedBrowserAndSite();

// The worker's cache: its name and the files in it, by name.
const cached = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const files = {};
  for (const name of names) {
    const cache = await caches.open(name);
    files[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
  }
  return files;
});

// Waits until the page is in the hands of a worker that has cached its files.
async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(page, () => navigator.serviceWorker.controller !== null);
}

test('install: Chromium finds nothing that keeps the page from being installed', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'munvelak-profile-'));
  const context = await launchKeptProfile(profile);
  try {
    const page = await context.newPage();
    const problems = watchProblems(page);
    await page.goto(shared.server.url);
    await workerReady(page);
    const client = await context.newCDPSession(page);
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url, data } = await client.send('Page.getAppManifest');
    assert.match(url, /\/munvelak\.[0-9a-f]{10}\.webmanifest$/);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Munvelak Trail');
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('offline: after one visit the page loads with no network and plays', async () => {
  const native = nativeGame(EARLY_END, { outfit: ['y'] });
  const firstQuestion = findWait(native.waits, (wait) => wait.kind === 'key');
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    await workerReady(page);
    // The page by its address (its path is then empty), and every other file but the worker.
    assert.deepEqual(Object.values(await cached(page)), [['', ...readdirSync(SITE)
      .filter((name) => name !== 'index.html' && name !== 'service-worker.js')].sort()]);
    await context.setOffline(true);
    const requestsBefore = shared.server.requests.length;
    await page.reload();
    await page.waitForFunction(() => document.querySelectorAll('#screen .row span').length > 25);
    assert.match(await rowText(page, 4), /║   Munvelak Trail    ║/);
    await followNative(page, native.waits, 0, firstQuestion + 1);
    assert.deepEqual((await readScreen(page)).rows, native.waits[firstQuestion + 1].rows);
    assert.equal(shared.server.requests.length, requestsBefore, 'nothing reached the server');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('update: a new version served in the old one\'s place replaces the cached files at the next visit', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'munvelak-version-'));
  try {
    // The second version: the same page but for a changed style sheet.
    const sources = join(folder, 'page');
    cpSync(PAGE_SOURCES, sources, { recursive: true });
    appendFileSync(join(sources, 'munvelak.css'), '\n/* The second version. */\n');
    const second = join(folder, 'site');
    buildSite(second, sources);
    const secondFiles = ['', ...readdirSync(second)
      .filter((name) => name !== 'index.html' && name !== 'service-worker.js')].sort();
    const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END);
    try {
      await workerReady(page);
      const first = await cached(page);
      shared.server.serve(second);
      await page.reload();
      // The new worker's cache, once it is the only one.
      const firstName = Object.keys(first)[0];
      await until(page, async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old;
      }, firstName);
      const now = await cached(page);
      assert.deepEqual(Object.values(now), [secondFiles]);
      // Offline, the page is the second version.
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => document.querySelectorAll('#screen .row span').length > 25);
      const style = await page.evaluate(() => document.querySelector('link[rel=stylesheet]').getAttribute('href'));
      assert.ok(secondFiles.includes(style) && !first[firstName].includes(style), style);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      shared.server.serve(SITE);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
