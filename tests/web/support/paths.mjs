// Where the tests find what `make web-test` built.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPOSITORY = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const SITE = resolve(process.env.MUNVELAK_SITE ?? resolve(REPOSITORY, 'build-web', 'site'));
export const NATIVE_SCREENS = resolve(process.env.MUNVELAK_NATIVE_SCREENS ??
  resolve(REPOSITORY, 'build', 'tests', 'web', 'native_screens'));
export const PAGE_SOURCES = resolve(REPOSITORY, 'src', 'web', 'page');
// The page's modules as the build bundles them: its sources beside the
// console's facts, which the build writes from the game's headers.
export const PAGE_MODULES = resolve(SITE, '..', 'page-modules');
// The program that writes those facts, and the bundler, which the build installs.
export const CONSOLE_FACTS = resolve(SITE, '..', 'src', 'web', 'munvelak-console-facts.js');
export const ESBUILD = resolve(SITE, '..', 'page-tools', 'node_modules', 'esbuild', 'bin', 'esbuild');
export const EMPTY_PAGE = resolve(REPOSITORY, 'tests', 'web', 'support', 'empty.html');
