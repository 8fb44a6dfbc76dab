// The page as an app: installable (Chromium's own check finds nothing
// missing), and after one visit over http it loads and plays with no
// network; a new version served in its place replaces every cached file on
// the next visit.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, appendFileSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { serveSite } from './support/site_server.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, gameShown, openGame, readScreen, rowText, watchProblems } from './support/game_page.mjs';
import { boundWaits, settled, until } from './support/waits.mjs';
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
  await settled(page, 'the service worker to be ready', () => navigator.serviceWorker.ready);
  await until(page, 'the service worker to control the page',
    () => navigator.serviceWorker.controller !== null);
}

test('install: Chromium finds nothing that keeps the page from being installed', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'munvelak-profile-'));
  const context = boundWaits(await launchKeptProfile(profile));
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

// The states that the page's first worker goes through, from its install on.
const watchWorkerStates = (page) => page.addInitScript(() => {
  window.workerStates = [];
  const register = ServiceWorkerContainer.prototype.register;
  ServiceWorkerContainer.prototype.register = function (...args) {
    const registered = register.apply(this, args);
    registered.then((registration) => {
      const worker = registration.installing;
      window.workerStates.push(worker.state);
      worker.addEventListener('statechange', () => window.workerStates.push(worker.state));
    }, () => window.workerStates.push('refused'));
    return registered;
  };
});

const LICENCES = '/' + readdirSync(SITE).find((name) => name.startsWith('LICENSES.'));
const REFUSALS = [
  // name, the server's answer for the licences
  ['moved elsewhere', { status: 302, headers: { Location: '/index.html' } }],
  ['missing', { status: 404 }],
];

for (const [name, answer] of REFUSALS) {
  test(`install: a file ${name} fails the install, and the page plays on without a worker`, async () => {
    const server = await serveSite(SITE, { [LICENCES]: answer });
    const { context, page, problems } = await openGame(shared.browser, server.url, EARLY_END, {},
      watchWorkerStates);
    try {
      await until(page, 'the worker\'s install to end',
        () => ['redundant', 'activated', 'refused'].includes(window.workerStates.at(-1)));
      assert.equal(await page.evaluate(() => window.workerStates.at(-1)), 'redundant');
      assert.deepEqual(await page.evaluate(() => caches.keys()), [], 'no cache left behind');
      await page.clock.runFor(6000);
      await page.keyboard.press('y');
      assert.match(await rowText(page, 7), /stove and fuel\?y/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await server.close();
    }
  });
}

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
    await gameShown(page);
    assert.match(await rowText(page, 4), /║   Munvelak Trail    ║/);
    await followNative(page, native.waits, 0, firstQuestion + 1);
    assert.deepEqual((await readScreen(page)).rows, native.waits[firstQuestion + 1].rows);
    assert.equal(shared.server.requests.length, requestsBefore, 'nothing reached the server');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The second version of the page: the same but for a changed style sheet,
// built once for the tests that update the page. `files` are those its
// worker keeps, `style` its style sheet's name.
const secondVersion = { folder: '', site: '', files: [], style: '' };
before(() => {
  secondVersion.folder = mkdtempSync(join(tmpdir(), 'munvelak-version-'));
  const sources = join(secondVersion.folder, 'page');
  cpSync(PAGE_SOURCES, sources, { recursive: true });
  appendFileSync(join(sources, 'munvelak.css'), '\n/* The second version. */\n');
  secondVersion.site = join(secondVersion.folder, 'site');
  buildSite(secondVersion.site, sources);
  const names = readdirSync(secondVersion.site);
  secondVersion.files = ['', ...names.filter((name) => name !== 'index.html' && name !== 'service-worker.js')].sort();
  secondVersion.style = names.find((name) => /^munvelak\.[0-9a-f]+\.css$/.test(name));
});
after(() => rmSync(secondVersion.folder, { recursive: true, force: true }));

const styleSheet = (page) => page.evaluate(() => document.querySelector('link[rel=stylesheet]').getAttribute('href'));

// Waits until the worker of a version other than `oldCache`'s alone has a cache.
const newCacheAlone = (page, oldCache) => until(page, 'the new version\'s cache alone', async (old) => {
  const names = await caches.keys();
  return names.length === 1 && names[0] !== old;
}, oldCache);

test('update: a new version served in the old one\'s place replaces the cached files at the next visit', async () => {
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    await workerReady(page);
    const first = await cached(page);
    shared.server.serve(secondVersion.site);
    await page.reload();
    const firstName = Object.keys(first)[0];
    await newCacheAlone(page, firstName);
    assert.deepEqual(Object.values(await cached(page)), [secondVersion.files]);
    // Offline, the page is the second version.
    await context.setOffline(true);
    await page.reload();
    await gameShown(page);
    const style = await styleSheet(page);
    assert.ok(secondVersion.files.includes(style) && !first[firstName].includes(style), style);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    shared.server.serve(SITE);
  }
});

// Many hosts let the browser keep every file for a while. Plain visits, as a
// player's: a reload would ask the server for every file again.
const KEPT_AN_HOUR = () => 'public, max-age=3600';

// Offline, a visit gets the second version's page from the worker, and it plays.
async function playsOfflineAsTheSecondVersion(context, page, server) {
  await context.setOffline(true);
  await page.goto(server.url);
  assert.equal(await styleSheet(page), secondVersion.style, 'offline');
  await gameShown(page);
  assert.match(await rowText(page, 4), /║   Munvelak Trail    ║/);
}

test('update: a host that lets every file be kept an hour shows the new version at the first visit', async () => {
  const server = await serveSite(SITE, {}, KEPT_AN_HOUR);
  const { context, page, problems } = await openGame(shared.browser, server.url, EARLY_END);
  try {
    await workerReady(page);
    const firstCache = Object.keys(await cached(page))[0];
    server.serve(secondVersion.site);
    await page.goto(server.url);
    assert.equal(await styleSheet(page), secondVersion.style, 'the first visit after the update');
    await newCacheAlone(page, firstCache);
    await page.goto(server.url);
    assert.equal(await styleSheet(page), secondVersion.style, 'the second visit after the update');
    await gameShown(page);
    await playsOfflineAsTheSecondVersion(context, page, server);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.close();
  }
});

// The page in the worker's cache, as the worker would give it offline.
const cachedPage = (page) => page.evaluate(async () => {
  const [name] = await caches.keys();
  const response = await (await caches.open(name)).match('./');
  return response === undefined ? '' : response.text();
});

// A browser short of space drops a site's worker and its caches, and keeps
// its HTTP cache: the next worker installs past a page kept there.
test('install: after the worker is dropped, the next one keeps the new version\'s page, not the HTTP cache\'s', async () => {
  const server = await serveSite(SITE, {}, KEPT_AN_HOUR);
  const { context, page, problems } = await openGame(shared.browser, server.url, EARLY_END);
  try {
    await workerReady(page);
    await page.evaluate(async () => {
      for (const registration of await navigator.serviceWorker.getRegistrations()) {
        await registration.unregister();
      }
      for (const name of await caches.keys()) await caches.delete(name);
    });
    server.serve(secondVersion.site);
    await page.goto(server.url);
    await workerReady(page);
    assert.deepEqual(Object.values(await cached(page)), [secondVersion.files]);
    assert.ok((await cachedPage(page)).includes(`href="${secondVersion.style}"`),
      'the cached page links the second version\'s style sheet');
    await playsOfflineAsTheSecondVersion(context, page, server);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.close();
  }
});
