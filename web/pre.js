// Runs inside the game's module before it starts: the save folder on IndexedDB, loaded before the
// first scene and copied back after every landed group of writes and when the page is hidden.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/libsdl';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('bingo-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('the saved game could not be read from IndexedDB: ' + err);
    removeRunDependency('bingo-save');
  });

  // One copy at a time; a change during a copy asks for one more after it.
  var copying = false, again = false, waiters = [];
  function copy() {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('the saved game could not be written to IndexedDB: ' + err);
      copying = false;
      if (again) { again = false; copy(); return; }
      var done = waiters; waiters = [];
      done.forEach(function (f) { f(); });
    });
  }
  Module['bingoSaveSoon'] = copy;
  // Resolves once everything written so far is in IndexedDB (the browser test waits on it).
  Module['bingoSaved'] = function () {
    return new Promise(function (resolve) { waiters.push(resolve); copy(); });
  };
  function hidden() { if (document.visibilityState === 'hidden') copy(); }
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', copy);
});

// A still screen sleeps between frames: no display frame is asked for until the next deadline, an
// input, a resize or a change of visibility, which wake the game at once.
(function () {
  var timer = null;
  function wake() {
    if (timer === null) return;
    clearTimeout(timer);
    timer = null;
    Module['_bingo_wake']();
  }
  Module['bingoSleep'] = function (ms) {
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(wake, ms);
  };
  Module['bingoWake'] = wake;
  ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'mousedown', 'mousemove',
   'mouseup', 'keydown', 'keyup', 'wheel', 'resize', 'focus', 'blur'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', wake, { capture: true });
})();
