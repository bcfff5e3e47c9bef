// The installed app as a player sees it on a 19.5:9 phone (360 x 780 CSS pixels at 2 device
// pixels each): standalone, with a notch and a home bar whose safe-area insets the browser
// reports to the page. The phone's own parts (the status bar, the camera cut-out, the home
// indicator) are drawn over the picture where a phone would show them, so the picture shows
// what the HUD has to keep clear of; the game under them is the page as served.
//   node app_screenshot.mjs BUILD_DIR OUT.png [SECONDS]
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { findChromium } from './page_tools.mjs';
import { serveFolder } from './static_server.mjs';

const buildDir = resolve(process.argv[2] ?? '../../build-web');
const out = resolve(process.argv[3] ?? 'installed_app.png');
const seconds = Number(process.argv[4] ?? 6);
const phone = { width: 360, height: 780, deviceScaleFactor: 2 };
const insets = { top: 34, bottom: 20 };

const server = await serveFolder(buildDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  await client.send('Emulation.setEmulatedMedia',
                    { features: [{ name: 'display-mode', value: 'standalone' }] });
  await client.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.goto(`${server.url}?--seed=7`);
  await page.waitForFunction(() => {
    try {
      const s = Module.rockfaceStats();
      return s.running && s.active_scene >= 1;
    } catch {
      return false;
    }
  }, null, { timeout: 60000 });
  await page.waitForTimeout(seconds * 1000);
  await page.evaluate(({ top, bottom }) => {
    const chrome = document.createElement('div');
    chrome.innerHTML = `
      <div style="position:fixed;left:0;right:0;top:0;height:${top}px;display:flex;
                  align-items:center;justify-content:space-between;padding:0 26px;
                  font:600 14px sans-serif;color:#fff;text-shadow:0 1px 2px #0008">
        <span>9:41</span><span>5G&nbsp;&nbsp;82%</span></div>
      <div style="position:fixed;left:50%;top:9px;width:18px;height:18px;margin-left:-9px;
                  border-radius:50%;background:#000"></div>
      <div style="position:fixed;left:50%;bottom:7px;width:120px;height:5px;margin-left:-60px;
                  border-radius:3px;background:#fffc"></div>`;
    chrome.style.pointerEvents = 'none';
    document.body.appendChild(chrome);
  }, insets);
  await page.screenshot({ path: out });
  console.log(`installed app view: ${out}`);
} finally {
  await browser.close();
  server.close();
}
