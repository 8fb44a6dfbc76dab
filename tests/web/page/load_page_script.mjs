// Loads one of the page's scripts (classic scripts that also run as CommonJS).
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { PAGE_SOURCES } from '../support/paths.mjs';

const require = createRequire(import.meta.url);

export function loadPageScript(name) {
  return require(join(PAGE_SOURCES, name));
}
