// What every browser script of the web test needs: a tally of named checks, the system's
// Chromium started as a phone, the game's figures from the page, and a wait on them.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export function makeChecks() {
  const tally = { passes: 0, failures: 0 };
  const check = (name, ok, detail = '') => {
    if (ok) tally.passes++;
    else tally.failures++;
    console.log(`${ok ? 'ok' : 'FAIL'}: ${name}${!ok && detail ? ` (${detail})` : ''}`);
  };
  return { check, tally };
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
