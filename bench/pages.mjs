// The app's built page served on loopback from the build's files, as a browser would
// be given it, so that Chromium can show the same bytes quarvo shows (benchmarks only).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { buildDir, freePort, repoRoot } from '../e2e/lib/harness.mjs';

// Where the page's files come from, in the order they are looked for.
export const pageRoots = [path.join(buildDir, 'ui-dist'), path.join(repoRoot, 'assets'), path.join(buildDir, 'generated-assets')];

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.woff2': 'font/woff2', '.ttf': 'font/ttf' };

/** Serves the page's files on 127.0.0.1; `extra` maps a path (without its leading "/") to a fixed body. */
export async function servePages(extra = {}) {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    if (Object.hasOwn(extra, rel)) return res.end(extra[rel]);
    for (const root of pageRoots) {
      const file = path.resolve(root, rel);
      if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
      res.setHeader('Content-Type', types[path.extname(file)] ?? 'application/octet-stream');
      return fs.createReadStream(file).pipe(res);
    }
    res.statusCode = 404;
    res.end();
  });
  const port = await freePort();
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${port}/`, close: () => server.close() };
}
