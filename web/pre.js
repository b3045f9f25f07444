// Runs inside velkor.js before the game starts.

// The profile lives in /data (XDG_DATA_HOME), an IndexedDB-backed file system: read before
// main() starts, written back after each save. One write at a time; a save made while one is on
// its way is written right after it. Each write is one IndexedDB transaction, so a page closed
// halfway keeps the previous save whole.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  ENV.XDG_DATA_HOME = '/data';
  addRunDependency('profile');
  FS.syncfs(true, function (err) {
    if (err) console.warn('velkor: the saved profile could not be read: ' + err);
    removeRunDependency('profile');
  });
});

Module.savesPersisted = 0;
(function () {
  var busy = false, again = false;
  Module.persistProfile = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('velkor: the profile could not be stored: ' + err);
      else Module.savesPersisted++;
      if (again) { again = false; Module.persistProfile(); }
    });
  };
})();

// Browsers start sound only after the player touches the page: the first touch, click or key
// resumes SDL's audio context.
(function () {
  var kinds = ['touchend', 'pointerup', 'mouseup', 'keydown'];
  function resume() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state !== 'suspended') kinds.forEach(function (k) { window.removeEventListener(k, resume, true); });
  }
  kinds.forEach(function (k) { window.addEventListener(k, resume, true); });
})();

// Arguments from the address: velkor.html?args=--scene%201 starts in free ride.
(function () {
  var args = new URLSearchParams(window.location.search).get('args');
  if (args) Module.arguments = args.split(' ').filter(function (a) { return a.length; });
})();
