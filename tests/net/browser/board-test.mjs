// The board and the pad in a real browser: Debian's chromium, headless, driven by puppeteer-core
// (nothing downloaded). Starts the program itself on 127.0.0.1 with --listen, plays a question
// from the pad page, checks that /board shows its colours at a phone's size and at 1080p (and
// keeps screenshots of both), that the overlay view is transparent, that a wrong token is told
// on the pad, and that the board shows when the program is gone and reconnects when it is back.
//   node board-test.mjs PROGRAM SCREENSHOT-FOLDER
import {spawn} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

const [program, shots] = process.argv.slice(2);
const WAIT_MS = 15000;
const CYAN = '#00ffff';
const home = mkdtempSync(join(tmpdir(), 'velmoc-browser-'));
mkdirSync(shots, {recursive: true});
let failures = 0;
let passes = 0;

function check(ok, what) {
  if (ok) {
    ++passes;
  } else {
    ++failures;
    console.error('FAILED: ' + what);
  }
}

function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The program on 127.0.0.1:port; resolves with the pad's address from its one line of output.
// Each start has folders of its own, so that none is asked to take back the game of the last.
let starts = 0;
function startProgram(port) {
  const own = join(home, `start${++starts}`);
  const child = spawn(program, ['--listen', `127.0.0.1:${port}`], {
    env: {...process.env, QT_QPA_PLATFORM: 'offscreen', SDL_AUDIODRIVER: 'dummy', HOME: own,
          XDG_CONFIG_HOME: join(own, 'config'), XDG_DATA_HOME: join(own, 'data'),
          XDG_RUNTIME_DIR: home},
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('no pad address from the program')), WAIT_MS);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/^pad: (http:\/\/\S+)$/m);
      if (match) {
        clearTimeout(timer);
        resolve({child, pad: match[1]});
      }
    });
    child.on('exit', () => reject(new Error('the program ended early')));
  });
}

function stopProgram(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.removeAllListeners('exit');
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
}

// Pages in the background get no animation frames: each is brought to the front to be used.
async function press(page, selector) {
  await page.bringToFront();
  await page.click(selector);
}
async function shoot(page, name) {
  await page.bringToFront();
  await page.screenshot({path: join(shots, name)});
}

const panelColor = (page, number) => page.$eval(`g.panel[data-number="${number}"]`,
                                                (g) => g.dataset.color).catch(() => null);

async function waitForPanel(page, number, color) {
  await page.waitForFunction(
      (n, c) => document.querySelector(`g.panel[data-number="${n}"]`)?.dataset.color === c,
      {timeout: WAIT_MS, polling: 100}, number, color);
}

const port = await freePort();
let {child, pad} = await startProgram(port);
const base = `http://127.0.0.1:${port}`;
check(/^http:\/\/127\.0\.0\.1:\d+\/pad#[0-9a-f]{32}$/.test(pad), 'the pad address line');

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 60000,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         `--user-data-dir=${join(home, 'chromium')}`],
});
const problems = [];
async function newPage(width, height) {
  const page = await browser.newPage();
  await page.setViewport({width, height});
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  return page;
}

try {
  // The pad plays a question: Cyan answers and takes panel 13.
  const padPage = await newPage(390, 844);
  await padPage.goto(pad, {waitUntil: 'load'});
  const board = await newPage(390, 844);
  await board.goto(`${base}/board`, {waitUntil: 'load'});
  await board.waitForSelector('g.panel', {timeout: WAIT_MS, polling: 100});
  check(await panelColor(board, 13) !== CYAN, 'panel 13 uncoloured before the question');
  for (const button of ['#player1', '.digits button[data-key="1"]',
                        '.digits button[data-key="3"]', '#enter']) {
    await press(padPage, button);
  }
  await waitForPanel(board, 13, CYAN).catch(() => {});
  check(await panelColor(board, 13) === CYAN, 'the board shows panel 13 in Cyan after the pad');
  const scores = await board.$$eval('g.score .points', (ts) => ts.map((t) => t.textContent));
  check(scores.length === 3 && Number(scores[0]) > 0, `Cyan scored (${scores})`);
  check(await padPage.$eval('#message', (m) => m.hidden), 'the pad shows no error');
  await shoot(board, 'board-phone.png');
  await shoot(padPage, 'pad-phone.png');

  const wide = await newPage(1920, 1080);
  await wide.goto(`${base}/board`, {waitUntil: 'load'});
  await waitForPanel(wide, 13, CYAN).catch(() => {});
  check(await panelColor(wide, 13) === CYAN, 'the 1080p board shows panel 13 in Cyan');
  await shoot(wide, 'board-1080p.png');

  // The stream overlay: a clear background, the board alone.
  const overlay = await newPage(1280, 720);
  await overlay.goto(`${base}/board?bg=transparent&view=board`, {waitUntil: 'load'});
  await waitForPanel(overlay, 13, CYAN).catch(() => {});
  const background = await overlay.$eval('body', (b) => getComputedStyle(b).backgroundColor);
  check(background === 'rgba(0, 0, 0, 0)', `overlay background transparent (${background})`);
  check((await overlay.$$('g.score')).length === 0, 'the board view has no score boxes');

  // A pad with a wrong token is told so, and the game does not move.
  const stranger = await newPage(390, 844);
  await stranger.goto(`${base}/pad#${'0'.repeat(32)}`, {waitUntil: 'load'});
  await press(stranger, '#player2');
  await stranger.waitForFunction(() => !document.getElementById('message').hidden,
                                 {timeout: WAIT_MS, polling: 100}).catch(() => {});
  check(!(await stranger.$eval('#message', (m) => m.hidden)), 'a wrong token is told on the pad');
  const state = await (await fetch(`${base}/api/state`)).json();
  check(state.answering === 0, 'the wrong token selected nobody');

  // The program goes away: the board says so; it comes back: the board follows it again.
  await stopProgram(child);
  await board.waitForFunction(() => !document.getElementById('offline').hidden,
                              {timeout: WAIT_MS, polling: 100}).catch(() => {});
  check(!(await board.$eval('#offline', (o) => o.hidden)), 'the board shows it is disconnected');
  await shoot(board, 'board-disconnected.png');
  ({child} = await startProgram(port));
  await board.waitForFunction(() => document.getElementById('offline').hidden,
                              {timeout: WAIT_MS, polling: 100}).catch(() => {});
  check(await board.$eval('#offline', (o) => o.hidden), 'the board reconnected by itself');

  const unexpected = problems.filter((p) => !/Failed to load resource|WebSocket/.test(p));
  check(unexpected.length === 0, 'no script or policy errors: ' + unexpected.join(' | '));
} finally {
  await browser.close();
  await stopProgram(child);
  rmSync(home, {recursive: true, force: true});
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
