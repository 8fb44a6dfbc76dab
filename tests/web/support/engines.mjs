// The page in each browser engine behind one small interface, for the smoke
// test that plays it in real time: Chromium (Playwright's library), Firefox
// ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK's MiniBrowser
// (selenium-webdriver and WebKitWebDriver, on an Xvfb display of its own).
// Each comes from Debian's packages; no driver downloads a browser.
//
// A page: goto(url), evaluate(fn, arg) (fn runs in the page and returns at
// once), press(key), problems() (what the driver could read of console
// errors and uncaught errors), close().
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { launchBrowser } from './browser.mjs';
import { until, within } from './waits.mjs';

export const WINDOW = { width: 1280, height: 800 };

// A page of Playwright's or puppeteer's, whose events and calls are alike,
// behind the interface above; close ends its browser.
function drivenPage(page, close) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  return {
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    problems: () => problems,
    close,
  };
}

export async function openChromium() {
  const browser = await launchBrowser();
  const page = await (await browser.newContext({ viewport: WINDOW })).newPage();
  return drivenPage(page, () => browser.close());
}

export async function openFirefox() {
  const profile = mkdtempSync(join(tmpdir(), 'munvelak-firefox-'));
  const browser = await within('Firefox ESR to start', puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr',
    headless: true, userDataDir: profile,
    // No look-ups of updates, add-ons or anything else of the browser's own.
    extraPrefsFirefox: { 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false,
      'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false },
  }), 60000);
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  try {
    const page = await browser.newPage();
    try {
      await page.setViewport(WINDOW);
    } catch (error) {
      // puppeteer sends the screen's orientation along with the viewport's
      // size. Firefox ESR 140 (Debian 12's own, before its security updates)
      // knows no such command but takes the size all the same, which is
      // waited for below.
      if (!/unknown command emulation\.setScreenOrientationOverride/.test(error.message)) throw error;
    }
    await until(page, `Firefox's viewport to be ${WINDOW.width} x ${WINDOW.height}`,
      ({ width, height }) => window.innerWidth === width && window.innerHeight === height, WINDOW);
    return drivenPage(page, close);
  } catch (error) {
    // A browser left running would keep the test file from ending.
    await close();
    throw error;
  }
}

// WebKitGTK's browser for automation: Debian puts it in the library's folder.
function findMiniBrowser() {
  for (const triplet of readdirSync('/usr/lib')) {
    const candidate = join('/usr/lib', triplet, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('no MiniBrowser: run scripts/ensure-deps web-test (webkit2gtk-driver)');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts a program and resolves once it is running; it is ended at `stop`.
function start(program, args, options) {
  const child = spawn(program, args, options);
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('spawn', () => resolve(child));
  });
}

// An X display for the browser: Xvfb picks a free one and writes its number.
async function startXvfb() {
  const xvfb = await start('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await within('Xvfb to give its display', new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  }));
  return { xvfb, display };
}

export async function openWebKit() {
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driverProcess = await start('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
    { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  const stopAll = () => {
    driverProcess.kill();
    xvfb.kill();
  };
  let driver;
  try {
    driver = await within('WebKitWebDriver to start MiniBrowser', (async () => {
      // The driver takes a moment to listen.
      for (let tries = 0; ; ++tries) {
        try {
          return await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
          }).build();
        } catch (error) {
          if (tries >= 50) throw error;
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
      }
    })(), 60000);
    await driver.manage().window().setRect(WINDOW);
  } catch (error) {
    stopAll();
    throw error;
  }
  // The driver reads no console: the page's own errors are caught in it
  // from its load on, and its line for a stopped game is read.
  const catchErrors = () => driver.executeScript(`
    if (!window.caughtErrors) {
      window.caughtErrors = [];
      window.addEventListener('error', (event) => window.caughtErrors.push(String(event.message)));
      window.addEventListener('unhandledrejection', (event) => window.caughtErrors.push(String(event.reason)));
    }`);
  const problems = [];
  return {
    goto: async (url) => {
      await driver.get(url);
      await catchErrors();
    },
    evaluate: (fn, arg) => driver.executeScript(`return (${fn})(arguments[0]);`, arg),
    press: (key) => driver.actions().sendKeys(key).perform(),
    problems: () => problems,
    // Reads what the page caught, before it is left.
    collectProblems: async () => {
      const caught = await driver.executeScript(`
        const problem = document.getElementById('problem');
        return [...(window.caughtErrors || []), ...(problem.hidden ? [] : [problem.textContent])];`);
      problems.push(...caught.map((text) => `page error: ${text}`));
    },
    close: async () => {
      try {
        await driver.quit();
      } finally {
        stopAll();
      }
    },
  };
}
