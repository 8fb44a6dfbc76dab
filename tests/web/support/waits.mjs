// Waits that end: each fails within seconds, naming what it waited for, so
// that a page that never gets there fails its test instead of holding up
// the run. A page needs well under a second for any of them.
export const WAIT_MS = 15000;

// Resolves as `promise` does, or fails naming `what` after `ms`.
export async function within(what, promise, ms = WAIT_MS) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`waited ${ms / 1000} s for ${what} in vain`)), ms);
  });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

// Playwright's own waits in `context` (a navigation, a click, an event) end
// as soon; their errors name the call and what it waited for.
export function boundWaits(context) {
  context.setDefaultTimeout(WAIT_MS);
  context.setDefaultNavigationTimeout(WAIT_MS);
  return context;
}

// Waits for a promise in the page: `settle` returns it, `what` names it.
export function settled(page, what, settle, argument) {
  return within(what, page.evaluate(settle, argument));
}

// Waits until `predicate` holds in the page, asking from outside every 50 ms:
// unlike Playwright's waitForFunction it runs no timer or frame callback in
// the page, whose callbacks some tests count.
export async function until(page, what, predicate, argument, timeoutMs = WAIT_MS) {
  let waiting = true;
  const asking = (async () => {
    while (waiting && !(await page.evaluate(predicate, argument))) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  })();
  try {
    await within(what, asking, timeoutMs);
  } finally {
    waiting = false;
  }
}
