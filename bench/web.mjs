// Measures the browser build in Debian's headless Chromium: sizes on the wire (Brotli, as sent to
// Chromium, and gzip), time to the first frame from a cold and a warm cache on localhost and from a
// cold cache over a throttled mobile network (min, median and max of several runs, with where the
// time went), and the main thread's busy share on a still menu and in a running 4-card game.
//   scripts/web.sh --build && node bench/web.mjs build/web/site
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { drive, launch, newProfile, openGame, serve } from '../tests/web/browser.mjs';

const site = process.argv[2] || 'build/web/site';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

function sizes(suffix) {
  const packed = (f) => statSync(join(site, f + suffix)).size;
  const total = readdirSync(site).filter((f) => f.endsWith(suffix)).reduce((s, f) => s + statSync(join(site, f)).size, 0);
  const png = readdirSync(join(site, 'icons')).reduce((s, f) => s + statSync(join(site, 'icons', f)).size, 0);
  return { wasm: packed('bingo.wasm'), js: packed('bingo.js'), first: packed('first.data'), pictures: packed('pictures.data'),
           sounds: packed('sounds.data'), music: packed('music.data'), everything: total + png };
}
const spread = (runs) => {
  const sorted = [...runs].sort((a, b) => a - b);
  return { min: sorted[0], median: sorted[Math.floor(sorted.length / 2)], max: sorted[sorted.length - 1], runs };
};
const showSpread = (s) => `median ${s.median} ms (${s.min} to ${s.max} over ${s.runs.length} runs)`;

// Opens the game on a fresh or given profile, optionally over a throttled network, and returns
// the milliseconds from navigation to the first frame and the bytes received before it.
async function firstFrame(url, profile, network) {
  const browser = await launch(profile);
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (network) await cdp.send('Network.emulateNetworkConditions', network);
  let bytes = 0, counting = true;
  cdp.on('Network.loadingFinished', (e) => { if (counting) bytes += e.encodedDataLength; });
  cdp.on('Network.dataReceived', () => {});
  await page.goto(url, { waitUntil: 'load', timeout: 180000 });
  await page.waitForFunction(() => window.Module && window.Module.bingoFirstFrameMs !== undefined, { timeout: 180000 });
  counting = false;
  // Where the time went: the game's and the first part's downloads, the runtime ready (the game
  // compiled and the save read from IndexedDB) and the first scene drawn.
  const phases = await page.evaluate(() => {
    const end = (name) => {
      const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/' + name));
      return e ? Math.round(e.responseEnd) : null;
    };
    return { wasm: end('bingo.wasm'), first: end('first.data'), runtime: Math.round(window.Module.bingoRuntimeMs),
             frame: Math.round(window.Module.bingoFirstFrameMs) };
  });
  return { browser, page, cdp, ms: phases.frame, bytes, phases };
}

// Share of wall time the page's main thread was busy over the given seconds.
async function busyShare(cdp, seconds) {
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task(), w0 = Date.now();
  await sleep(seconds * 1000);
  return (await task() - t0) / ((Date.now() - w0) / 1000);
}

const server = await serve(site);
const out = { sizes: sizes('.br'), gzipSizes: sizes('.gz') };
try {
  const profile = newProfile();
  let run = await firstFrame(server.url, profile);
  out.coldLocalMs = Math.round(run.ms);
  out.coldLocalBytes = run.bytes;
  // Let the service worker take its copy, then start again on the same profile.
  await sleep(8000);
  await run.browser.close();
  // Warm starts on that profile, five of them (the machine's load moves each one).
  const warm = [];
  out.warmPhases = [];
  for (let i = 0; i < 5; ++i) {
    if (i > 0) await run.browser.close();
    run = await firstFrame(server.url, profile);
    warm.push(Math.round(run.ms));
    out.warmPhases.push(run.phases);
  }
  out.warmLocal = spread(warm);

  // The still menu, once its opening (gift label, balloons) is over.
  await drive(run.page, { op: 'load', scene: 1 });
  await sleep(35000);
  out.stillMenuBusy = await busyShare(run.cdp, 10);
  // A running game of four cards, the caller calling.
  for (const [key, value] of [['time', 100000], ['ticketnumebr', 4], ['gamemode', 0], ['ticket', 10]])
    await drive(run.page, { op: 'set', key, int: value });
  await drive(run.page, { op: 'load', scene: 2 });
  await sleep(3000);
  out.fourCardGameBusy = await busyShare(run.cdp, 10);
  await run.browser.close();

  const slow = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
  const throttled = [];
  out.coldThrottledPhases = [];
  for (let i = 0; i < 3; ++i) {
    run = await firstFrame(server.url, newProfile(), slow);
    throttled.push(Math.round(run.ms));
    out.coldThrottledBytes = run.bytes;
    out.coldThrottledPhases.push(run.phases);
    await run.browser.close();
  }
  out.coldThrottled = spread(throttled);
} finally {
  server.stop();
}
console.log(JSON.stringify(out));
for (const [name, s] of [['Brotli', out.sizes], ['gzip', out.gzipSizes]])
  console.log(`${name}: wasm ${mb(s.wasm)}, js ${mb(s.js)}, first part ${mb(s.first)}, pictures ${mb(s.pictures)}, ` +
              `sounds ${mb(s.sounds)}, music ${mb(s.music)}, everything ${mb(s.everything)}`);
console.log(`first frame: cold ${out.coldLocalMs} ms (${mb(out.coldLocalBytes)} before it), warm ${showSpread(out.warmLocal)}, ` +
            `cold over 1.6 Mbit/s + 150 ms ${showSpread(out.coldThrottled)} (${mb(out.coldThrottledBytes)} before it)`);
console.log(`main thread busy: still menu ${(100 * out.stillMenuBusy).toFixed(2)}%, ` +
            `4-card game ${(100 * out.fourCardGameBusy).toFixed(1)}%`);
