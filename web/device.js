// The page as a tablet's game: sound that starts with the first touch and rests while the page
// is hidden, the browser's back as the game's back key, files kept for offline play, and a
// goodbye picture once the player leaves (a page cannot close its own tab).
(function () {
  'use strict';
  var puppy = window.puppy;
  puppy.touched = false;
  puppy.offlineReady = false;

  function audioContext() {
    return window.Module && Module.SDL2 ? Module.SDL2.audioContext : null;
  }

  // Browsers keep Web Audio suspended until a touch, click or key; a touch alone must do
  // (touchend and pointerup count as activation where touchstart does not).
  function resumeSound() {
    var context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }
  document.addEventListener('visibilitychange', function () {
    var context = audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (puppy.touched) context.resume();
  });

  // The back gesture or key leaves a page by going back in its history. One entry of our own
  // stands in front of the game: going back to it is the game's back key, and the entry is put
  // back at the next touch (an entry added without one is skipped by the browser's back).
  var guarded = false;
  function guardHistory() {
    if (guarded || puppy.exitCode !== null) return;
    history.pushState({ puppyBack: true }, '');
    guarded = true;
  }
  window.addEventListener('popstate', function () {
    guarded = false;
    if (puppy.exitCode !== null || !window.Module || !Module._pcWebBack) return;
    Module._pcWebBack();
  });

  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () {
      puppy.touched = true;
      resumeSound();
      guardHistory();
    }, true);
  });

  // The browser asks for a new worker only now and then (not at all within a minute over reloads
  // and new tabs), so each start asks itself: a worker script whose build is not this page's
  // cache is installed beside it, and waits (see takeNewBuild).
  function lookForNewBuild(registration) {
    if (!navigator.serviceWorker.controller) return;   // the first visit: its worker is this build
    if (registration.waiting || registration.installing) return;   // found already
    Promise.all([fetch('sw.js', { cache: 'no-store' }).then(function (r) { return r.ok ? r.text() : ''; }), caches.keys()])
      .then(function (found) {
        var build = /var CACHE = '([^']+)'/.exec(found[0]);
        if (!build || found[1].indexOf(build[1]) >= 0) return;
        puppy.newBuild = build[1];
        return registration.update();
      }).catch(function (e) { console.warn('puppy-care: no new build could be looked for: ' + e); });
  }

  // A new build found at an earlier start (its worker installed and waiting) is taken at this
  // start, before the game starts (its files may be on their way: the reload drops them). No page
  // of the old build plays now (this tab holds the one-tab lock and has not started the game), so
  // the waiting worker is told to take over, and the page reloads once, from the new build's files. A worker that does not take over
  // soon leaves this start to the old build, whole; the next start tries again. Never two
  // reloads in a row (a session mark), and never one once the game runs.
  var TOOK = 'puppy-care-new-build';
  var hadController = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  var phase = 'before';   // 'before' the game, 'taking' a new build over, 'reloading', 'playing'
  var replaced = false;   // a new build took over from another tab while this one waited for it
  function session(value) {
    try {
      var was = sessionStorage.getItem(TOOK);
      if (value) sessionStorage.setItem(TOOK, value); else sessionStorage.removeItem(TOOK);
      return was;
    } catch (e) {
      return 'no session storage: no reload';
    }
  }
  // The web app manifest (home screen) is named only once this start plays: the browser's look
  // at a page as an app (it reads the manifest, then asks the worker) keeps the old build's
  // worker busy for half a minute, and a new build cannot take over meanwhile.
  function nameManifest() {
    var link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
  }
  function takeNewBuild(then) {
    var workers = navigator.serviceWorker, reloaded = session(null);
    function play() {
      if (phase === 'playing' || phase === 'reloading') return;
      phase = 'playing';
      nameManifest();
      then();
    }
    function reload() {
      phase = 'reloading';
      session('1');
      location.reload();
    }
    if (!workers || !workers.controller || reloaded) return play();
    if (replaced) return reload();   // this page's files are of the build that went
    workers.getRegistration().then(function (registration) {
      var next = registration && registration.waiting;
      if (!next) return play();
      phase = 'taking';
      workers.addEventListener('controllerchange', function () { if (phase === 'taking') reload(); });
      next.addEventListener('statechange', function () { if (next.state === 'activated' && phase === 'taking') reload(); });
      next.postMessage('take-over');
      // Once it activates it takes over; one that has not begun to (the old build still busy
      // answering a request) is not waited for without end.
      setTimeout(function () {
        if (phase !== 'taking' || next.state !== 'installed') return;
        console.warn('puppy-care: the new build did not take over; this start plays the old one');
        play();
      }, 8000);
    }, play);
  }
  puppy.beforeGame.push(takeNewBuild);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController && phase === 'before') replaced = true;
    });
  }

  // Every file of the page is kept by the service worker after the first visit (an https page or
  // localhost only); the page starts from it without a network. The worker's install downloads
  // every file again, so it waits until the game has drawn (or ended): it would slow the start.
  function keepForOffline() {
    // The worker takes this page once it is installed: voices fetched before are fetched again through it.
    navigator.serviceWorker.addEventListener('controllerchange', function () { puppy.keepLanguages(); });
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      lookForNewBuild(registration);
      return navigator.serviceWorker.ready;
    }).then(function () {
      puppy.offlineReady = true;
    }).catch(function (e) {
      console.warn('puppy-care: the page cannot be kept for offline play: ' + e);
    });
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    if (puppy.firstFrameMs !== null || puppy.exitCode !== null) {
      keepForOffline();
    } else {
      var once = function () {
        window.removeEventListener('puppy-first-frame', once);
        window.removeEventListener('puppy-exit', once);
        keepForOffline();
      };
      window.addEventListener('puppy-first-frame', once);
      window.addEventListener('puppy-exit', once);
    }
  }

  // The exit panel's yes ends the game: a still goodbye with a way to play again.
  window.addEventListener('puppy-exit', function (e) {
    if (e.detail.run || e.detail.code !== 0) return;
    var context = audioContext();
    if (context) context.suspend();
    document.getElementById('goodbye').hidden = false;
  });
  document.getElementById('again').addEventListener('click', function () {
    location.reload();
  });
})();
