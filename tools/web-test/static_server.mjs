// Serves one folder on the loopback interface (a secure context for the service worker), with
// the content types a browser insists on for WebAssembly, the manifest and the worker. It can
// be taken offline (every request dropped, as a lost network would) and pointed at another
// folder (a new build deployed).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

export const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export async function serveFolder(folder) {
  let root = folder;
  let offline = false;
  const requests = [];
  const server = createServer(async (request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (path.endsWith('/')) path += 'index.html';
    if (path.includes('..')) {
      response.writeHead(403).end();
      return;
    }
    requests.push(path);
    try {
      const body = await readFile(join(root, path));
      response.writeHead(200, {
        'Content-Type': contentTypes[extname(path)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // The paths asked for since the last call.
    takeRequests: () => requests.splice(0),
    setOffline: (value) => {
      offline = value;
      if (value) server.closeAllConnections();
    },
    setFolder: (value) => {
      root = value;
    },
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}
