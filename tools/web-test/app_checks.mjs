// The page as a phone app: installable, started offline from its service worker's cache, laid
// out inside the screen's safe area through rotations and resizes, deaf to the browser's own
// gestures, and within its download and start-up budget. web_test.mjs runs these in turn.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const budget = JSON.parse(readFileSync(new URL('./budget.json', import.meta.url), 'utf8'));

// The files the service worker keeps, as the build listed them in sw.js, and sw.js itself:
// everything a first visit downloads.
export function buildFiles(buildDir) {
  const worker = readFileSync(join(buildDir, 'sw.js'), 'utf8');
  const files = [...worker.matchAll(/^ {2}'([^']+)': '[0-9a-f]{64}',$/gm)].map((m) => m[1]);
  return [...files, 'sw.js'];
}

export function checkDownloadBudget(buildDir, check) {
  let raw = 0;
  let gzip = 0;
  for (const name of buildFiles(buildDir)) {
    const body = readFileSync(join(buildDir, name));
    raw += body.length;
    gzip += gzipSync(body, { level: 6 }).length;
  }
  const mb = (bytes) => (bytes / 1048576).toFixed(2);
  console.log(`download: ${raw} bytes raw (${mb(raw)} MB), ${gzip} bytes gzip (${mb(gzip)} MB); ` +
              `budget ${budget.raw_bytes} raw, ${budget.gzip_bytes} gzip`);
  check('the first visit downloads no more than the budget (raw)', raw <= budget.raw_bytes,
        `${raw} > ${budget.raw_bytes}`);
  check('the first visit downloads no more than the budget (gzip)', gzip <= budget.gzip_bytes,
        `${gzip} > ${budget.gzip_bytes}`);
}

export function checkFirstFrameBudget(firstFrameMs, check) {
  console.log(`time to first frame: ${Math.round(firstFrameMs)} ms from the start of the ` +
              `navigation; budget ${budget.first_frame_ms} ms`);
  check('the first frame is drawn within the budget',
        firstFrameMs > 0 && firstFrameMs <= budget.first_frame_ms,
        `${Math.round(firstFrameMs)} ms`);
}

// The registration once its worker is active: by then its cache holds every file (a worker
// whose cache could not be filled never becomes active).
export const serviceWorkerState = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const caches_ = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      caches_[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    }
    return { scope: registration.scope, caches: caches_,
             controlled: navigator.serviceWorker.controller !== null,
             page: Module.pageState };
  });

export async function checkInstallable(page, client, buildDir, check) {
  const worker = await serviceWorkerState(page);
  const cacheNames = Object.keys(worker.caches);
  const expected = buildFiles(buildDir).filter((f) => f !== 'sw.js').sort();
  check('the service worker is active with one cache of this build',
        cacheNames.length === 1 && cacheNames[0].startsWith('rockface-'), cacheNames.join(', '));
  check('its cache holds every file of the build',
        JSON.stringify(worker.caches[cacheNames[0]]) === JSON.stringify(expected),
        `${JSON.stringify(worker.caches[cacheNames[0]])} vs ${JSON.stringify(expected)}`);

  const manifest = await client.send('Page.getAppManifest');
  check('the manifest is found and has no errors', manifest.url.endsWith('/manifest.webmanifest') &&
        manifest.errors.length === 0, JSON.stringify(manifest.errors));
  const data = JSON.parse(manifest.data ?? '{}');
  const sizes = (data.icons ?? []).map((i) => i.sizes);
  check('the manifest asks for a standalone portrait app with 192 and 512 pixel icons',
        data.display === 'standalone' && data.orientation === 'portrait' &&
        sizes.includes('192x192') && sizes.includes('512x512'),
        JSON.stringify({ display: data.display, orientation: data.orientation, sizes }));
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  check('Chromium finds the page installable', installabilityErrors.length === 0,
        JSON.stringify(installabilityErrors));
}

// A reload with the server gone, and every response the page got until `started` resolved
// (the game's code and data arrive after the page's load event).
export async function reloadOffline(page, server, started) {
  const responses = [];
  const onResponse = (r) => responses.push({ url: r.url(), cached: r.fromServiceWorker() });
  page.on('response', onResponse);
  server.setOffline(true);
  try {
    await page.reload();
    return { responses, figures: await started() };
  } finally {
    page.off('response', onResponse);
  }
}

// Each top widget of the HUD inside the safe area the browser reports, in device pixels, with
// the canvas at the viewport's size.
async function checkHudInsideSafeArea(page, stats, name, viewport, insets, dpr, check) {
  // A few frames, so that the page has seen the new size and laid the HUD out for it.
  const before = await stats(page);
  let s = before;
  for (let i = 0; i < 100 && s.frames < before.frames + 5; i++) {
    await page.waitForTimeout(100);
    s = await stats(page);
  }
  const L = s.layout;
  const want = { left: (insets.left ?? 0) * dpr, bottom: (insets.bottom ?? 0) * dpr,
                 right: (insets.right ?? 0) * dpr, top: (insets.top ?? 0) * dpr };
  check(`${name}: the canvas follows the viewport`,
        s.canvas.width === viewport.width * dpr && s.canvas.height === viewport.height * dpr,
        `${JSON.stringify(s.canvas)} for ${viewport.width}x${viewport.height}`);
  check(`${name}: the game is told the safe area`,
        ['left', 'bottom', 'right', 'top'].every((k) => Math.abs(L.safe[k] - want[k]) < 0.5),
        `${JSON.stringify(L.safe)}, want ${JSON.stringify(want)}`);
  const outside = L.widgets.filter((w) => w.x < want.left - 0.5 || w.y < want.bottom - 0.5 ||
                                          w.x + w.w > L.width - want.right + 0.5 ||
                                          w.y + w.h > L.height - want.top + 0.5);
  check(`${name}: every HUD widget is inside the safe area`,
        L.widgets.length >= 3 && outside.length === 0,
        `${L.widgets.length} widgets, outside: ${JSON.stringify(outside)}`);
}

export async function checkSafeAreas(page, client, stats, phone, check) {
  const dpr = phone.deviceScaleFactor;
  const cases = [
    { name: 'portrait with a notch and a home bar', viewport: { width: phone.width, height: phone.height },
      insets: { top: 47, bottom: 34 } },
    { name: 'turned to landscape', viewport: { width: phone.height, height: phone.width },
      insets: { left: 47, right: 47, bottom: 21 } },
    { name: 'resized to a smaller phone', viewport: { width: 360, height: 740 },
      insets: { top: 24, bottom: 16 } },
  ];
  try {
    for (const c of cases) {
      await page.setViewportSize(c.viewport);
      await client.send('Emulation.setSafeAreaInsetsOverride', { insets: c.insets });
      await checkHudInsideSafeArea(page, stats, c.name, c.viewport, c.insets, dpr, check);
    }
  } finally {
    await client.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await page.setViewportSize({ width: phone.width, height: phone.height });
  }
}

// A screen denser than the cap: the canvas draws 3 device pixels per CSS pixel, not 4, and the
// browser scales it up.
export async function checkPixelRatioCap(page, client, stats, phone, check) {
  const metrics = { width: phone.width, height: phone.height, mobile: true };
  await client.send('Emulation.setDeviceMetricsOverride', { ...metrics, deviceScaleFactor: 4 });
  try {
    const before = await stats(page);
    let s = before;
    for (let i = 0; i < 100 && s.frames < before.frames + 5; i++) {
      await page.waitForTimeout(100);
      s = await stats(page);
    }
    check('a 4x screen draws at the cap of 3 pixels per CSS pixel',
          s.canvas.width === phone.width * 3 && s.canvas.height === phone.height * 3,
          JSON.stringify(s.canvas));
  } finally {
    await client.send('Emulation.setDeviceMetricsOverride',
                      { ...metrics, deviceScaleFactor: phone.deviceScaleFactor });
  }
}

// A long press and a two-finger pinch on the game, sent as touches through the browser's input
// protocol: the page neither zooms, scrolls nor selects, and refuses the menu a long press
// asks for. (Headless Chromium starts a selection on a long press but opens no menu itself, so
// the menu a phone would ask for is sent to the canvas as the event it would be.)
export async function checkNoBrowserGestures(page, client, phone, check) {
  await page.evaluate(() => {
    window.gestureEvents = [];
    // After the page's own listeners: they see whether the page refused the event.
    for (const type of ['contextmenu', 'selectstart'])
      window.addEventListener(type, (e) => window.gestureEvents.push(`${type}:${e.defaultPrevented}`));
  });
  const touch = (type, touchPoints) => client.send('Input.dispatchTouchEvent', { type, touchPoints });
  const centre = { x: Math.round(phone.width / 2), y: Math.round(phone.height * 0.6) };
  await touch('touchStart', [centre]);
  await page.waitForTimeout(1500);
  await touch('touchEnd', []);
  await page.evaluate(({ x, y }) => {
    const target = document.elementFromPoint(x, y);
    target.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true,
                                                          clientX: x, clientY: y }));
  }, centre);
  // Two fingers moving apart from the centre.
  const a = { x: centre.x - 15, y: centre.y - 10, id: 1 };
  const b = { x: centre.x + 15, y: centre.y + 10, id: 2 };
  await touch('touchStart', [a, b]);
  for (let i = 1; i <= 20; i++) {
    await touch('touchMove', [{ ...a, x: a.x - 6 * i, y: a.y - 10 * i },
                              { ...b, x: b.x + 6 * i, y: b.y + 10 * i }]);
    await page.waitForTimeout(30);
  }
  await touch('touchEnd', []);
  await page.waitForTimeout(300);
  const view = await page.evaluate(() => ({
    scale: window.visualViewport.scale,
    scrollX: window.scrollX,
    scrollY: window.scrollY,
    offsetTop: window.visualViewport.offsetTop,
    selection: String(window.getSelection()),
    events: window.gestureEvents,
    viewport: document.querySelector('meta[name=viewport]').content,
  }));
  const menus = view.events.filter((e) => e.startsWith('contextmenu'));
  check('the viewport leaves the page open to a reader\'s zoom',
        !/user-scalable\s*=\s*(no|0)|maximum-scale/i.test(view.viewport), view.viewport);
  check('a long press opens no menu and selects nothing',
        menus.length > 0 && view.events.every((e) => e.endsWith(':true')) && view.selection === '',
        JSON.stringify(view.events));
  check('a pinch does not zoom the page', view.scale === 1, `scale ${view.scale}`);
  check('nothing scrolls', view.scrollX === 0 && view.scrollY === 0 && view.offsetTop === 0,
        JSON.stringify(view));
}

// Installed before the page's own scripts: every animation frame, what the one loader shows,
// the page's bar while the page's loader is up, then the game's loading screen's bar.
export async function followTheLoader(page) {
  await page.addInitScript(() => {
    window.loaderSamples = [];
    const start = performance.now();
    function sample() {
      const loading = document.getElementById('loading');
      const fill = document.getElementById('fill');
      const t = Math.round(performance.now() - start);
      if (loading && fill && loading.style.display !== 'none') {
        window.loaderSamples.push({ t, by: 'page', value: (parseFloat(fill.style.width) || 0) / 100 });
      } else if (typeof Module !== 'undefined' && Module._rockface_loading_bar) {
        const value = Module._rockface_loading_bar();
        if (value < 0) return;  // the level is on: the loader is done
        window.loaderSamples.push({ t, by: 'game', value });
      }
      requestAnimationFrame(sample);
    }
    requestAnimationFrame(sample);
  });
}

// The loader's values over the start: never back, the page's bar handing over to the game's
// without a step down, and the game's bar full before the level shows.
export async function checkOneLoader(page, check) {
  const samples = await page.evaluate(() => window.loaderSamples);
  const back = samples.filter((s, i) => i > 0 && s.value < samples[i - 1].value - 0.005);
  const page_ = samples.filter((s) => s.by === 'page');
  const game = samples.filter((s) => s.by === 'game');
  const timeline = [];
  for (let i = 0; i < samples.length; i++)
    if (i === 0 || i === samples.length - 1 || samples[i].by !== samples[i - 1].by ||
        Math.floor(samples[i].value * 10) !== Math.floor(samples[i - 1].value * 10))
      timeline.push(`${samples[i].t} ms ${samples[i].by} ${samples[i].value.toFixed(2)}`);
  console.log(`the loader: ${timeline.join(', ')}`);
  check('the loader only moves forward, from the page\'s bar to the game\'s',
        page_.length > 0 && game.length > 0 && back.length === 0,
        back.length ? `back at ${JSON.stringify(back.slice(0, 3))}` : `${page_.length} page, ${game.length} game samples`);
  check('the game\'s bar fills before the level shows',
        game.length > 0 && game[game.length - 1].value >= 0.999,
        game.length ? `last ${game[game.length - 1].value}` : 'no game samples');
}
