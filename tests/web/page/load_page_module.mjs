// Loads one of the page's modules, as the page's bundle has it.
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PAGE_SOURCES } from '../support/paths.mjs';

export function loadPageModule(name) {
  return import(pathToFileURL(join(PAGE_SOURCES, name)).href);
}
