// Loads one of the page's modules (console_facts.js too) as the build laid
// them out for its bundle.
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PAGE_MODULES } from '../support/paths.mjs';

export function loadPageModule(name) {
  return import(pathToFileURL(join(PAGE_MODULES, name)).href);
}
