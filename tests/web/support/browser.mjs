// Headless Chromium from Debian's package, found on PATH, driven by
// Playwright's library (which downloads no browser of its own).
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // Not in this folder.
      }
    }
  }
  throw new Error('no chromium on PATH: run scripts/ensure-deps web-test');
}

// The flags this machine's Chromium needs headless; Playwright adds --no-sandbox.
const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Playwright starts each browser on a fresh temporary profile of its own
// (the --user-data-dir that it passes), removed again at close.
export function launchBrowser() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: FLAGS });
}

// A browser on a profile kept in `folder`: unlike the fresh contexts of
// launchBrowser, whose profiles are kept nowhere, a page in it may be
// installed as an app.
export function launchKeptProfile(folder) {
  return chromium.launchPersistentContext(folder, { executablePath: findChromium(), headless: true,
    args: FLAGS });
}
