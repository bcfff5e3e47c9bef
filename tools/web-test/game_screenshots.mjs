// The bot's game on seed 1 in a phone's browser (360 x 780 CSS pixels at 2 device pixels each,
// a 19.5:9 page), pictured at given moments of game time, as scripts/screenshots.sh pictures
// the native runs. The page runs the bot on fixed frames, so its game time is the native game's
// time however slowly the software renderer draws; every wait is on the game's own clock.
// A moment with a save folder starts from that save: the folder's files are put into the
// page's storage by a visit that does not start the game (an unknown flag stops it before it
// mounts the storage), then the game is opened on them.
//   node game_screenshots.mjs BUILD_DIR OUT_DIR NAME=SECONDS[@SAVE_DIR] ...
// Pictures are OUT_DIR/NAME.png; moments without a save folder share one run, in time order.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchPhone, stats, waitFor } from './page_tools.mjs';
import { serveFolder } from './static_server.mjs';

const [buildArg, outArg, ...momentArgs] = process.argv.slice(2);
if (!buildArg || !outArg || momentArgs.length === 0) {
  console.error('usage: node game_screenshots.mjs BUILD_DIR OUT_DIR NAME=SECONDS[@SAVE_DIR] ...');
  process.exit(2);
}
const buildDir = resolve(buildArg);
const outDir = resolve(outArg);
const phone = { width: 360, height: 780, deviceScaleFactor: 2 };
const game = '?--autoplay&--seed=1';
// The software renderer draws a few frames a second; a level's minutes of game time take long.
const minutesPerRun = 30;

const moments = momentArgs.map((arg) => {
  const match = /^([\w-]+)=([0-9.]+)(?:@(.+))?$/.exec(arg);
  if (!match) throw new Error(`not a moment: ${arg}`);
  return { name: match[1], seconds: Number(match[2]), save: match[3] && resolve(match[3]) };
});

const server = await serveFolder(buildDir);

async function storeSave(page, folder) {
  const files = readdirSync(folder)
    .filter((name) => !name.endsWith('.log'))
    .map((name) => ({ name, text: readFileSync(join(folder, name), 'latin1') }));
  await page.goto(`${server.url}?--no-such-flag`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.FS && Module.calledRun,
                             null, { timeout: 60000 });
  const error = await page.evaluate((files) => new Promise((done) => {
    const { FS } = Module;
    FS.mkdirTree('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, (loadError) => {
      if (loadError) return done(`cannot load the storage: ${loadError}`);
      for (const { name, text } of files) {
        const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
        FS.writeFile(`/data/${name}`, bytes);
      }
      FS.syncfs(false, (storeError) => done(storeError ? `cannot store: ${storeError}` : ''));
    });
  }), files);
  if (error) throw new Error(`${folder}: ${error}`);
}

async function shootRun(run, save) {
  const profile = mkdtempSync(join(tmpdir(), 'rockface-shots-'));
  const context = await launchPhone(profile, phone);
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    if (save) await storeSave(page, save);
    await page.goto(`${server.url}${game}`);
    await waitFor(page, 'the game running', (s) => s.running && s.active_scene >= 1, 60000);
    for (const moment of run) {
      const reached = await waitFor(page, `game time ${moment.seconds} s`,
                                    (s) => s.game_seconds >= moment.seconds,
                                    minutesPerRun * 60000);
      const file = join(outDir, `${moment.name}.png`);
      await page.screenshot({ path: file });
      const after = await stats(page);
      console.log(`${moment.name}: ${file} at ${reached.game_seconds.toFixed(2)}-` +
                  `${after.game_seconds.toFixed(2)} s of game time (asked ${moment.seconds} s), ` +
                  `level ${after.level}`);
    }
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const runs = new Map();
for (const moment of moments) {
  const key = moment.save ?? '';
  if (!runs.has(key)) runs.set(key, []);
  runs.get(key).push(moment);
}
let failed = false;
try {
  await Promise.all([...runs].map(async ([save, run]) => {
    run.sort((a, b) => a.seconds - b.seconds);
    try {
      await shootRun(run, save);
    } catch (error) {
      failed = true;
      console.error(`no pictures for ${run.map((m) => m.name).join(', ')}: ${error.message}`);
    }
  }));
} finally {
  server.close();
}
process.exit(failed ? 1 : 0);
