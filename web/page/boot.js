// The page around the game: the loading bar of the first part, the rest of the assets after the
// first frame, the safe-area insets, the back gesture, the driver and the service worker.
(function () {
  'use strict';
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var loading = document.getElementById('loading');
  var later = [];  // the parts fetched after the first frame, in order
  var needed = [];  // those the scenes after the boot screen are built from

  function setBar(done, total) {
    if (total > 0) fill.style.width = Math.min(100, 100 * done / total).toFixed(1) + '%';
  }
  // The bar follows everything the first frame waits for: the first part and the game's
  // WebAssembly, each weighed by its size unpacked (the page is told them when it is packed).
  var sizes = (window.BINGO_PARTS && window.BINGO_PARTS.sizes) || {};
  var arrived = { first: 0, wasm: 0 };
  function showArrived() {
    var total = (sizes.first || 0) + (sizes.wasm || 0);
    setBar(Math.min(arrived.first, sizes.first || 0) + Math.min(arrived.wasm, sizes.wasm || 0), total);
  }

  var Module = window.Module = {
    canvas: document.getElementById('canvas'),
    // The game decodes its own pictures and sounds when it needs them: the browser is not asked to
    // decode every file of a part as it arrives.
    noImageDecoding: true,
    noAudioDecoding: true,
    // The first part's download (the file packager reports "(done/total)").
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (!m) return;
      var done = parseFloat(m[1]), total = parseFloat(m[2]);
      if (!sizes.first) return setBar(done, total);
      arrived.first = total > 0 ? sizes.first * done / total : 0;
      showArrived();
    },
    // The game's WebAssembly compiles as it arrives, as it would without this; a copy of the stream
    // is counted for the bar.
    instantiateWasm: function (imports, done) {
      fetch('bingo.wasm', { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error('bingo.wasm: HTTP ' + response.status);
        var compiled = response;
        if (sizes.wasm && response.body && response.body.tee) {
          var streams = response.body.tee();
          compiled = new Response(streams[0], { headers: { 'Content-Type': 'application/wasm' } });
          var reader = streams[1].getReader();
          var count = function (part) {
            if (part.done) return;
            arrived.wasm += part.value.byteLength;
            showArrived();
            return reader.read().then(count);
          };
          reader.read().then(count).catch(function () {});
        }
        return WebAssembly.instantiateStreaming(compiled, imports).catch(function (e) {
          // A server that does not call it application/wasm: compiled once it has all arrived.
          console.warn('streaming compile failed (' + e + '), compiling the whole file');
          return fetch('bingo.wasm', { credentials: 'same-origin' }).then(function (r) { return r.arrayBuffer(); })
            .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
        });
      }).then(function (result) {
        done(result.instance, result.module);
      }, function (e) {
        console.warn('the game could not start: ' + e);
        statusLine.textContent = 'Could not load the game. Check the connection and reload.';
        loading.className = '';
      });
      return {};
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && Module.bingoPartPending) {
        var name = Module.bingoPartPending;
        Module.bingoPartPending = null;
        Module.bingoPartsArrived.push(name);
        var ready = needed.every(function (p) { return Module.bingoPartsArrived.indexOf(p) >= 0; });
        Module._bingo_assets_arrived(ready ? 1 : 0);
        Module.bingoWake();
        loadNextPart();
      }
    },
    // The game compiled, the first part unpacked and the save read: main runs next.
    onRuntimeInitialized: function () { Module.bingoRuntimeMs = performance.now(); },
    printErr: function (text) { console.warn(text); },
    print: function (text) { console.log(text); },
    bingoPartsArrived: [],
    bingoFirstFrame: function () {
      Module.bingoFirstFrameMs = performance.now();  // from the start of the navigation
      loading.className = 'gone';
      giveSafeArea();
      window.dispatchEvent(new Event('bingo-first-frame'));
      loadNextPart();
    },
    bingoEnded: function () {
      loading.className = '';
      statusLine.textContent = 'Thanks for playing. Reload the page to play again.';
    },
    // The automation driver: one JSON request line in, the answer line out.
    drive: function (line) {
      var answer = Module.ccall('bingo_drive', 'string', ['string'], [line]);
      Module.bingoWake();
      return answer;
    }
  };

  function loadScript(src) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;  // scripts added together run in the order they were added
    s.onerror = function () { statusLine.textContent = 'Could not load ' + src + '. Check the connection and reload.'; loading.className = ''; };
    document.body.appendChild(s);
  }
  function loadNextPart() {
    if (Module.bingoPartPending) return;
    if (later.length === 0) { registerOfflineCopy(); return; }
    var name = later.shift();
    Module.bingoPartPending = name;
    loadScript(name + '.js');
  }

  // The page's safe-area insets (CSS env(safe-area-inset-*)), in CSS pixels, handed to the game's
  // layout at the first frame and after every resize or turn.
  Module.safeArea = function () {
    var cs = getComputedStyle(document.getElementById('safe'));
    return { top: Math.round(parseFloat(cs.paddingTop) || 0), bottom: Math.round(parseFloat(cs.paddingBottom) || 0) };
  };
  function giveSafeArea() {
    if (!Module._bingo_safe_area) return;
    var s = Module.safeArea();
    Module._bingo_safe_area(s.top, s.bottom);
  }
  window.addEventListener('resize', function () { setTimeout(giveSafeArea, 0); });
  window.addEventListener('orientationchange', function () { setTimeout(giveSafeArea, 100); });

  // The back gesture reaches the game: a history entry of our own is kept on top, and going back
  // from it goes to the game's back handling instead of leaving the page.
  history.pushState({ bingo: 1 }, '');
  window.addEventListener('popstate', function () {
    if (Module._bingo_back) { Module._bingo_back(); Module.bingoWake(); }
    history.pushState({ bingo: 1 }, '');
  });

  // No pinch zoom and no page scroll: every touch goes to the game.
  ['gesturestart', 'dblclick'].forEach(function (t) { document.addEventListener(t, function (e) { e.preventDefault(); }); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // The offline copy is taken once every part has arrived, so it never competes with the first
  // frame for a slow connection (its files then come from the browser's cache).
  function registerOfflineCopy() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:' && !/[?&]nosw\b/.test(location.search))
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  }

  // The first part (fonts, settings, the boot screen's pictures) before the game starts; the rest
  // after. The page names the parts (its head has already asked for the first one and the game).
  function start(list) {
    later = list.later.slice();
    needed = list.beforeNextScene || [];
    loadScript(list.first + '.js');
    loadScript('bingo.js');
  }
  start(window.BINGO_PARTS);
})();
