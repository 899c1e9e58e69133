// Keeps every file of one build of the page, so that after one visit the game starts and plays
// without a network. Each build has its own cache: a new build's worker fills its cache while the
// old one still serves open pages, then waits. It takes over when a page of the old build, at its
// start and before the game's files are asked for, tells it to (no page of the old build plays
// then: one tab at a time plays), or once the old build's pages are closed; then it drops the old
// cache. So a page never mixes files of two builds. The page itself looks for a new build at each
// start (web/device.js). build-web writes the build's name in place of BUILD.
'use strict';
var CACHE = 'puppy-care-BUILD';
var FILES = ['./', 'index.html', 'store.js', 'puppy.js', 'device.js', 'game.js', 'game.wasm', 'game.data',
             'manifest.webmanifest', 'icon.svg', 'icon-192.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's HTTP cache: the files of this build, not of an older one.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }));
});

// The page's word that no page of the old build plays: this build takes over now.
self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('puppy-care-') === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () {
    // The first visit's page too: what it fetches from now on (a language's voices) is kept.
    return self.clients.claim();
  }));
});

// The page's own files from the cache (the query aside: it only tells the game what to do);
// a language's voices (lang/) from the cache once fetched, and kept in it when they come;
// anything else, a promotion's picture say, from the network as usual.
self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  var language = url.pathname.indexOf(self.registration.scope.replace(self.location.origin, '') + 'lang/') === 0;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      if (hit || !language) return hit || fetch(event.request);
      return fetch(event.request).then(function (answer) {
        if (answer.ok) cache.put(event.request, answer.clone());
        return answer;
      });
    });
  }));
});
