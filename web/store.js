// The data folder's copy in the browser's IndexedDB (the database named after the folder, one
// record a file or folder keyed by its path: { timestamp, mode, contents }, as emscripten's
// IDBFS keeps it, so progress stored by earlier builds of the page still loads).
//
// load() reads every record before the game starts; a record it cannot read is named and left
// as it is, never written over or removed. write() puts what changed since the last write in
// one transaction, at once: no read of the database first, committed as soon as its records
// are put, and told done only once the browser has them on its disk (strict durability where
// the browser knows it), so a browser killed or a tablet switched off after that keeps them. A transaction the browser refuses
// (storage full) is told once; the game plays on with its progress in memory, and the next
// change tries again.
(function () {
  'use strict';
  var VERSION = 21, STORE = 'FILE_DATA';

  function PageStore(folder, notice) {
    this.folder = folder;
    this.notice = notice;
    this.db = null;
    this.written = {};      // path -> 'mtime:size:mode' of what the database holds
    this.unreadable = {};   // path -> true: records load() could not read
    this.toldFull = false;
  }

  PageStore.prototype.open = function (done) {
    var self = this, request;
    try {
      request = indexedDB.open(this.folder, VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function (e) {
      var db = e.target.result, files;
      files = db.objectStoreNames.contains(STORE) ? e.target.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { self.db = request.result; done(null); };
    request.onerror = function (e) { e.preventDefault(); done(request.error || new Error('the database cannot be opened')); };
    request.onblocked = function () { done(new Error('the database is held by an older page')); };
  };

  function isFolderMode(mode) { return (mode & 0xF000) === 0x4000; }
  function isFileMode(mode) { return (mode & 0xF000) === 0x8000; }

  // Every record into the file system, folders first; done(error) once all are read or given up.
  PageStore.prototype.load = function (done) {
    var self = this;
    this.open(function (err) {
      if (err) return done(err);
      var records = [];
      var tx = self.db.transaction([STORE], 'readonly');
      var cursor = tx.objectStore(STORE).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        records.push([c.key, c.value]);
        c.continue();
      };
      tx.oncomplete = function () {
        records.sort(function (a, b) { return String(a[0]).length - String(b[0]).length; });
        records.forEach(function (r) { self.place(r[0], r[1]); });
        done(null);
      };
      var ended = false;
      tx.onabort = tx.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        if (ended) return;
        ended = true;
        done(tx.error || new Error('the saved progress could not be read'));
      };
    });
  };

  PageStore.prototype.place = function (path, entry) {
    var inside = typeof path === 'string' && path.indexOf(this.folder + '/') === 0 && path.indexOf('/../') < 0;
    var ok = inside && entry && typeof entry.mode === 'number' && entry.timestamp instanceof Date;
    var contents = ok && isFileMode(entry.mode) ? entry.contents : null;
    if (ok && isFileMode(entry.mode) && !(contents instanceof Uint8Array || contents instanceof ArrayBuffer)) ok = false;
    if (ok && !isFileMode(entry.mode) && !isFolderMode(entry.mode)) ok = false;
    try {
      if (ok && isFolderMode(entry.mode)) {
        if (!FS.analyzePath(path).exists) FS.mkdirTree(path);
      } else if (ok) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(contents));
      }
      if (ok) {
        FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
        this.written[path] = this.describe(path);
        return;
      }
    } catch (e) { /* told below */ }
    this.unreadable[path] = true;
    this.notice("the saved record '" + path + "' cannot be read; it is left as it is");
  };

  PageStore.prototype.describe = function (path) {
    var st = FS.stat(path);
    return st.mtime.getTime() + ':' + (FS.isDir(st.mode) ? 0 : st.size) + ':' + st.mode;
  };

  // The folder's files and folders now (the log aside: it is the program's, rewritten often).
  PageStore.prototype.scan = function () {
    var self = this, now = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..' || /\.log(\.\d+)?$/.test(name)) return;
        var path = dir + '/' + name;
        now[path] = self.describe(path);
        if (FS.isDir(FS.stat(path).mode)) walk(path);
      });
    })(this.folder);
    return now;
  };

  // Whether write() has something to do.
  PageStore.prototype.changed = function () {
    var now = this.scan(), path;
    for (path in now) if (now[path] !== this.written[path] && !this.unreadable[path]) return true;
    for (path in this.written) if (!(path in now)) return true;
    return false;
  };

  // Puts what changed and removes what went, in one transaction; done(error) when it ends.
  PageStore.prototype.refused = function (error, done) {
    if (!this.toldFull) {
      this.toldFull = true;
      this.notice('the progress cannot be saved in this browser (' + (error.name || error) + '); the game keeps it while it runs');
    }
    done(error);
  };

  PageStore.prototype.write = function (done) {
    var self = this, now = this.scan(), tx;
    if (!this.db) return this.refused(new Error('no database'), done);
    try {
      tx = this.db.transaction([STORE], 'readwrite', { durability: 'strict' });
    } catch (e) {
      return this.refused(e, done);
    }
    var files = tx.objectStore(STORE);
    Object.keys(now).forEach(function (path) {
      if (now[path] === self.written[path] || self.unreadable[path]) return;
      var st = FS.stat(path), entry = { timestamp: st.mtime, mode: st.mode };
      if (!FS.isDir(st.mode)) entry.contents = FS.readFile(path);
      files.put(entry, path);
    });
    Object.keys(this.written).forEach(function (path) { if (!(path in now)) files.delete(path); });
    try {
      if (tx.commit) tx.commit();   // now, not once this task of the page ends
    } catch (e) { /* already ended: its abort tells */ }
    var ended = false;   // a refused transaction reports an error and then its abort: one answer
    tx.oncomplete = function () {
      ended = true;
      self.written = now;
      done(null);
    };
    tx.onabort = tx.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      if (ended) return;
      ended = true;
      self.refused(tx.error || (e && e.target && e.target.error) || new Error('the browser refused the write'), done);
    };
  };

  window.PageStore = PageStore;
})();
