// A static file server for a built web page, on 127.0.0.1 only.
//
//   node tools/web/serve.mjs <folder> [port]     (port 0 or none: any free one)
//
// Prints the address it serves at (http://127.0.0.1:<port>/) on a line of
// its own, then serves GET and HEAD of the folder's files, index.html for
// a folder, with the types a browser needs (application/wasm for streaming
// compilation), until it is stopped. Also used by the web tests and the
// benchmark through serve() below.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.ttf': 'font/ttf', '.ogg': 'audio/ogg', '.wav': 'audio/wav',
};

// Serves root on 127.0.0.1 at port (0: any); resolves to the server and its
// address once it listens.
export function serve(root, port = 0) {
  const base = resolve(root);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) return end(res, 403);
    let st;
    try {
      st = statSync(file);
      if (st.isDirectory()) st = statSync(file = join(file, 'index.html'));
    } catch {
      return end(res, 404);
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') return end(res, 405);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                         'Content-Length': st.size, 'Cache-Control': 'no-store' });
    if (req.method === 'HEAD') return res.end();
    createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// An empty answer with the status.
function end(res, status) {
  res.writeHead(status);
  res.end();
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node tools/web/serve.mjs <folder> [port]');
    process.exit(2);
  }
  const { url } = await serve(root, Number(port || 0));
  console.log(url);
}
