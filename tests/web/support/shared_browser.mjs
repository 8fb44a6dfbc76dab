// The browser and the site server that the tests of one file (or one
// describe block) share: started before the first test, closed after the
// last. Extra routes go to the server as serveSite takes them.
import { after, before } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { serveSite } from './site_server.mjs';
import { SITE } from './paths.mjs';

export function sharedBrowserAndSite(extraRoutes) {
  const shared = { browser: undefined, server: undefined };
  before(async () => {
    shared.browser = await launchBrowser();
    shared.server = extraRoutes ? await serveSite(SITE, extraRoutes) : await serveSite(SITE);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}
