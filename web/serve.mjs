// Serves the browser build's folder: `node web/serve.mjs FOLDER [PORT] [HOST]`. Files go out
// gzipped to a browser that takes it (as a web host would serve them), wasm with its own type so
// that the browser compiles it while it downloads. Prints the addresses to open, one a line:
// a phone on the same network opens the one of this machine's network.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const folder = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || '0.0.0.0';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};
const zipped = new Map();  // path -> [mtime, gzipped bytes]

async function body(path, gzip) {
  const info = await stat(path);
  if (!info.isFile()) return null;
  if (!gzip) return readFile(path);
  const kept = zipped.get(path);
  if (kept && kept[0] === info.mtimeMs) return kept[1];
  const bytes = gzipSync(await readFile(path), { level: 9 });
  zipped.set(path, [info.mtimeMs, bytes]);
  return bytes;
}

const server = createServer(async (request, response) => {
  const url = new URL(request.url, 'http://localhost');
  let path = normalize(join(folder, decodeURIComponent(url.pathname)));
  if (path !== folder && !path.startsWith(folder + sep)) {
    response.writeHead(403).end();
    return;
  }
  if (url.pathname.endsWith('/')) path = join(path, 'index.html');
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  try {
    const bytes = await body(path, gzip);
    if (!bytes) throw new Error('not a file');
    const headers = {
      'Content-Type': types[extname(path)] || 'application/octet-stream',
      'Content-Length': bytes.length,
      // The service worker keeps the copy; the browser's own cache must not keep an old one.
      'Cache-Control': 'no-cache',
    };
    if (gzip) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});

server.listen(port, host, () => {
  const { port: bound } = server.address();
  const addresses = host === '0.0.0.0'
    ? ['127.0.0.1', ...Object.values(networkInterfaces()).flat()
        .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address)]
    : [host];
  for (const address of addresses) console.log(`http://${address}:${bound}/`);
});
