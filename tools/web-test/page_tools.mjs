// What every browser script of the web test needs: a tally of named checks and the run that
// reports it, the system's Chromium started as a phone on a served build, the game's figures
// from the page, and a wait on them.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFolder } from './static_server.mjs';

export function makeChecks() {
  const tally = { passes: 0, failures: 0 };
  const check = (name, ok, detail = '') => {
    if (ok) tally.passes++;
    else tally.failures++;
    console.log(`${ok ? 'ok' : 'FAIL'}: ${name}${!ok && detail ? ` (${detail})` : ''}`);
  };
  return { check, tally };
}

// Runs a checking script's `main`: a throw is one more failed check; then `beforeTally` (the
// page's log, say), the tally, and the exit status, 1 when any check failed.
export function runChecks(main, { check, tally }, beforeTally = () => {}) {
  main()
    .catch((e) => check('the browser run', false, e.message))
    .finally(() => {
      beforeTally();
      console.log(`${tally.passes} passed, ${tally.failures} failed`);
      process.exit(tally.failures ? 1 : 0);
    });
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH; run scripts/install_deps.sh --web');
}

// A persistent profile, so a reload keeps the page's storage. The network flags keep Chromium
// from calling home, which a closed network answers with refused connections.
export const launchPhone = (profile, phone) =>
  chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
    ],
  });

export const stats = (page) => page.evaluate(() => Module.rockfaceStats());

export async function waitFor(page, what, predicate, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    try {
      last = await stats(page);
      if (predicate(last)) return last;
    } catch {
      // the module is not there yet
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last figures: ${JSON.stringify(last)}`);
}

// `body({ context, server })` with the build in `buildDir` served on the loopback and Chromium
// started as `phone` on a fresh profile (its folder named from `profilePrefix`); the browser,
// the server and the profile go when it ends, however it ends.
export async function withPhone(buildDir, phone, profilePrefix, body) {
  const server = await serveFolder(buildDir);
  const profile = mkdtempSync(join(tmpdir(), profilePrefix));
  const context = await launchPhone(profile, phone);
  try {
    return await body({ context, server });
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
