// Debian's Chromium, headless, driven through puppeteer-core; the site served by web/serve.mjs.
import { spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const here = new URL('.', import.meta.url).pathname;

// Starts the site's server on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [join(here, '../../web/serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', (chunk) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

export function newProfile() { return mkdtempSync(join(tmpdir(), 'bingo-chromium-')); }

// Opens Chromium on a profile folder (kept between launches, as a phone keeps its browser's data).
export async function launch(profile) {
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required', '--window-size=450,800',
  ];
  // Chromium's sandbox cannot start as root (CI runs as root); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.BINGO_CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args, defaultViewport: { width: 450, height: 800 },
    protocolTimeout: 240000,
  });
}

// Resolves once every part of the assets has arrived (the driver's scene loads do not wait for them
// as the game's own scene changes do).
export async function allPartsArrived(page) {
  await page.waitForFunction(() => window.Module.bingoPartsArrived.length === 3, { timeout: 120000 });
}

// Opens the game and waits for its first frame; resolves to the page and the milliseconds it took.
export async function openGame(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  const begun = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.bingoFirstFrameMs !== undefined, { timeout: 120000 });
  return { page, ms: Date.now() - begun };
}

// One driver request, answered by the game in the page.
export async function drive(page, request) {
  const line = await page.evaluate((l) => window.Module.drive(l), JSON.stringify(request));
  return JSON.parse(line);
}
