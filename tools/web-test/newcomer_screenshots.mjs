// A newcomer's first minute in a phone's browser (360 x 780 CSS pixels at 2 device pixels each),
// pictured at given moments of game time, as scripts/newcomer_sheet.sh pictures the native
// runs. The page has no --input: the script's touches (scripts/newcomer_minute.txt, shares of
// the screen) are sent through the browser's input protocol, each once the game's own clock has
// reached its time, so the page plays the script however slowly the software renderer draws.
//   node newcomer_screenshots.mjs BUILD_DIR OUT_DIR SCRIPT NAME=SECONDS ...
// Pictures are OUT_DIR/NAME.png.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchPhone, stats, waitFor } from './page_tools.mjs';
import { serveFolder } from './static_server.mjs';

const [buildArg, outArg, scriptArg, ...momentArgs] = process.argv.slice(2);
if (!buildArg || !outArg || !scriptArg || momentArgs.length === 0) {
  console.error('usage: node newcomer_screenshots.mjs BUILD_DIR OUT_DIR SCRIPT NAME=SECONDS ...');
  process.exit(2);
}
const phone = { width: 360, height: 780, deviceScaleFactor: 2 };
// The software renderer draws a few frames a second; a minute of game time takes a while.
const longestMinutes = 20;

const events = readFileSync(resolve(scriptArg), 'utf8')
  .split('\n')
  .map((line) => line.replace(/#.*/, '').trim())
  .filter((line) => line)
  .map((line) => {
    const [time, phase, x, y] = line.split(/\s+/);
    return { time: Number(time), phase, x: Number(x) * phone.width, y: Number(y) * phone.height };
  });
const moments = momentArgs
  .map((arg) => {
    const match = /^([\w-]+)=([0-9.]+)$/.exec(arg);
    if (!match) throw new Error(`not a moment: ${arg}`);
    return { name: match[1], seconds: Number(match[2]) };
  })
  .sort((a, b) => a.seconds - b.seconds);

const kinds = { began: 'touchStart', moved: 'touchMove', ended: 'touchEnd', canceled: 'touchCancel' };
const touch = (client, e) =>
  client.send('Input.dispatchTouchEvent', {
    type: kinds[e.phase],
    touchPoints: e.phase === 'ended' || e.phase === 'canceled' ? [] : [{ x: e.x, y: e.y }],
  });

const server = await serveFolder(resolve(buildArg));
const profile = mkdtempSync(join(tmpdir(), 'rockface-newcomer-'));
const context = await launchPhone(profile, phone);
let failed = false;
try {
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(`${server.url}?--seed=1`);
  const up = await waitFor(page, 'the game running', (s) => s.running && s.active_scene >= 1,
                           60000);
  // The script starts as the native level does, 2.4 s into the game: a page that loads longer
  // plays it that much later.
  const late = Math.max(0, up.game_seconds - 2.4);
  for (const e of events) e.time += late;
  for (const m of moments) m.seconds += late;
  console.log(`the level is up at ${up.game_seconds.toFixed(2)} s of game time`);
  const client = await context.newCDPSession(page);
  const end = Date.now() + longestMinutes * 60000;
  let next = 0;
  for (const moment of moments) {
    while (Date.now() < end) {
      const now = (await stats(page)).game_seconds;
      while (next < events.length && events[next].time <= now) await touch(client, events[next++]);
      if (now >= moment.seconds) break;
      await page.waitForTimeout(20);
    }
    const file = join(resolve(outArg), `${moment.name}.png`);
    await page.screenshot({ path: file });
    const after = await stats(page);
    console.log(`${moment.name}: ${file} at ${after.game_seconds.toFixed(2)} s of game time ` +
                `(asked ${moment.seconds} s), on the ground: ${after.player.on_ground}`);
  }
} catch (error) {
  failed = true;
  console.error(`newcomer pictures: ${error.message}`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
