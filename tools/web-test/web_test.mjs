// The web build in the system's headless Chromium on a phone-sized page: the page starts the
// game, the canvas shows a picture, a real touch (sent through the browser's input protocol,
// as a phone's screen would) reaches the game, a newcomer's push straight up the screen takes
// the miner onto the wall, and the save file survives a reload. The page
// as an installed app is checked by app_checks.mjs: installable, offline, safe areas, no
// browser gestures, download and start-up budget.
//   node web_test.mjs BUILD_DIR [SCREENSHOT.png]
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  checkDownloadBudget,
  checkFirstFrameBudget,
  checkInstallable,
  checkNoBrowserGestures,
  checkOneLoader,
  followTheLoader,
  checkPixelRatioCap,
  checkSafeAreas,
  reloadOffline,
} from './app_checks.mjs';
import { checkNewBuild } from './new_build_check.mjs';
import { makeChecks, runChecks, stats, waitFor, withPhone } from './page_tools.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = resolve(process.argv[2] ?? '../../build-web');
const screenshotPath = resolve(process.argv[3] ?? join(buildDir, 'web_test.png'));
const phone = { width: 390, height: 844, deviceScaleFactor: 2 };
const saveFile = '/data/save_data.data';

const { check, tally } = makeChecks();

// Distinct colours on a grid over the canvas, read back through a 2D canvas: a blank or
// one-colour canvas has one or two, a drawn scene has many. The canvas keeps no copy of a frame
// once it is shown, so it is read in an animation frame after the game's own, which has just
// drawn it; a frame the game's 60 fps cap skipped reads blank, and the next ones are tried.
const canvasColours = (page) =>
  page.evaluate(() => new Promise((done) => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    let most = 0;
    let tries = 0;
    const read = () => {
      context.clearRect(0, 0, copy.width, copy.height);
      context.drawImage(source, 0, 0);
      const { data } = context.getImageData(0, 0, copy.width, copy.height);
      const colours = new Set();
      for (let y = 0; y < copy.height; y += 8)
        for (let x = 0; x < copy.width; x += 8) {
          const i = 4 * (y * copy.width + x);
          colours.add((data[i] >> 3) * 1024 + (data[i + 1] >> 3) * 32 + (data[i + 2] >> 3));
        }
      most = Math.max(most, colours.size);
      if (most >= 50 || ++tries >= 30) done(most);
      else requestAnimationFrame(read);
    };
    requestAnimationFrame(read);
  }));

const readSave = (page) =>
  page.evaluate((path) => {
    try {
      return Module.FS.readFile(path, { encoding: 'utf8' });
    } catch {
      return null;
    }
  }, saveFile);

// Headless Chromium never hides a page, so the page is told it was hidden (or shown) the way
// the browser would tell it: the document's visibility and its visibilitychange event.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true,
      get: () => (h ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

async function touchDrag(client, from, to, steps, holdMs = 600) {
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    const point = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
    await new Promise((r) => setTimeout(r, 50));
  }
  // Held a moment at the end, so that a slow software renderer still gives the game frames with
  // the finger down.
  await new Promise((r) => setTimeout(r, holdMs));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const pageLog = [];

const main = () =>
  withPhone(buildDir, phone, 'rockface-chromium-', async ({ context, server }) => {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('console', (m) => pageLog.push(m.text()));
    page.on('pageerror', (e) => pageLog.push(`page error: ${e.message}`));
    await followTheLoader(page);
    await page.goto(server.url);

    const level = await waitFor(page, 'a level scene', (s) => s.running && s.active_scene >= 1, 60000);
    await checkOneLoader(page, check);
    check('the game starts and reaches a level scene', level.active_scene >= 1);
    check('the canvas has the phone size in device pixels',
          level.canvas.width === phone.width * phone.deviceScaleFactor &&
          level.canvas.height === phone.height * phone.deviceScaleFactor,
          JSON.stringify(level.canvas));
    checkFirstFrameBudget(level.first_frame_ms, check);
    checkDownloadBudget(buildDir, check);
    const progress = await page.evaluate(() => Module.loadProgress);
    check('the loading bar counted every byte of the code and the data',
          progress.wasm.loaded === progress.wasm.total && progress.data.loaded === progress.data.total &&
          progress.wasm.total > 0 && progress.data.total > 0, JSON.stringify(progress));
    await waitFor(page, 'frames drawn', (s) => s.frames >= level.frames + 30, 60000);
    const colours = await canvasColours(page);
    check('the canvas shows a drawn scene', colours >= 50, `${colours} colours`);
    await page.screenshot({ path: screenshotPath });
    console.log(`screenshot: ${screenshotPath}`);

    // A newcomer's first touch: one finger from the screen's lower middle pushed straight up,
    // in CSS pixels, and held while he walks to the wall's foot.
    const client = await context.newCDPSession(page);
    const asked = () => page.evaluate(() => Module.pageState);
    const untouched = await asked();
    check('nothing is asked of the browser before the first touch',
          untouched.fullscreen === 'not asked' && untouched.wakeLock === 'not asked',
          JSON.stringify(untouched));
    const before = await stats(page);
    const lowerMiddle = { x: phone.width / 2, y: phone.height * 0.8 };
    const pushedUp = { x: lowerMiddle.x, y: lowerMiddle.y - phone.height * 0.15 };
    await touchDrag(client, lowerMiddle, pushedUp, 10, 2500);
    const after = await waitFor(page, 'the touch', (s) => s.touches_began > before.touches_began,
                                10000).catch(() => stats(page));
    check('a touch reaches the game as one new first touch',
          after.touches_began === before.touches_began + 1,
          `${before.touches_began} -> ${after.touches_began}`);
    const touched = await asked();
    console.log(`the browser answered: ${JSON.stringify(touched)}`);
    check('the first touch asks for full screen and a screen wake lock',
          touched.fullscreen !== 'not asked' && touched.wakeLock !== 'not asked',
          JSON.stringify(touched));
    const p0 = before.player;
    const p1 = after.player;
    check('the drag moves the player', Math.hypot(p1.x - p0.x, p1.z - p0.z) > 0.05,
          `(${p0.x}, ${p0.z}) -> (${p1.x}, ${p1.z})`);
    const climbed = await waitFor(page, 'the climb', (s) => !s.player.on_ground, 10000)
      .catch(() => stats(page));
    const took = climbed.game_seconds - before.game_seconds;
    check('pushed up the screen, he is on the wall within a few seconds',
          !climbed.player.on_ground && took < 5,
          `on the ground: ${climbed.player.on_ground}, ${took.toFixed(2)} s of game time, ` +
            `at (${climbed.player.x}, ${climbed.player.y}, ${climbed.player.z})`);

    const stored = await waitFor(page, 'the save file stored',
                                 (s) => s.storage.stored && s.storage.flushes >= 1 &&
                                        !s.storage.pending, 30000);
    const saved = await readSave(page);
    check('the game wrote a save file', saved !== null && saved.length > 0);
    check('the save file was flushed to the browser storage', stored.storage.failed_flushes === 0,
          JSON.stringify(stored.storage));

    const shown = await stats(page);
    await setHidden(page, true);
    const hidden = await waitFor(page, 'the pause flush',
                                 (s) => s.paused && s.storage.flushes > shown.storage.flushes &&
                                        !s.storage.pending, 10000).catch(() => stats(page));
    check('hiding the page pauses the game and stores the data folder',
          hidden.paused && hidden.storage.flushes > shown.storage.flushes,
          JSON.stringify({ paused: hidden.paused, storage: hidden.storage }));
    await setHidden(page, false);
    const back = await waitFor(page, 'frames after the pause',
                               (s) => !s.paused && s.frames > hidden.frames + 5, 20000)
                     .catch(() => stats(page));
    check('showing the page again resumes the game', !back.paused && back.frames > hidden.frames);

    await page.reload();
    const again = await waitFor(page, 'the level after the reload',
                                (s) => s.running && s.active_scene >= 1 && !s.storage.pending, 60000);
    check('the reload starts with another seed', again.seed !== level.seed,
          `${level.seed} and ${again.seed}`);
    const reloaded = await readSave(page);
    check('the save file survives the reload', reloaded !== null && reloaded === saved,
          reloaded === null ? 'no file' : `${saved?.length} bytes before, ${reloaded.length} after`);
    check('the game opens the saved level scene again', again.active_scene === level.active_scene,
          `scene ${level.active_scene} before, ${again.active_scene} after`);

    await checkInstallable(page, client, buildDir, check);
    await waitFor(page, 'the storage idle', (s) => !s.storage.pending, 30000);
    const onlineSave = await readSave(page);
    const { responses, figures: offline } = await reloadOffline(page, server, () =>
      waitFor(page, 'the level offline', (s) => s.running && s.active_scene >= 1 && !s.storage.pending,
              60000).catch(() => stats(page)));
    const names = responses.map((r) => new URL(r.url).pathname);
    const fromNetwork = responses.filter((r) => !r.cached).map((r) => r.url);
    check('offline, the reload starts the game from the cache',
          offline.running && offline.active_scene === level.active_scene &&
          ['/rockface.js', '/rockface.wasm', '/rockface.data'].every((n) => names.includes(n)) &&
          fromNetwork.length === 0,
          `responses ${names.join(', ')}; not from the cache: ${fromNetwork.join(', ')}`);
    const offlineSave = await readSave(page);
    check('offline, the save file is intact', offlineSave !== null && offlineSave === onlineSave,
          offlineSave === null ? 'no file' : `${offlineSave.length} bytes`);
    server.setOffline(false);

    await checkSafeAreas(page, client, stats, phone, check);
    await checkNoBrowserGestures(page, client, phone, check);
    await checkPixelRatioCap(page, client, stats, phone, check);

    await checkNewBuild(context, page, server, root, buildDir,
                        (p) => waitFor(p, 'the level of the new build',
                                       (s) => s.running && s.active_scene >= 1 && !s.storage.pending,
                                       60000),
                        readSave, check);
  });

runChecks(main, { check, tally }, () => {
  if (tally.failures) console.log(`page log (last lines):\n${pageLog.slice(-40).join('\n')}`);
});
