// A static server of the built page on 127.0.0.1 only, with the page's
// security policy as a header, as a strict static host would send it, and
// the caching headers that doc/web.md gives hosts: a year for the files named
// by their hashes, a check each time for the page and its service worker
// (answered "not modified" by the file's tag where it has not changed).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { basename, extname, join, normalize, sep } from 'node:path';

export const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
  "style-src 'self'; img-src 'self' data:; font-src 'self' data:";

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

const ALWAYS_CHECKED = new Set(['index.html', 'service-worker.js']);

export function cacheControl(name) {
  return ALWAYS_CHECKED.has(name) ? 'no-cache' : 'public, max-age=31536000, immutable';
}

// Serves `root`; `extra` maps further paths to files (the empty page the
// measurements compare with), or to a status and its headers ({ status: 302,
// headers: { Location: ... } }, a host that moved a file); `caching` gives a file's Cache-Control (a
// host's own defaults in place of the ones above). Resolves to
// { url, requests, sent, close, serve } (sent: the paths whose bodies were
// sent, and their bytes); serve(otherRoot) serves another folder from then
// on, at the same address (a new version of the page on the same host).
export async function serveSite(firstRoot, extra = {}, caching = cacheControl) {
  let root = firstRoot;
  const requests = [];
  const sent = { paths: [], bytes: 0 };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    requests.push(path);
    const relative = normalize(path === '/' ? '/index.html' : path);
    if (typeof extra[relative] === 'object') {
      response.writeHead(extra[relative].status, extra[relative].headers ?? {}).end();
      return;
    }
    const file = extra[relative] ?? join(root, relative);
    if (!file.startsWith(root + sep) && !(relative in extra)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      const tag = '"' + createHash('sha256').update(body).digest('hex').slice(0, 16) + '"';
      const headers = {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Security-Policy': POLICY,
        'Cache-Control': caching(basename(file)),
        ETag: tag,
      };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      response.writeHead(200, headers);
      sent.paths.push(path);
      sent.bytes += body.length;
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    sent,
    serve: (otherRoot) => {
      root = otherRoot;
    },
    // Closed at once, the connections a browser keeps open too.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
