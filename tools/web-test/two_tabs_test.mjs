// Two tabs of the page on one browser storage: the second plays nothing while the first runs,
// says so, and starts by itself, on the first one's save, once the first tab is closed. The
// first tab asks for persistent storage once the game has stored something.
//   node two_tabs_test.mjs BUILD_DIR
import { resolve } from 'node:path';
import { makeChecks, runChecks, waitFor, withPhone } from './page_tools.mjs';

const buildDir = resolve(process.argv[2] ?? '../../build-web');
const phone = { width: 390, height: 844, deviceScaleFactor: 2 };
const { check, tally } = makeChecks();

const readSave = (page) =>
  page.evaluate(() => {
    try {
      return Module.FS.readFile('/data/save_data.data', { encoding: 'utf8' });
    } catch {
      return null;
    }
  });
const playing = (s) => s.running && s.active_scene >= 1 && !s.storage.pending;
const stored = (s) => playing(s) && s.storage.flushes >= 1;

const main = () =>
  withPhone(buildDir, phone, 'rockface-tabs-', async ({ context, server }) => {
    const first = context.pages()[0] ?? (await context.newPage());
    await first.goto(server.url);
    await waitFor(first, 'the first tab stored its level', stored, 60000);
    const asked = await first.evaluate(() => Module.pageState);
    console.log(`persistent storage: ${asked.persistentStorage}`);
    check('the first tab plays and asks for persistent storage once something is stored',
          asked.tab === 'plays' && asked.persistentStorage !== 'not asked',
          JSON.stringify(asked));

    const second = await context.newPage();
    await second.goto(server.url);
    await second.waitForTimeout(3000);
    const waiting = await second.evaluate(() => ({
      tab: Module.pageState.tab,
      text: document.getElementById('status').textContent,
      game: typeof Module.rockfaceStats === 'function' ||
            document.querySelector('script[src="rockface.js"]') !== null,
    }));
    check('the second tab plays nothing and says the game is open in another tab',
          waiting.tab === 'another tab plays' && !waiting.game &&
          waiting.text.includes('already open in another tab'), JSON.stringify(waiting));

    await waitFor(first, 'the first tab idle', (s) => !s.storage.pending, 30000);
    const saved = await readSave(first);
    await first.close();
    const started = await waitFor(second, 'the second tab started', playing, 60000)
                        .catch(() => null);
    const state = await second.evaluate(() => Module.pageState.tab);
    check('once the first tab is closed the second starts by itself',
          started !== null && state === 'plays, after the other tab', state);
    const taken = await readSave(second);
    check("it starts from the first tab's save", saved !== null && taken !== null &&
          taken.split('\n')[0] === saved.split('\n')[0],
          `${saved?.split('\n')[0]} and ${taken?.split('\n')[0]}`);
  });

runChecks(main, { check, tally });
