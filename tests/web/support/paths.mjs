// Where the tests find what `make web-test` built.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPOSITORY = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const SITE = resolve(process.env.MUNVELAK_SITE ?? resolve(REPOSITORY, 'build-web', 'site'));
export const NATIVE_SCREENS = resolve(process.env.MUNVELAK_NATIVE_SCREENS ??
  resolve(REPOSITORY, 'build', 'tests', 'web', 'native_screens'));
export const PAGE_SOURCES = resolve(REPOSITORY, 'src', 'web', 'page');
export const EMPTY_PAGE = resolve(REPOSITORY, 'tests', 'web', 'support', 'empty.html');
