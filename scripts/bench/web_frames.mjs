// The web build's frame time in the system's Chromium: the page at 720x1280 device pixels on
// seed 1, idle on level 1, for a number of seconds; with RF_WEB_FRAMES=N, N frames from half a
// second into the level instead, the frames the native benchmark (game_frames.sh) calls play
// when the bot plays. It reports the intervals between animation frames (what the player
// sees), the game's own work per frame (frame_ms of the page's stats) and the scene scale the
// page settled on. Needs the web build (scripts/build_web.sh) and the web test's node modules
// (npm ci in tools/web-test).
//   node scripts/bench/web_frames.mjs [BUILD_DIR] [SECONDS]
// By default the browser draws with SwiftShader, as the web test does. With RF_WEB_GL=llvmpipe
// it draws through ANGLE on the system's GL, Mesa's llvmpipe (LP_NUM_THREADS passes through),
// in a window under the X display of DISPLAY, the same GL the native frame benchmark uses.
// RF_WEB_UNCAPPED=1 lifts the page's 60 fps cap and the browser's frame-rate limit, so that the
// interval is the time a frame takes. Without the limit the browser's display compositor asks
// for the next frame in a loop that polls while the page draws, a whole core's worth of
// processor time that does nothing for the frame (a browser held to the display's refresh has
// no such loop); the uncapped run therefore gives that thread idle priority, on the same cores,
// so it runs only when they have nothing else to do (RF_WEB_COMPOSITOR=poll leaves it as it is,
// and RF_WEB_COMPOSITOR=LIST moves it, polling, onto the cores LIST, to compare). RF_WEB_CORES=LIST pins the browser with taskset. The report gives the processor
// time per frame of the browser's threads: the page's, the GPU process's main thread (the GL
// calls arrive there), the rasteriser's and the compositor's.
// RF_SCENE_SCALE goes to the page's environment as to the native game. RF_WEB_QUERY replaces
// the page's command line ("--seed=1"; "--autoplay&--seed=1" has the bot play, as the native
// frame benchmark does).
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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
const playFrames = Number(process.env.RF_WEB_FRAMES ?? 0);
const compositorCores = /^[0-9][0-9,-]*$/.test(process.env.RF_WEB_COMPOSITOR ?? '')
                          ? process.env.RF_WEB_COMPOSITOR : '';
const idleCompositor = uncapped && !compositorCores && process.env.RF_WEB_COMPOSITOR !== 'poll';

const quantile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor(q * v.length))];
};
const summary = (values) =>
  `p50 ${quantile(values, 0.5).toFixed(1)}  p95 ${quantile(values, 0.95).toFixed(1)}  ` +
  `p99 ${quantile(values, 0.99).toFixed(1)} ms over ${values.length} frames`;

// The browser's threads, from /proc: every process whose command line names the profile folder.
const readText = (path) => {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return '';
  }
};
const browserThreads = (profileDir) => {
  const threads = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    const command = readText(`/proc/${pid}/cmdline`);
    if (!command.includes(profileDir)) continue;
    const type = /--type=([a-z-]+)/.exec(command)?.[1] ?? 'browser';
    let tids = [];
    try {
      tids = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of tids) {
      const stat = readText(`/proc/${pid}/task/${tid}/stat`);
      if (!stat) continue;
      // The name may hold spaces; the counters follow its closing parenthesis.
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      threads.push({ pid, tid, type, name: readText(`/proc/${pid}/task/${tid}/comm`).trim(),
                     ticks: Number(fields[11]) + Number(fields[12]) });
    }
  }
  return threads;
};
const threadKind = (t) => {
  if (t.type === 'gpu-process' && t.tid === t.pid) return 'GPU process main';
  if (t.name.startsWith('llvmpipe')) return 'rasteriser';
  if (t.name === 'VizCompositorTh') return 'compositor';
  if (t.type === 'renderer' && t.tid === t.pid) return 'page';
  return 'the rest';
};
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
// Processor time per frame by kind of thread between two readings of browserThreads. Of the
// renderers' main threads, the busiest is the page's; the others (the browser's own pages) go
// with the rest.
const processorPerFrame = (before, after, frames) => {
  const start = new Map(before.map((t) => [t.tid, t.ticks]));
  const spent = after.map((t) => ({ kind: threadKind(t), ms: ((t.ticks - (start.get(t.tid) ?? 0)) * 1000) /
                                                             ticksPerSecond / frames }));
  const pages = spent.filter((t) => t.kind === 'page').sort((a, b) => b.ms - a.ms);
  for (const t of pages.slice(1)) t.kind = 'the rest';
  const byKind = new Map();
  for (const t of spent) byKind.set(t.kind, (byKind.get(t.kind) ?? 0) + t.ms);
  return byKind;
};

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
  // The first frame of the level, found on the page's own animation frames.
  const levelFrame = await page.evaluate((limitMs) => new Promise((done, fail) => {
    const end = performance.now() + limitMs;
    const tick = (now) => {
      // Not before the runtime starts: a call into the code while the data still downloads
      // would set the game up before the page's environment (RF_SCENE_SCALE) is in place.
      const s = globalThis.Module?.calledRun ? Module.rockfaceStats() : null;
      if (s && s.running && s.active_scene >= 1) done(s.frames);
      else if (now > end) fail(new Error('the page never reached a level scene'));
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), 120000);
  const after0 = await page.evaluate(() => Module.rockfaceStats());
  for (const t of browserThreads(profile).filter((t) => threadKind(t) === 'compositor')) {
    if (idleCompositor) execFileSync('chrt', ['--idle', '-p', '0', t.tid]);
    if (compositorCores) execFileSync('taskset', ['-p', '-c', compositorCores, t.tid], { stdio: 'ignore' });
  }
  if (playFrames) {
    // The native benchmark's play: from half a second (30 frames of the bot) into the level.
    await page.evaluate((skip) => new Promise((done) => {
      let seen = 0;
      const tick = () => {
        if (++seen < skip) requestAnimationFrame(tick); else done();
      };
      requestAnimationFrame(tick);
    }), Math.max(1, 30 - (after0.frames - levelFrame)));
  } else {
    // Let the level settle (and the scene scale find its level) before measuring.
    await page.waitForTimeout(5000);
  }
  const before = await page.evaluate(() => Module.rockfaceStats());
  const threadsBefore = browserThreads(profile);
  const intervals = await page.evaluate(([ms, count]) => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const stop = last + ms;
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (count ? out.length <= count : now < stop) requestAnimationFrame(tick); else done(out);
    };
    requestAnimationFrame(tick);
  }), [seconds * 1000, playFrames]);
  const threadsAfter = browserThreads(profile);
  const after = await page.evaluate(() => Module.rockfaceStats());
  const renderer = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
    const name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : 'unknown';
    return `${name}, canvas antialias ${gl?.getContextAttributes()?.antialias}`;
  });
  console.log(`web frames: ${buildDir}, canvas ${after.canvas.width}x${after.canvas.height}, ${renderer}`);
  console.log(`  animation-frame interval  ${summary(intervals.slice(1))}` +
              (playFrames ? `, level frames ${before.frames - levelFrame}-${after.frames - levelFrame}` : ''));
  console.log(`  game work per frame (whole run)  p50 ${after.frame_ms.p50.toFixed(1)}  ` +
              `p95 ${after.frame_ms.p95.toFixed(1)} ms, of it drawing p50 ` +
              `${after.draw_ms?.p50?.toFixed(1)} ms`);
  const perFrame = processorPerFrame(threadsBefore, threadsAfter, intervals.length);
  const kinds = ['page', 'GPU process main', 'rasteriser', 'compositor', 'the rest'];
  const total = [...perFrame.values()].reduce((a, b) => a + b, 0);
  console.log(`  processor per frame  ${kinds.map((k) => `${k} ${(perFrame.get(k) ?? 0).toFixed(1)}`)
                                        .join(', ')}; all ${total.toFixed(1)} ms` +
              (uncapped ? ` (compositor ${idleCompositor ? 'at idle priority'
                                          : compositorCores ? `polling on cores ${compositorCores}`
                                                            : 'polling'})` : ''));
  console.log(`  scene scale ${after.scene_scale.final} (changes ${after.scene_scale.changes}, ` +
              `frames at ${JSON.stringify(after.scene_scale.frames_at)}); ` +
              `frames ${before.frames} -> ${after.frames}`);
} finally {
  await context.close();
  server.close?.();
  rmSync(profile, { recursive: true, force: true });
}
