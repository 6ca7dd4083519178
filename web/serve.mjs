// Serves the browser site on 127.0.0.1: node serve.mjs SITE [PORT]. Sends the packed .br copy of a
// file when the browser accepts Brotli, else the .gz copy when it accepts gzip, and prints the
// address once it listens (port 0: any free one).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

function fileOf(url) {
  let path;
  try { path = decodeURIComponent(new URL(url, 'http://x').pathname); } catch { return null; }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  // Nothing outside the site folder is ever served.
  if (file !== root && !file.startsWith(root + sep)) return null;
  return file;
}

const server = createServer((req, res) => {
  const file = fileOf(req.url);
  let stat;
  try { stat = file && statSync(file); } catch { stat = null; }
  if (!stat || !stat.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
    res.writeHead(404, { 'content-type': 'text/plain' });
    res.end('not found');
    return;
  }
  // Every request asks again, and an unchanged file is answered "not modified".
  const modified = stat.mtime.toUTCString();
  const headers = { 'content-type': types[extname(file)] || 'application/octet-stream', 'cache-control': 'no-cache',
                    'last-modified': modified, vary: 'accept-encoding' };
  if (req.headers['if-modified-since'] === modified) {
    res.writeHead(304, headers);
    res.end();
    return;
  }
  let send = file;
  const accepted = req.headers['accept-encoding'] || '';
  for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!new RegExp('\\b' + coding + '\\b').test(accepted)) continue;
    try {
      statSync(file + suffix);
      send = file + suffix;
      headers['content-encoding'] = coding;
      break;
    } catch { /* no packed copy of this kind */ }
  }
  headers['content-length'] = statSync(send).size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') { res.end(); return; }
  createReadStream(send).pipe(res);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Island Bingo is served at http://127.0.0.1:${server.address().port}/`);
});
