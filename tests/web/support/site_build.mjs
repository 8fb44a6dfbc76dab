// Builds the page's folder again from the sources, as `make web` does
// (src/web/CMakeLists.txt), with the engine that `make web` compiled: for a
// second version of the page, made from changed page sources.
import { execFileSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { CONSOLE_FACTS, ESBUILD, PAGE_SOURCES, REPOSITORY, SITE } from './paths.mjs';

export function buildSite(out, pageSources = PAGE_SOURCES) {
  execFileSync('/usr/bin/python3', [
    join(REPOSITORY, 'src', 'web', 'build_site.py'),
    '--out', out,
    '--engine', resolve(SITE, '..', 'src', 'web'),
    '--page', pageSources,
    '--modules', `${out}-modules`,
    '--facts', CONSOLE_FACTS,
    '--font', '/usr/share/fonts/pc/Px_IBM_VGA8.ttf',
    '--font-copyright', '/usr/share/doc/fonts-pc/copyright',
    '--license', join(REPOSITORY, 'LICENSE'),
    '--icon', join(REPOSITORY, 'data', 'munvelak.svg'),
    '--node', process.execPath,
    '--esbuild', ESBUILD,
  ], { stdio: 'inherit' });
}
