// The page's side of the game: turns the query into the game's command line, keeps the data
// folder in IndexedDB (web/store.js), lets one tab at a time play, opens links, and shows the run's report.
// window.puppy is what tests and later page code read: puppy.start(), puppy.saves, ...
(function () {
  'use strict';
  var DATA = '/data';
  var REPORT = '/tmp/report.json';
  // Query keys and the options they stand for; 'autoplay' is a switch. Any of the first five
  // makes the page a run of the desktop's headless mode; the others only set something.
  var QUERY = { 'autoplay': '--autoplay', 'frames': '--frames', 'seconds': '--seconds', 'seed': '--seed',
                'ads': '--ads', 'promo-url': '--promo-url', 'scene': '--scene', 'lang': '--lang' };
  var RUN_KEYS = ['autoplay', 'frames', 'seconds', 'seed', 'ads'];

  var puppy = window.puppy = { saves: 0, shownFrames: 0, saving: false, startMs: null, firstFrameMs: null, reportMs: null, exitCode: null,
                               pendingLinks: [], notices: [] };
  var message = document.getElementById('message');
  var reportBox = document.getElementById('report');

  function notice(text) {
    puppy.notices.push(text);
    console.warn('puppy-care: ' + text);
  }

  // The command line for this page's query: a run with any of the keys is the desktop's
  // headless run (fixed clock, a report at its end); without a query, the game.
  puppy.commandLine = function (search) {
    var args = ['--data-dir', DATA];
    var run = false, autoplay = false, usage = null;
    new URLSearchParams(search).forEach(function (value, key) {
      // The program would read the value only up to the NUL: the query means what it says or nothing.
      if (value.indexOf('\0') >= 0 && !usage && Object.prototype.hasOwnProperty.call(QUERY, key)) {
        usage = 'usage: puppy-care [options]; ' + QUERY[key] + ': the value holds a NUL character';
      }
      if (!Object.prototype.hasOwnProperty.call(QUERY, key)) {
        notice("the query key '" + key + "' means nothing here; it is left out");
        return;
      }
      if (RUN_KEYS.indexOf(key) >= 0) run = true;
      if (key === 'autoplay') autoplay = true;
      args.push(QUERY[key]);
      if (key !== 'autoplay') args.push(value);
      else if (value !== '') notice("'autoplay' takes no value; '" + value + "' is left out");
    });
    if (run) args.push('--headless', '--report', REPORT);
    // A run without the built-in player may be touched: its fixed clock keeps pace with the real one.
    return { args: args, run: run, realTime: run && !autoplay, usage: usage, lang: new URLSearchParams(search).get('lang') };
  };

  // Called by the game between frames (and at its end): writes what changed in the data folder
  // through to IndexedDB (web/store.js), one write at a time; a change during a write is
  // written after it. puppy.saveMs: how long the last write took, from the call to its end.
  // The console tells each write as it begins (all the game has stored by then is in it) and
  // once the browser has it.
  var store = new PageStore(DATA, notice), again = false, loaded = false, writes = 0;
  function save() {
    if (!loaded) return;
    if (puppy.saving) { again = true; return; }
    var changed;
    try { changed = store.changed(); } catch (e) { return; }
    if (!changed) return;
    puppy.saving = true;
    var asked = performance.now(), write = ++writes;
    console.debug('puppy-care: store ' + write + ' begun');
    store.write(function (err) {
      puppy.saving = false;
      if (!err) {
        puppy.saves++;
        puppy.saveMs = performance.now() - asked;
        console.debug('puppy-care: store ' + write + ' kept (' + puppy.saveMs.toFixed(1) + ' ms)');
      }
      if (again) { again = false; save(); }
    });
  }

  // True when everything in the data folder has been written to IndexedDB and no write runs
  // (a write the browser refused counts as done: the progress stays in memory).
  puppy.settled = function () {
    try { return loaded && !puppy.saving && !again && (store.toldFull || !store.changed()); } catch (e) { return false; }
  };

  // A page opens only while the browser still counts the player's last press (pop-up blockers
  // allow nothing else); otherwise it opens at the next press or release.
  function openLink(url) {
    var active = navigator.userActivation ? navigator.userActivation.isActive : true;
    if (active && tryOpen(url)) return true;
    puppy.pendingLinks.push(url);
    return true;
  }
  function tryOpen(url) {
    var w = window.open(url, '_blank');
    if (!w) return false;
    try { w.opener = null; } catch (e) { /* another origin */ }
    return true;
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () {
      while (puppy.pendingLinks.length && tryOpen(puppy.pendingLinks[0])) puppy.pendingLinks.shift();
    }, true);
  });

  // A language's voice lines and pictures (lang/CODE/), asked for by the game when the language
  // is first heard or shown: written into the content folder in one go once all have come, so the game finds all
  // of them or none. Until then it speaks English; a download that failed (offline) is tried
  // again when the browser is online. 'kept' once fetched through the service worker (which
  // keeps it for offline play); one fetched before the worker took the page is fetched again
  // through it when it does.
  var languages = puppy.languages = {};
  function download(code) {
    var base = 'lang/' + code + '/';
    var kept = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
    function get(name, kind) {
      return fetch(base + name).then(function (r) {
        if (!r.ok) throw new Error(base + name + ': HTTP ' + r.status);
        return r[kind]();
      });
    }
    return get('index.json', 'json').then(function (index) {
      if (!/^audio\/[a-zA-Z0-9-]+$/.test(index.folder)) throw new Error(base + 'index.json names no voice folder');
      // Voice lines by name inside the voice folder; pictures (privacy-CODE.png) at their content path.
      var wanted = index.files.map(function (name) {
        if (!/^[a-zA-Z0-9_.-]+$/.test(name)) throw new Error(base + 'index.json names a bad file: ' + name);
        return [name, index.folder + '/' + name];
      }).concat((index.pictures || []).map(function (path) {
        if (!/^[a-zA-Z0-9_-]+(\/[a-zA-Z0-9_-][a-zA-Z0-9_.-]*)+$/.test(path)) throw new Error(base + 'index.json names a bad picture: ' + path);
        return [path, path];
      }));
      return Promise.all(wanted.map(function (w) {
        return get(w[0], 'arrayBuffer').then(function (bytes) { return ['/content/' + w[1], new Uint8Array(bytes)]; });
      })).then(function (files) { return { files: files, kept: kept }; });
    });
  }
  function makeFolders(file) {
    var folder = '';
    file.split('/').slice(1, -1).forEach(function (part) {
      folder += '/' + part;
      if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
    });
  }
  var fetching = {};   // code -> the download on its way
  function fetchLanguage(code, then) {
    then = then || function () {};
    if (!/^[a-z]{2,3}(-[A-Za-z0-9]{2,8})?$/.test(code) || /^(fetching|here|kept)$/.test(languages[code] || '')) return then();
    languages[code] = 'fetching';
    fetching[code] = download(code);
    fetching[code].finally(function () { delete fetching[code]; });
    fetching[code].then(function (pack) {
      pack.files.forEach(function (f) { makeFolders(f[0]); FS.writeFile(f[0], f[1]); });
      languages[code] = pack.kept ? 'kept' : 'here';
      // The worker may have taken the page while this download ran past it.
      if (!pack.kept && navigator.serviceWorker && navigator.serviceWorker.controller) puppy.keepLanguages();
      then();
    }).catch(function (e) {
      languages[code] = 'failed';
      notice("the voices of '" + code + "' could not be fetched, English meanwhile: " + e);
      then();
    });
  }
  puppy.keepLanguages = function () {
    Object.keys(languages).forEach(function (code) {
      if (languages[code] !== 'here') return;
      download(code).then(function (pack) { if (pack.kept) languages[code] = 'kept'; }, function () { /* next time */ });
    });
  };
  window.addEventListener('online', function () {
    Object.keys(languages).forEach(function (code) { if (languages[code] === 'failed') fetchLanguage(code); });
  });

  var lastError = '';
  function finished(code) {
    puppy.exitCode = code;
    document.body.classList.add('playing');   // the loading picture goes, also when nothing was drawn
    // A usage error (a bad value in the query) or a broken content file: the program's message.
    if (code !== 0 && !message.textContent) message.textContent = lastError || 'The game stopped (' + code + ').';
    try {
      if (command.run && typeof FS !== 'undefined' && FS.analyzePath(REPORT).exists) reportBox.textContent = FS.readFile(REPORT, { encoding: 'utf8' });
    } catch (e) {
      notice('the report could not be read: ' + e);
    }
    puppy.reportMs = performance.now();
    if (typeof FS !== 'undefined') save();
    window.dispatchEvent(new CustomEvent('puppy-exit', { detail: { code: code, run: command.run } }));
  }

  var command = puppy.commandLine(location.search);
  // The game time so far (what a test waits for instead of the clock; not in an autoplay run),
  // and the end of the game or run on request, report and all, as closing the window ends it.
  puppy.gameSeconds = null;
  puppy.finish = function () {
    if (window.Module && Module._pcWebQuit && puppy.exitCode === null) Module._pcWebQuit();
  };
  // The promotion the page's host set up: the query's promo-url, else the first line of
  // promotion.txt beside the page (read before the game starts); none, and the page asks nobody.
  // On an https page only an https promotion is used (browsers block the rest).
  function usePromotion(base) {
    if (location.protocol === 'https:' && !/^https:/i.test(base)) {
      notice('the promotion ' + base + ' is not https on an https page: left out');
      return;
    }
    if (command.args.indexOf('--promo-url') < 0) command.args.push('--promo-url', base);
    Module.puppyPromotion = base;
  }
  // A module with one function holding a try block: valid where WebAssembly's exception
  // handling is there (Chrome 95, Firefox 100, Safari 15.2 and later).
  var TOO_OLD = 'This browser is too old for Puppy Care. Please update it (Chrome 95, Firefox 100, Safari 15.2 or later).';
  function exceptionsSupported() {
    try {
      return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                                  10, 7, 1, 5, 0, 6, 64, 11, 11]));
    } catch (e) {
      return false;
    }
  }
  var canvas = document.getElementById('canvas');
  var bar = document.querySelector('#bar div');

  // The canvas draws at the screen's own pixels up to the game's reference size (1920x1280)
  // and no further: past it the browser scales it up. SDL sizes the drawing buffer by the
  // page's devicePixelRatio, so the page answers with the ratio that keeps within the cap.
  var REFERENCE = [1920, 1280];
  var screenRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (screenRatio && screenRatio.get) {
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: function () {
      var ratio = screenRatio.get.call(window) || 1;
      var box = canvas.getBoundingClientRect();
      if (!box.width || !box.height) return ratio;
      return Math.min(ratio, REFERENCE[0] / box.width, REFERENCE[1] / box.height);
    } });
  }
  window.Module = {
    canvas: canvas,
    arguments: command.args,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (!/^\[(info|debug)\]/.test(text)) lastError = text;
      console.warn(text);
    },
    preRun: [function () {
      // Rasterised art is kept in memory only: a cache on the page's file system would be memory too.
      ENV.PUPPY_ART_CACHE = 'off';
      if (command.realTime) ENV.PUPPY_PACE = 'realtime';
      FS.mkdir(DATA);
      // The game starts only once every saved record has been read or given up.
      Module.addRunDependency('puppy-data');
      // A run in a language of its own hears it from its first line, as on the desktop (the
      // page packs English only).
      if (command.run && command.lang && command.lang !== 'en') {
        Module.addRunDependency('puppy-lang');
        fetchLanguage(command.lang, function () { Module.removeRunDependency('puppy-lang'); });
      }
      var queried = new URLSearchParams(location.search).get('promo-url');
      if (queried) {
        usePromotion(queried);
      } else {
        Module.addRunDependency('puppy-promotion');
        fetch('promotion.txt').then(function (r) { return r.ok ? r.text() : ''; }).catch(function () { return ''; })
          .then(function (text) {
            var base = text.split('\n')[0].trim();
            if (base) usePromotion(base);
            Module.removeRunDependency('puppy-promotion');
          });
      }
      // Only the tab that holds the data folder reads it (another tab may still be writing it).
      whenHeld(function () {
        settleBeforeGame(function () {
          store.load(function (err) {
            if (err) notice('the saved progress could not be read: ' + err);
            loaded = true;
            Module.removeRunDependency('puppy-data');
          });
        });
      });
    }],
    onRuntimeInitialized: function () { puppy.startMs = performance.now(); },
    onExit: finished,
    onAbort: function (what) {
      notice('the game stopped: ' + what);
      // The game's module (as built by default) uses WebAssembly's own exception handling: a
      // browser without it cannot load it.
      if (!exceptionsSupported()) message.textContent = TOO_OLD;
      finished(1);
    },
    puppySave: save,
    puppyOpen: openLink,
    puppyFetchLanguage: fetchLanguage,
    // A run of the query plays on the fixed clock, far faster than a download: its frames wait
    // for a language on its way, so it hears what a child hears (and reports the same sounds).
    puppyHeld: function () {
      var pending = Object.keys(fetching).map(function (code) { return fetching[code].catch(function () {}); });
      return command.run && pending.length ? Promise.all(pending) : null;
    },
    puppyGameSeconds: function (seconds) { puppy.gameSeconds = seconds; },
    // The loading picture's bar: emscripten tells how much of game.data has come.
    setStatus: function (text) {
      var got = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (got && +got[2] > 0) bar.style.width = Math.max(4, Math.round(100 * got[1] / got[2])) + '%';
    },
    puppyFrame: function () {
      if (puppy.firstFrameMs === null) {
        puppy.firstFrameMs = performance.now();
        document.body.classList.add('playing');
        window.dispatchEvent(new Event('puppy-first-frame'));
      }
      puppy.shownFrames++;
    },
  };

  function start() {
    // A query the command line would refuse before the program reads it: its usage error.
    if (command.usage) {
      message.textContent = command.usage;
      console.warn(command.usage);
      finished(2);
      return;
    }
    var script = document.createElement('script');
    script.src = 'game.js';
    document.body.appendChild(script);
  }

  // What the page settles once it holds the lock and before the game may start, in order
  // (web/device.js: a new build of the page is taken now, by one reload, or not in this start);
  // each calls its `then` once. The page's last script may not have run before game.js does.
  puppy.beforeGame = [];
  function settleBeforeGame(then) {
    if (document.readyState === 'loading') {
      return document.addEventListener('DOMContentLoaded', function () { settleBeforeGame(then); });
    }
    var steps = puppy.beforeGame.slice();
    (function next() {
      var step = steps.shift();
      if (step) return step(next);
      then();
    })();
  }

  // One tab at a time owns the data folder (as one copy of the program owns it on the desktop):
  // a second tab shows the game asleep, reads nothing and starts nothing, so the two never undo
  // each other's progress, and takes over by itself once the first has gone (an app started from
  // the home screen has no reload). game.js loads and compiles meanwhile, without waiting for the
  // lock's answer: the game itself waits for the data folder, which waits for the lock.
  var held = !navigator.locks, onHeld = [];
  function whenHeld(then) {
    if (held) then();
    else onHeld.push(then);
  }
  start();
  if (navigator.locks) {
    var hold = function () {
      held = true;
      onHeld.splice(0).forEach(function (then) { then(); });
      return new Promise(function () {});  // held while this tab lives
    };
    navigator.locks.request('puppy-care-data', { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      message.textContent = 'Puppy Care is already open in another tab.';
      puppy.refused = true;
      document.body.classList.add('busy');
      navigator.locks.request('puppy-care-data', function () {
        message.textContent = '';
        puppy.refused = false;
        document.body.classList.remove('busy');
        return hold();
      });
      return null;
    });
  }
})();
