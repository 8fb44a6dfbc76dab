// Where the tests find what `make web-test` built.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const SITE = resolve(process.env.MUNVELAK_SITE ?? resolve(repository, 'build-web', 'site'));
export const NATIVE_SCREENS = resolve(process.env.MUNVELAK_NATIVE_SCREENS ??
  resolve(repository, 'build', 'tests', 'web', 'native_screens'));
export const PAGE_SOURCES = resolve(repository, 'src', 'web', 'page');
export const EMPTY_PAGE = resolve(repository, 'tests', 'web', 'support', 'empty.html');
