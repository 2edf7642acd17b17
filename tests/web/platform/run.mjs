// Runs the browser's platform pieces in headless chromium (the one installed, found on PATH or in
// BRICKSHOT_CHROMIUM; nothing is downloaded): node run.mjs BUILD_DIR [--pouchdb BIN --brickshot BIN].
// Each check prints one line; the exit status is the number of checks that failed.
import {spawn} from 'node:child_process';
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, extname, dirname, delimiter, resolve as resolvePath} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const buildDir = args[0];
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const LINE_TIMEOUT_MS = 60000;

function findChromium() {
  if (process.env.BRICKSHOT_CHROMIUM) return process.env.BRICKSHOT_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH (or set BRICKSHOT_CHROMIUM)');
}

// The build's files and the harness page, on 127.0.0.1. Cross-origin isolated, so a program built
// with threads gets its SharedArrayBuffer.
function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname.slice(1) || 'harness.html';
    const file = name === 'harness.html' ? join(here, name) : join(buildDir, name);
    if (name.includes('..') || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A browser of our own (so it can be killed outright), driven over its DevTools protocol.
async function launch(userDataDir) {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`,
                 '--remote-debugging-port=0', 'about:blank'];
  if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
  const child = spawn(findChromium(), flags, {stdio: ['ignore', 'ignore', 'pipe']});
  // However this script ends, its browser ends with it.
  process.on('exit', () => child.kill('SIGKILL'));
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d;
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text.slice(-500)}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return {child, browser, context: browser.contexts()[0]};
}

async function kill(b) {
  if (b.child.exitCode !== null || b.child.signalCode !== null) return;
  const gone = new Promise((resolve) => b.child.on('exit', resolve));
  b.child.kill('SIGKILL');
  await gone;
}

// A page of the harness whose console lines are kept; next(pred) waits for the first new match.
async function open(context, port, query) {
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    lines.push(m.text());
    for (const w of waiters.splice(0)) w();
  });
  page.on('pageerror', (e) => lines.push('PAGE ERROR ' + e.message));
  await page.goto(`http://127.0.0.1:${port}/harness.html?${query}`);
  page.lines = lines;
  page.next = (pred) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timed out; the page said:\n' + lines.join('\n'))), LINE_TIMEOUT_MS);
    const look = () => {
      const hit = lines.find((l) => pred(l) || l.startsWith('PAGE ERROR'));
      if (hit !== undefined) {
        clearTimeout(timer);
        resolve(hit);
      } else {
        waiters.push(look);
      }
    };
    look();
  });
  page.exit = async () => Number((await page.next((l) => l.startsWith('EXIT '))).slice(5));
  return page;
}

// pouchdb-server in memory on a free port, made ready by `brickshot cloud setup` with the page's
// origin, and a player added by `brickshot cloud add-player`.
async function startCloud(origin) {
  const free = await new Promise((resolve) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const p = probe.address().port;
      probe.close(() => resolve(p));
    });
  });
  const dir = mkdtempSync(join(tmpdir(), 'brickshot-pouch-'));
  const server = spawn(resolvePath(option('--pouchdb')), ['--in-memory', '--host', '127.0.0.1', '--port', String(free)],
                       {cwd: dir, stdio: ['ignore', 'pipe', 'pipe']});
  let serverOut = '';
  process.on('exit', () => server.kill('SIGKILL'));
  server.on('error', (e) => { serverOut += `\n(pouchdb-server did not start: ${e.message})`; });
  server.stdout.on('data', (d) => { serverOut += d; });
  server.stderr.on('data', (d) => { serverOut += d; });
  server.on('exit', (code, signal) => { if (signal !== 'SIGKILL') serverOut += `\n(pouchdb-server ended: ${code} ${signal})`; });
  const url = `http://127.0.0.1:${free}`;
  for (let i = 0; i < 200; ++i) {
    try {
      if ((await fetch(url + '/')).ok) break;
    } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  const env = {...process.env, BRICKSHOT_CLOUD_ADMIN_USER: 'admin', BRICKSHOT_CLOUD_ADMIN_PASSWORD: 'admin-test-pw',
               BRICKSHOT_CLOUD_PLAYER_PASSWORD: 'alice-test-pw'};
  const tool = (toolArgs) => new Promise((resolve) => {
    const c = spawn(resolvePath(option('--brickshot')), ['cloud', ...toolArgs], {env, stdio: ['ignore', 'pipe', 'pipe']});
    let out = '';
    c.on('error', (e) => resolve({code: -1, out: e.message}));
    c.stdout.on('data', (d) => { out += d; });
    c.stderr.on('data', (d) => { out += d; });
    c.on('exit', (code) => resolve({code, out}));
  });
  const stop = () => {
    server.kill('SIGKILL');
    rmSync(dir, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
  };
  const setup = await tool(['setup', '--url', url, '--cors-origin', origin]);
  const add = await tool(['add-player', 'alice', '--url', url]);
  if (setup.code !== 0 || add.code !== 0) {
    stop();
    throw new Error('the set-up tool failed:\n' + setup.out + add.out);
  }
  return {url, stop, log: () => serverOut};
}

let failed = 0;
function report(name, ok, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failed += 1;
}

// A program run to its end: its exit status and its lines.
async function runToEnd(context, port, query) {
  const page = await open(context, port, query);
  const code = await page.exit();
  const lines = page.lines.slice();
  await page.close();
  return {code, lines};
}

const server = await serve();
const port = server.address().port;
const profile = mkdtempSync(join(tmpdir(), 'brickshot-web-'));
let b = await launch(profile);
try {
  // SHA-256 vectors and strong random bytes: the desktop's tests, on Mbed TLS in the browser.
  {
    const r = await runToEnd(b.context, port, 'js=crypto_tests.js');
    report('SHA-256 and strong random bytes (Mbed TLS, crypto.getRandomValues)', r.code === 0,
           r.code === 0 ? r.lines.find((l) => l.includes('PASSED')) : r.lines.join('\n'));
  }
  // The store's contract in one page, then read back after a reload.
  {
    const page = await open(b.context, port, 'js=prefs_harness.js&args=contract&db=contract');
    const code = await page.exit();
    report('preferences: writes, kinds, refused and clear-first batches', code === 0, code ? page.lines.join('\n') : '');
    await page.waitForFunction(() => Module.brickshotPrefs.pending === 0);
    await page.goto(`http://127.0.0.1:${port}/harness.html?js=prefs_harness.js&args=reread&db=contract`);
    const again = await page.exit();
    report('preferences: the same state after a reload', again === 0, again ? page.lines.join('\n') : '');
    await page.close();
  }
  // No IndexedDB at all: memory, with one error line.
  {
    const r = await runToEnd(b.context, port, 'js=prefs_harness.js&args=none&noidb=1');
    report('preferences: a browser without IndexedDB keeps them in memory', r.code === 0, r.code ? r.lines.join('\n') : '');
  }
  // The site's data cleared under a running page: writes refused, one error line.
  {
    const page = await open(b.context, port, 'js=prefs_harness.js&args=refusal&db=refusal');
    await page.next((l) => l === 'READY');
    await page.waitForFunction(() => Module.brickshotPrefs.pending === 0);
    const other = await b.context.newPage();
    await other.goto(`http://127.0.0.1:${port}/harness.html`);
    await other.evaluate(() => new Promise((resolve, reject) => {
      const r = indexedDB.deleteDatabase('refusal');
      r.onsuccess = resolve;
      r.onerror = () => reject(r.error);
    }));
    await other.close();
    await page.evaluate(() => { Module.brickshotGoOn = true; });
    const code = await page.exit();
    report('preferences: writes after the database was deleted are refused, logged once', code === 0, code ? page.lines.join('\n') : '');
    await page.close();
  }
  // A batch is whole or absent however the page ends: closed the instant it is queued, then the
  // whole browser killed the instant it is queued.
  {
    const generations = [];
    let whole = true;
    const check = async (query) => {
      const page = await open(b.context, port, query);
      const g = await page.next((l) => l.startsWith('GENERATION '));
      if (page.lines.some((l) => l.startsWith('FAIL'))) {
        whole = false;
        console.log(page.lines.join('\n'));
      }
      return {page, generation: Number(g.split(' ')[1])};
    };
    // First a batch left to land, so the rounds below cannot pass by landing nothing ever, and
    // to time how long one takes; the page is then closed at points inside that time.
    let landingMs = 0;
    {
      const {page, generation} = await check('js=prefs_harness.js&args=batch&db=batch');
      generations.push(generation);
      await page.next((l) => l.startsWith('QUEUED '));
      const t0 = Date.now();
      await page.waitForFunction(() => Module.brickshotPrefs.pending === 0, null, {polling: 1});
      landingMs = Date.now() - t0;
      await page.close();
    }
    const pause = (ms) => new Promise((r) => setTimeout(r, ms));
    for (const fraction of [0, 0.25, 0.5, 0.75, 1.5]) {
      const {page, generation} = await check('js=prefs_harness.js&args=batch&db=batch');
      generations.push(generation);
      await page.next((l) => l.startsWith('QUEUED '));
      await pause(fraction * landingMs);
      await page.close({runBeforeUnload: false});
    }
    for (const fraction of [0, 0.5]) {
      const {page, generation} = await check('js=prefs_harness.js&args=batch&db=batch');
      generations.push(generation);
      await page.next((l) => l.startsWith('QUEUED '));
      await pause(fraction * landingMs);
      await kill(b);
      b = await launch(profile);
    }
    const {page, generation} = await check('js=prefs_harness.js&args=check&db=batch');
    generations.push(generation);
    await page.close();
    const landed = generations[1] === generations[0] + 1;
    report('preferences: a batch of 2001 values is old or new after a close or a kill', whole && landed,
           `a batch lands in ${landingMs} ms; generations seen at each load: ${generations.join(', ')}`);
  }
  // The cloud over fetch against the real pouchdb-server, let in for this page's origin by the
  // operator's tool; a page of another origin (localhost, same port) is kept out.
  if (option('--pouchdb') && option('--brickshot')) {
    const cloud = await startCloud(`http://127.0.0.1:${port}`);
    try {
      const args = [cloud.url, 'alice', 'alice-test-pw'];
      const allowed = await open(b.context, port, `js=cloud_harness.js&args=${encodeURIComponent([...args, 'allowed'].join(','))}`);
      const r = await allowed.next((l) => l.startsWith('RESULT'));
      report('cloud: sign-in, progress, leaderboard and refusals over fetch', r === 'RESULT ok',
             r === 'RESULT ok' ? '' : allowed.lines.join('\n') + '\npouchdb-server said:\n' + cloud.log().slice(-3000));
      await allowed.close();
      const foreign = await b.context.newPage();
      const lines = [];
      foreign.on('console', (m) => lines.push(m.text()));
      await foreign.goto(`http://localhost:${port}/harness.html?js=cloud_harness.js&args=${encodeURIComponent([...args, 'foreign'].join(','))}`);
      await foreign.waitForFunction(() => true);
      const deadline = Date.now() + LINE_TIMEOUT_MS;
      while (!lines.some((l) => l.startsWith('RESULT')) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
      const ok = lines.includes('RESULT ok');
      report('cloud: a page of an origin the tool did not name is kept out (CORS)', ok, ok ? '' : lines.join('\n'));
      await foreign.close();
    } finally {
      cloud.stop();
    }
  } else {
    report('cloud (skipped: no --pouchdb and --brickshot given)', true);
  }
} catch (e) {
  report('the run', false, e.stack || String(e));
} finally {
  await b.browser.close().catch(() => {});
  await kill(b).catch(() => {});
  server.close();
  // Chromium's helpers may still be writing the profile for a moment after it ends.
  rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
}
process.exit(failed);
