// A new build deployed under a running app: a server halfway through the deployment (its
// service worker listing files the server does not have yet) is refused whole, and a complete
// new build waits until the old one's pages are closed, then replaces its cache and starts
// with the save intact. The new builds are made the way the build makes one: the page's files
// with a marker in index.html, put through cmake/web_page.cmake.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildFiles } from './app_checks.mjs';

// A copy of the served build whose index.html carries `marker`, with its own sw.js.
function makeBuild(root, buildDir, marker) {
  const web = mkdtempSync(join(tmpdir(), 'rockface-web-'));
  const page = mkdtempSync(join(tmpdir(), 'rockface-build-'));
  cpSync(join(root, 'web'), web, { recursive: true });
  const index = join(web, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8')
    .replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta name="build" content="${marker}">`));
  for (const name of buildFiles(buildDir)) cpSync(join(buildDir, name), join(page, name));
  execFileSync('cmake', [`-DSOURCE=${web}`, `-DPAGE=${page}`, '-P', join(root, 'cmake/web_page.cmake')]);
  rmSync(web, { recursive: true, force: true });
  return page;
}

// Asks the registration to look for a new worker and waits until that one is installed or
// given up.
const updateWorker = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing;
    if (worker)
      await new Promise((resolve) => {
        const settled = () => ['installed', 'activated', 'redundant'].includes(worker.state);
        if (settled()) resolve();
        worker.addEventListener('statechange', () => settled() && resolve());
      });
    return { waiting: registration.waiting !== null, caches: (await caches.keys()).sort() };
  });

const marker = (page) =>
  page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'first');

export async function checkNewBuild(context, page, server, root, buildDir, waitForLevel, readSave,
                                    check) {
  const oldCaches = (await updateWorker(page)).caches;
  const saved = await readSave(page);
  const fresh = makeBuild(root, buildDir, 'second');
  // Halfway: the new worker is on the server, the old index.html still is.
  const halfway = mkdtempSync(join(tmpdir(), 'rockface-halfway-'));
  cpSync(fresh, halfway, { recursive: true });
  cpSync(join(buildDir, 'index.html'), join(halfway, 'index.html'));
  try {
    server.setFolder(halfway);
    const refused = await updateWorker(page);
    check('a half-deployed build is not taken: no worker waits, the old cache stays alone',
          !refused.waiting && JSON.stringify(refused.caches) === JSON.stringify(oldCaches),
          JSON.stringify({ refused, oldCaches }));

    server.setFolder(fresh);
    const waiting = await updateWorker(page);
    check('a complete new build waits beside the running one',
          waiting.waiting && waiting.caches.length === 2 && (await marker(page)) === 'first',
          JSON.stringify(waiting));

    // The app closed and started again.
    await page.close();
    const next = await context.newPage();
    await next.waitForTimeout(500);
    await next.goto(server.url);
    const started = await waitForLevel(next);
    const caches = await next.evaluate(async () => (await caches.keys()).sort());
    const nextSave = await readSave(next);
    check('the next start runs the new build from one new cache',
          started.running && (await marker(next)) === 'second' && caches.length === 1 &&
          !oldCaches.includes(caches[0]),
          JSON.stringify({ build: await marker(next), caches, oldCaches }));
    check('the new build starts with the save intact', nextSave !== null && nextSave === saved,
          nextSave === null ? 'no file' : `${nextSave.length} bytes`);
    return next;
  } finally {
    server.setFolder(buildDir);
    for (const dir of [fresh, halfway]) rmSync(dir, { recursive: true, force: true });
  }
}
