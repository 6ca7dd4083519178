// The browser build played end to end in headless Chromium: a called ball heard from the page's
// sound output once the player has touched it, a free game won through the driver,
// the browser killed a second after the win, opened again on the same profile with the prize still
// there, and the menu's screenshot checked for a real picture. node web_test.mjs SITE [OUT_DIR]
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { allPartsArrived, drive, launch, newProfile, openGame, serve } from './browser.mjs';

const site = process.argv[2];
const out = process.argv[3] || '.';
const letters = 'BINGO';
const card = 'Cards/Ticket1/Card0';

function find(tree, path) { return tree.objects ? tree.objects.find((o) => o.path === path) : null; }

// Daubs every called number of the card still in the caller's window and claims the first
// complete row or column, pressing through the real hit test as a finger would.
async function playToFirstClaim(page) {
  for (let call = 0; call < 74; ++call) {
    const tree = await drive(page, { op: 'tree' });
    const caller = find(tree, 'TokenRow').components.BingoBallsManager;
    const game = find(tree, card).components.NewGametest;
    const window = new Set(['b1', 'b2', 'b3', 'b4', 'b5', 'b6', 'b7'].map((k) => caller[k]));
    for (let c = 0; c < 5; ++c)
      for (let r = 0; r < 5; ++r)
        if (!game.myButtonTaken[c][r] && window.has(game.mybuttonInt[c][r]))
          await drive(page, { op: 'press', path: `${card}/${letters[c]}${r + 1}` });
    const taken = find(await drive(page, { op: 'tree' }), card).components.NewGametest.myButtonTaken;
    for (let i = 0; i < 5; ++i) {
      let row = true, col = true;
      for (let j = 0; j < 5; ++j) { row = row && taken[j][i]; col = col && taken[i][j]; }
      if (row || col) return (await drive(page, { op: 'press', path: `${card}/Claim` })).hit === `${card}/Claim`;
    }
    assert.ok((await drive(page, { op: 'advance', seconds: caller.spawnRate || 2.2 })).ok);
  }
  return false;
}

// Share of the screenshot's pixels that are neither black nor one flat colour, and its colour count.
async function pictureFacts(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let dark = 0; const colours = new Set();
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] + d[i + 1] + d[i + 2] < 30) ++dark;
      colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
    }
    return { width: c.width, height: c.height, darkShare: dark / (d.length / 4), colours: colours.size };
  }, png.toString('base64'));
}

const server = await serve(site);
const profile = newProfile();
let browser;
try {
  // First visit: a cold cache.
  browser = await launch(profile);
  let { page, ms } = await openGame(browser, server.url);
  console.log(`first frame, cold cache: ${ms} ms`);
  await allPartsArrived(page);

  // The player's first touch lets the page's sound start; a ball called then is heard: the loudest
  // sample the sound output gives over the next two and a half seconds.
  await page.mouse.click(4, 796);
  await page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audioContext &&
                                   window.Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
  const loudest = page.evaluate(async () => {
    const node = window.Module.SDL2.audio && window.Module.SDL2.audio.scriptProcessorNode;
    if (!node) return -1;
    let peak = 0;
    const fill = node.onaudioprocess;
    node.onaudioprocess = (e) => {
      fill(e);
      for (const v of e.outputBuffer.getChannelData(0)) peak = Math.max(peak, Math.abs(v));
    };
    await new Promise((r) => setTimeout(r, 2500));
    node.onaudioprocess = fill;
    return peak;
  });
  assert.ok((await drive(page, { op: 'call', path: 'AudioManager', component: 'AudioManager', method: 'ballsCall', args: [7] })).ok);
  const peak = await loudest;
  console.log(`a called ball, loudest sample: ${peak.toFixed(3)}`);
  assert.ok(peak > 0.05, 'the called ball is heard');
  for (const [key, value] of [['time', 100000], ['ticketnumebr', 1], ['gamemode', 0], ['coin', 123], ['ticket', 10], ['bg', 1]])
    assert.ok((await drive(page, { op: 'set', key, int: value })).ok, key);
  assert.equal((await drive(page, { op: 'load', scene: 2 })).scene, 2);
  assert.ok((await drive(page, { op: 'advance', seconds: 0.5 })).ok);
  assert.ok(await playToFirstClaim(page), 'the free game is won before the balls run out');
  assert.ok((await drive(page, { op: 'advance', seconds: 0.1 })).ok);
  let store = (await drive(page, { op: 'store' })).values;
  assert.equal(store.ticket, 14, 'a won game pays 4 tickets');
  assert.equal(store.gift, 1, 'and opens the prize wheel at the next menu');

  // A second after the win the browser dies without closing anything.
  await new Promise((r) => setTimeout(r, 1000));
  browser.process().kill('SIGKILL');
  await new Promise((r) => browser.process().once('exit', r));

  // Opened again: the save came back from IndexedDB before the first scene.
  browser = await launch(profile);
  ({ page, ms } = await openGame(browser, server.url));
  console.log(`first frame, warm cache: ${ms} ms`);
  store = (await drive(page, { op: 'store' })).values;
  assert.equal(store.ticket, 14, 'the prize survived the killed browser');
  assert.equal(store.gift, 1);

  // The menu, drawn by the browser's WebGL, as the player sees it, with the prize wheel open.
  await allPartsArrived(page);
  assert.equal((await drive(page, { op: 'load', scene: 1 })).scene, 1);
  await drive(page, { op: 'advance', seconds: 3 });
  await new Promise((r) => setTimeout(r, 500));
  const png = await page.screenshot({ type: 'png' });
  writeFileSync(join(out, 'web-menu.png'), png);
  const facts = await pictureFacts(page, png);
  console.log(`menu screenshot: ${JSON.stringify(facts)}`);
  assert.ok(facts.darkShare < 0.5, 'the menu is drawn, not a black canvas');
  assert.ok(facts.colours > 600, 'with the menu\'s pictures in it (the wheel, the map behind)');
  await browser.close();
  browser = null;
  console.log('1 passed, 0 failed');
} finally {
  if (browser) {
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));
  }
  server.stop();
  rmSync(profile, { recursive: true, force: true });
}
