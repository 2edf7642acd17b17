// Frame times of the page in headless chromium at a stored board: the saved game continued from
// the menu, one shot fired, then SECONDS of frames while its balls fly and the music plays.
//   node bench/web/page_frames.mjs SITE_DIR SAVED_GAME.json [SECONDS]
// SHOT=FILE keeps a screenshot of the last frame measured.
// Prints the first frame's time (ms since the page was asked for), and the real step, the game's
// update and the drawing per frame (median, 95th percentile, mean) as one JSON line. Needs playwright-core (npm ci --prefix tests/web).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const [site, savedGame, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 5);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const root = path.resolve(site);
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname;
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const script = ['aim-at BtnPlay', 'until-screen GAMING 5', 'wait 1.5', 'shoot 0.35 1'].join('\n');
const url = `http://127.0.0.1:${server.address().port}/?seed=100&saved-game=${encodeURIComponent(fs.readFileSync(savedGame, 'utf8'))}` +
            `&script=${encodeURIComponent(script)}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
await page.goto(url);
await page.waitForFunction(() => window.brickshotDumped === true, null, { timeout: 120000 });
// A key lets the browser start the sound: the frames are measured with the music playing, which
// the synthesizer renders on the page's one thread.
await page.keyboard.press('Shift');
await page.waitForFunction(() => window.brickshotMusicHeardMs !== undefined, null, { timeout: 30000 });
await page.evaluate(() => { Module.frameTimes = []; });
await page.waitForTimeout(seconds * 1000);
if (process.env.SHOT) await page.screenshot({ path: process.env.SHOT });
const { frames, firstFrameMs } = await page.evaluate(() => ({ frames: Module.frameTimes, firstFrameMs: window.brickshotFirstFrameMs }));
await browser.close();
server.close();
const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { median: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2), mean: +(s.reduce((a, b) => a + b, 0) / s.length).toFixed(2) };
};
console.log(JSON.stringify({ firstFrameMs: +firstFrameMs.toFixed(0), frames: frames.length, seconds,
                             realMs: stats(frames.map((f) => f[0])), updateMs: stats(frames.map((f) => f[1])),
                             drawMs: stats(frames.map((f) => f[2])) }));
