// The game's page in headless chromium, served from 127.0.0.1 as any static server would:
//   node page_test.mjs SITE_DIR BRICKSHOT [WORK_DIR]
// the menu draws (a screenshot, checked for the menu's colours, kept in WORK_DIR) and its music is
// heard after a key; a scripted turn ends in the same state dump as `brickshot --headless` with
// the same seed and script; closed in the middle of a shot, a reload continues the saved game as
// the headless game does on its data folder; and no page says anything on its console at error
// level. Prints the first frame's time.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const [site, brickshot, workArg] = process.argv.slice(2);
if (!site || !brickshot) {
  console.error('usage: node page_test.mjs SITE_DIR BRICKSHOT [WORK_DIR]');
  process.exit(2);
}
const work = workArg || fs.mkdtempSync(path.join(os.tmpdir(), 'brickshot-page-'));
fs.mkdirSync(work, { recursive: true });

// A turn from the menu: into a game, one shot to its end, a second one stopped in flight.
const SCRIPT = ['aim-at BtnPlay', 'until-screen GAMING 5', 'until-waiting', 'shoot 0.35 1', 'until-waiting',
                'shoot -0.5 1', 'wait 0.7'].join('\n');
const SEED = 5;
const DUMP_PREFIX = 'brickshot-dump ';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

// RGBA rows of an 8-bit RGB or RGBA PNG (what chromium's screenshots are).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6)) throw new Error('unexpected PNG format');
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    prev = line;
  }
  return { width, height, pixels: out };
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures.push(what);
}

const exe = chromiumPath();
if (!exe) {
  console.log('skip: no chromium on PATH');
  process.exit(77);
}
const server = await serve(path.resolve(site));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: exe,
  // WebGL on the CPU; no calls home from a machine with a closed network.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const errors = [];
async function openPage(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(`${url}: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`${url}: ${e.message}`));
  await page.goto(base + url);
  return { page, lines };
}

// The dump a page prints when its script is done. The tab closes once the store's transactions
// have landed: those it queued before are the ones a browser keeps.
async function pageDump(context, url) {
  const { page, lines } = await openPage(context, url);
  await page.waitForFunction(() => window.brickshotDumped === true, null, { timeout: 120000 });
  await page.waitForFunction(() => !Module.brickshotPrefs || Module.brickshotPrefs.pending === 0, null, { timeout: 30000 });
  await page.close();
  return JSON.parse(lines.find((l) => l.startsWith(DUMP_PREFIX)).slice(DUMP_PREFIX.length));
}

// The headless game's dump for the same script. The page, built without threads, has its cloud
// off: the headless game goes without one too.
function headlessDump(args, script, name) {
  const scriptFile = path.join(work, `${name}.txt`), dumpFile = path.join(work, `${name}.json`);
  fs.writeFileSync(scriptFile, script + '\n');
  execFileSync(brickshot, ['--headless', ...args, '--script', scriptFile, '--dump-state', dumpFile],
               { env: { ...process.env, BRICKSHOT_CLOUD: 'off' }, stdio: 'inherit' });
  return JSON.parse(fs.readFileSync(dumpFile, 'utf8'));
}

// Each front end logs its own lines; everything else is the game's.
function sameGame(web, headless) {
  const differ = [...new Set([...Object.keys(web), ...Object.keys(headless)])]
    .filter((k) => k !== 'log' && JSON.stringify(web[k]) !== JSON.stringify(headless[k]));
  for (const k of differ)
    console.log(`  ${k}: page ${JSON.stringify(web[k]).slice(0, 300)}\n  ${k}: headless ${JSON.stringify(headless[k]).slice(0, 300)}`);
  return differ.length === 0;
}

try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });

  // The menu draws: the page's first frame, then the screenshot. A key then lets the browser start
  // the sound, and the menu's music is heard: the device open, the stream not silent.
  {
    const { page } = await openPage(context, '');
    await page.waitForFunction(() => window.brickshotFirstFrameMs !== undefined, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.brickshotFirstFrameMs);
    console.log(`first frame ${firstFrameMs.toFixed(0)} ms after the page was asked for`);
    await page.waitForTimeout(1000);  // the menu's opening animation
    const shot = path.join(work, 'menu.png');
    const png = decodePng(await page.screenshot({ path: shot }));
    // The menu's own colours: the green play button, the blue store button, the yellow of the title.
    const count = { green: 0, blue: 0, yellow: 0 };
    for (let i = 0; i < png.pixels.length; i += 4) {
      const [r, g, b] = png.pixels.subarray(i, i + 3);
      if (g > 170 && r < 100 && b > 90 && b < 150) ++count.green;
      if (b > 220 && r < 110 && g > 120 && g < 170) ++count.blue;
      if (r > 230 && g > 170 && g < 215 && b < 80) ++count.yellow;
    }
    const area = png.width * png.height;
    check(count.green > area * 0.02 && count.blue > area * 0.01 && count.yellow > area * 0.003,
          `the menu draws (${shot}: green ${count.green}, blue ${count.blue}, yellow ${count.yellow} of ${area} pixels)`);
    await page.keyboard.press('Shift');
    const heardMs = await page.waitForFunction(() => window.brickshotMusicHeardMs, null, { timeout: 30000 })
      .then((h) => h.jsonValue(), () => null);
    check(heardMs !== null, `the menu's music is heard after a key (${heardMs === null ? 'never' : `${heardMs.toFixed(0)} ms after the start`})`);
    await page.close();
  }

  // The same seed and script end in the same state as the headless game's.
  {
    const web = await pageDump(context, `?seed=${SEED}&script=${encodeURIComponent(SCRIPT)}`);
    const headless = headlessDump(['--seed', String(SEED)], SCRIPT, 'turn');
    check(sameGame(web, headless), `a scripted turn ends in the headless game's state (level ${web.level}, ${web.balls?.length} balls)`);
  }

  // Closed in the middle of a shot, the page continues the game after a reload, as the headless
  // game does on its data folder.
  {
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.Module && Module.storeLasts !== undefined, null, { timeout: 60000 });
    const lasts = await page.evaluate(() => Module.storeLasts);
    await page.close();
    if (!lasts) {
      check(false, 'the page keeps its preferences in IndexedDB, so a reload finds them');
    } else {
      const closing = SCRIPT + '\nkill';
      const again = ['aim-at BtnPlay', 'until-screen GAMING 5', 'wait 0.5'].join('\n');
      // A context of its own: a player's store with nothing in it, as the headless game's new folder.
      const fresh = await browser.newContext({ viewport: { width: 540, height: 960 } });
      const left = await pageDump(fresh, `?seed=${SEED}&store=player&script=${encodeURIComponent(closing)}`);
      const back = await pageDump(fresh, `?seed=${SEED + 1}&store=player&script=${encodeURIComponent(again)}`);
      const data = fs.mkdtempSync(path.join(work, 'data-'));
      headlessDump(['--seed', String(SEED), '--data-dir', data], closing, 'closing');
      const headlessBack = headlessDump(['--seed', String(SEED + 1), '--data-dir', data], again, 'again');
      check(back.level === left.level && sameGame(back, headlessBack),
            `a reload after closing mid-shot continues the game (level ${left.level}, then ${back.level})`);
      await fresh.close();
    }
  }
  check(errors.length === 0, `no console errors${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures.length ? 1 : 0);
