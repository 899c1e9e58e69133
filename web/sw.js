// Keeps every file of one build of the page, so that after one visit the game starts and plays
// without a network. Each build has its own cache: a new build's worker fills its cache while the
// old one still serves open pages, takes over once they are closed, then drops the old cache, so
// a page never mixes files of two builds. build-web writes the build's name in place of BUILD.
'use strict';
var CACHE = 'puppy-care-BUILD';
var FILES = ['./', 'index.html', 'puppy.js', 'device.js', 'game.js', 'game.wasm', 'game.data',
             'manifest.webmanifest', 'icon.svg', 'icon-192.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's HTTP cache: the files of this build, not of an older one.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('puppy-care-') === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }));
});

// The page's own files from the cache (the query aside: it only tells the game what to do);
// anything else, a promotion's picture say, from the network as usual.
self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
