// The page's folder as a host gets it: built twice from the same commit in
// two folders, byte for byte the same; every file but the page and its
// service worker named by the hash of its bytes, and every name the page and
// the worker use is a file of the folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { REPOSITORY, SITE } from './support/paths.mjs';

const UNHASHED = ['index.html', 'service-worker.js'];

function build(folder) {
  // As the web preset's build does: emscripten's tools find their modules there.
  const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };
  const run = (args) => execFileSync('cmake', args, { cwd: REPOSITORY, env, stdio: ['ignore', 'ignore', 'inherit'] });
  run(['--preset', 'web', '-B', folder]);
  run(['--build', folder, '-j', process.env.JOBS ?? '4']);
  return join(folder, 'site');
}

const contents = (site) => Object.fromEntries(readdirSync(site).sort()
  .map((name) => [name, readFileSync(join(site, name))]));

test('reproducible: two builds of the same sources in two folders give the same files', () => {
  const folder = mkdtempSync(join(tmpdir(), 'munvelak-builds-'));
  try {
    const first = contents(build(join(folder, 'one')));
    const second = contents(build(join(folder, 'another', 'two')));
    assert.deepEqual(Object.keys(second), Object.keys(first));
    for (const name of Object.keys(first)) {
      assert.ok(first[name].equals(second[name]), `${name} differs`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('hashed names: each file but the page and its worker is named by its bytes', () => {
  const files = readdirSync(SITE);
  for (const name of files.filter((file) => !UNHASHED.includes(file))) {
    const [, hash] = /^[\w-]+\.([0-9a-f]{10})\.\w+$/.exec(name) ?? [];
    assert.ok(hash, `${name} carries a hash`);
    const digest = createHash('sha256').update(readFileSync(join(SITE, name))).digest('hex');
    assert.equal(hash, digest.slice(0, 10), name);
  }
  // Every local name in the page, the manifest and the worker is a file here.
  for (const name of [...UNHASHED, files.find((file) => file.endsWith('.webmanifest'))]) {
    const text = readFileSync(join(SITE, name), 'utf8');
    const named = [...text.matchAll(/["']([\w-]+(?:\.[0-9a-f]{10})?\.(?:css|js|txt|png|webmanifest|html))["']/g)]
      .map((match) => match[1]).filter((file) => file !== 'service-worker.js' || name !== 'service-worker.js');
    assert.ok(named.length > 0, `${name} names files`);
    for (const file of named) assert.ok(files.includes(file), `${name} names ${file}, which is not in the folder`);
  }
});
