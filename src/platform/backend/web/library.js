// The browser's side of backend/web/WebPage.h, linked into game.js (--js-library). The page's
// own script (web/puppy.js) supplies Module.puppySave, Module.puppyOpen, Module.puppyFetchLanguage and
// Module.puppyFrame.
mergeInto(LibraryManager.library, {
  // The game's part of an animation frame is over: the page may count it.
  pcWebFrameShown: function() {
    if (Module['puppyFrame']) Module['puppyFrame']();
  },
  // Whether the page holds the game's frames for now (a run's language on its way).
  pcWebHeld: function() {
    return Module['puppyHeld'] && Module['puppyHeld']() ? 1 : 0;
  },
  // SDL's sound needs these two; Web Audio starts suspended until the page resumes it.
  pcWebSave__deps: ['$autoResumeAudioContext', '$dynCall'],
  pcWebSave: function() {
    if (Module['puppySave']) Module['puppySave']();
  },
  pcWebOpen: function(url) {
    return Module['puppyOpen'] && Module['puppyOpen'](UTF8ToString(url)) ? 1 : 0;
  },
  // Stops a request of emscripten's Fetch that is still running, without a callback.
  pcWebAbortFetch__deps: ['$runtimeKeepalivePop'],
  pcWebAbortFetch: function(id) {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr || xhr.readyState === 4) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
    runtimeKeepalivePop();
  },
  pcWebFetchLanguage: function(code) {
    if (Module['puppyFetchLanguage']) Module['puppyFetchLanguage'](UTF8ToString(code));
  },
  pcWebGameSeconds: function(seconds) {
    if (Module['puppyGameSeconds']) Module['puppyGameSeconds'](seconds);
  },
  pcWebArtFrame: function(ms, largestPiece, held, budgetMs, bandPixels) {
    if (Module['puppyArtFrame']) Module['puppyArtFrame'](ms, largestPiece, !!held, budgetMs, bandPixels);
  },
  pcWebOnline: function() {
    return navigator.onLine ? 1 : 0;
  },
  pcWebPromotion: function() {
    return Module['puppyPromotion'] ? 1 : 0;
  },
  pcWebSecure: function() {
    return location.protocol === 'https:' ? 1 : 0;
  },
});
