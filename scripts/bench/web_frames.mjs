// The web build's frame time in the system's Chromium: the page at 720x1280 device pixels on
// seed 1, idle on level 1, for a number of seconds. It reports the intervals between animation
// frames (what the player sees), the game's own work per frame (frame_ms of the page's stats)
// and the scene scale the page settled on. Needs the web build (scripts/build_web.sh) and the
// web test's node modules (npm ci in tools/web-test).
//   node scripts/bench/web_frames.mjs [BUILD_DIR] [SECONDS]
// By default the browser draws with SwiftShader, as the web test does. With RF_WEB_GL=llvmpipe
// it draws through ANGLE on the system's GL, Mesa's llvmpipe (LP_NUM_THREADS passes through),
// in a window under the X display of DISPLAY, the same GL the native frame benchmark uses.
// RF_WEB_UNCAPPED=1 lifts the page's 60 fps cap and the browser's frame-rate limit, so that the
// interval is the time a frame takes. RF_WEB_CORES=LIST pins the browser with taskset.
// RF_SCENE_SCALE goes to the page's environment as to the native game. RF_WEB_QUERY replaces
// the page's command line ("--seed=1"; "--autoplay&--seed=1" has the bot play, as the native
// frame benchmark does).
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(root, 'tools/web-test/package.json'));
const { chromium } = require('playwright-core');
const { serveFolder } = await import(join(root, 'tools/web-test/static_server.mjs'));

const buildDir = resolve(process.argv[2] ?? join(root, 'build-web'));
const seconds = Number(process.argv[3] ?? 20);
const systemChromium = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'],
                                    { encoding: 'utf8' }).trim();
const onLlvmpipe = process.env.RF_WEB_GL === 'llvmpipe';
const uncapped = process.env.RF_WEB_UNCAPPED === '1';
const cores = process.env.RF_WEB_CORES ?? '';
const sceneScale = process.env.RF_SCENE_SCALE ?? '';
const query = process.env.RF_WEB_QUERY ?? '--seed=1';

const quantile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor(q * v.length))];
};
const summary = (values) =>
  `p50 ${quantile(values, 0.5).toFixed(1)}  p95 ${quantile(values, 0.95).toFixed(1)}  ` +
  `p99 ${quantile(values, 0.99).toFixed(1)} ms over ${values.length} frames`;

const server = await serveFolder(buildDir);
const profile = mkdtempSync(join(tmpdir(), 'rockface-web-frames-'));
// The browser and every process it starts (the GPU process draws) on the given cores.
let chromiumPath = systemChromium;
if (cores) {
  chromiumPath = join(profile, 'pinned-chromium');
  writeFileSync(chromiumPath, `#!/bin/sh\nexec taskset -c ${cores} ${systemChromium} "$@"\n`);
  chmodSync(chromiumPath, 0o755);
}
const glArgs = onLlvmpipe ? ['--use-gl=angle', '--use-angle=gl', '--ignore-gpu-blocklist']
                          : ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const capArgs = uncapped ? ['--disable-frame-rate-limit', '--disable-gpu-vsync'] : [];
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: !onLlvmpipe,
  chromiumSandbox: process.getuid?.() !== 0,
  viewport: { width: 720, height: 1280 },
  deviceScaleFactor: 1,
  args: [...glArgs, ...capArgs, '--no-first-run', '--disable-background-networking'],
});
try {
  const page = context.pages()[0] ?? (await context.newPage());
  if (uncapped || sceneScale) {
    // The page declares Module itself; the settings go onto whatever object it assigns.
    await page.addInitScript(([uncapped, scale]) => {
      let module;
      Object.defineProperty(globalThis, 'Module', {
        configurable: true,
        get: () => module,
        set: (m) => {
          module = m;
          if (!m) return;
          if (uncapped) m.rockfaceUncapped = true;
          if (scale) m.preRun = [...(m.preRun ?? []), () => { ENV.RF_SCENE_SCALE = scale; }];
        },
      });
    }, [uncapped, sceneScale]);
  }
  await page.goto(`${server.url}?${query}`);
  const end = Date.now() + 120000;
  for (;;) {
    const s = await page.evaluate(() => (globalThis.Module?.rockfaceStats ? Module.rockfaceStats() : null))
                  .catch(() => null);
    if (s && s.running && s.active_scene >= 1) break;
    if (Date.now() > end) throw new Error('the page never reached a level scene');
    await page.waitForTimeout(200);
  }
  // Let the level settle (and the scene scale find its level) before measuring.
  await page.waitForTimeout(5000);
  const before = await page.evaluate(() => Module.rockfaceStats());
  const intervals = await page.evaluate((ms) => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const stop = last + ms;
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (now < stop) requestAnimationFrame(tick); else done(out);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const after = await page.evaluate(() => Module.rockfaceStats());
  const renderer = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
    const name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : 'unknown';
    return `${name}, canvas antialias ${gl?.getContextAttributes()?.antialias}`;
  });
  console.log(`web frames: ${buildDir}, canvas ${after.canvas.width}x${after.canvas.height}, ${renderer}`);
  console.log(`  animation-frame interval  ${summary(intervals.slice(1))}`);
  console.log(`  game work per frame (whole run)  p50 ${after.frame_ms.p50.toFixed(1)}  ` +
              `p95 ${after.frame_ms.p95.toFixed(1)} ms, of it drawing p50 ` +
              `${after.draw_ms?.p50?.toFixed(1)} ms`);
  console.log(`  scene scale ${after.scene_scale.final} (changes ${after.scene_scale.changes}, ` +
              `frames at ${JSON.stringify(after.scene_scale.frames_at)}); ` +
              `frames ${before.frames} -> ${after.frames}`);
} finally {
  await context.close();
  server.close?.();
  rmSync(profile, { recursive: true, force: true });
}
