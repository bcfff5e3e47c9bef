// The page's sound and pause panel in headless Chromium with real touches: after the first
// touch the page's audio context runs, the gear opens the pause panel (the game stops), the
// sound switch turns the sound off and is stored, and resume lets the game go on.
//   node sound_settings_test.mjs BUILD_DIR
import { resolve } from 'node:path';
import { makeChecks, runChecks, stats, waitFor, withPhone } from './page_tools.mjs';

const buildDir = resolve(process.argv[2] ?? '../../build-web');
const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

const { check, tally } = makeChecks();

// A point of the 1080 x 1920 reference canvas (y down from the top) in CSS pixels: the HUD
// scales by the smaller ratio and is laid out over the whole page.
function canvasPoint(x, yFromTop) {
  const scale = Math.min(phone.width / 1080, phone.height / 1920);
  return { x: x * scale, y: yFromTop * scale };
}
// The pause card is centred on the page; its rows and buttons sit at fixed places on it.
function cardPoint(x, yFromCardTop) {
  const scale = Math.min(phone.width / 1080, phone.height / 1920);
  const pageHeight = phone.height / scale;
  return canvasPoint(x, pageHeight / 2 - 470 + yFromCardTop);
}

async function tap(client, point) {
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await new Promise((r) => setTimeout(r, 150));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await new Promise((r) => setTimeout(r, 150));
}

const main = () =>
  withPhone(buildDir, phone, 'rockface-sound-', async ({ context, server }) => {
    const page = context.pages()[0] ?? (await context.newPage());
    // Headless Chromium lets any page play at once; a phone holds a page's audio until the
    // user touches it. Every context the page makes starts suspended here, as there.
    await page.addInitScript(() => {
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
      window.webkitAudioContext = window.AudioContext;
    });
    await page.goto(server.url);
    const start = await waitFor(page, 'a level scene', (s) => s.running && s.active_scene >= 1,
                                60000);
    check('the page plays through OpenAL, held until a touch',
          start.audio.output === 'openal' && start.audio.context === 'suspended',
          JSON.stringify(start.audio));
    const client = await context.newCDPSession(page);

    // A tap on the ground, away from every button.
    await tap(client, { x: phone.width / 2, y: phone.height * 0.75 });
    const touched = await waitFor(page, 'the audio context running',
                                  (s) => s.audio.context === 'running', 10000)
                        .catch(() => stats(page));
    check('the audio context runs after a touch', touched.audio.context === 'running',
          JSON.stringify(touched.audio));

    await tap(client, canvasPoint(115, 289));
    const paused = await waitFor(page, 'the pause', (s) => s.game_paused, 10000)
                       .catch(() => stats(page));
    check('the gear opens the pause panel and pauses the game', paused.game_paused === true);
    const frozen = paused.game_seconds;
    await page.waitForTimeout(500);
    const later = await stats(page);
    check('game time stands still while the panel is open', later.game_seconds === frozen,
          `${frozen} -> ${later.game_seconds}`);

    await tap(client, cardPoint(740, 305));
    const switched = await waitFor(page, 'the sound off', (s) => !s.settings.sound, 10000)
                         .catch(() => stats(page));
    check('the sound switch turns the sound off', switched.settings.sound === false,
          JSON.stringify(switched.settings));
    const stored = await page.evaluate(() => {
      try {
        return JSON.parse(Module.FS.readFile('/data/settings.json', { encoding: 'utf8' }));
      } catch {
        return null;
      }
    });
    check('the settings file holds it', stored !== null && stored.sound === false,
          JSON.stringify(stored));

    // RESUME's middle: the card stands in the room the HUD's top bar leaves, below the page's
    // middle.
    await tap(client, cardPoint(540, 980));
    const resumed = await waitFor(page, 'the game going on',
                                  (s) => !s.game_paused && s.game_seconds > frozen + 0.2, 10000)
                        .catch(() => stats(page));
    check('resume closes the panel and the game goes on',
          !resumed.game_paused && resumed.game_seconds > frozen,
          `paused ${resumed.game_paused}, ${frozen} -> ${resumed.game_seconds}`);
  });

runChecks(main, { check, tally });
