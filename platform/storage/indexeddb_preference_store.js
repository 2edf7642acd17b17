// The preferences' loader, run before main(): opens the IndexedDB database and reads every record,
// since the game reads its preferences synchronously and IndexedDB answers only asynchronously.
// Also the transactions that write them (indexeddb_preference_store.cpp calls in here).
Module['preRun'] = [].concat(Module['preRun'] || [], function brickshotOpenPrefs() {
  // The loader gives up past this, and the game runs with its preferences in memory.
  var OPEN_TIMEOUT_MS = 10000;
  var KINDS = ['int', 'float', 'string'];
  var s = Module.brickshotPrefs = {db: null, records: [], error: '', skipped: 0, pending: 0};

  // Bytes <-> strings of one byte per character: lossless for any bytes, and plain text for the
  // ASCII keys and values the game writes. Keys keep their byte order as IndexedDB sorts them.
  s.bytesToString = function(bytes) {
    var out = '';
    for (var i = 0; i < bytes.length; i += 8192) {
      out += String.fromCharCode.apply(null, bytes.subarray(i, Math.min(i + 8192, bytes.length)));
    }
    return out;
  };
  s.isByteString = function(v) {
    if (typeof v !== 'string') return false;
    for (var i = 0; i < v.length; ++i) if (v.charCodeAt(i) > 0xff) return false;
    return true;
  };

  // Every record as [u32 key length][key][kind: 0 int, 1 float, 2 string][u32 length][value],
  // lengths little-endian, in one malloc'd buffer; null when there is no database.
  s.encodeRecords = function() {
    if (!s.db) return null;
    var size = 0;
    for (var i = 0; i < s.records.length; ++i) size += 9 + s.records[i].key.length + s.records[i].value.length;
    var p = _malloc(Math.max(size, 1)), at = p;
    var putLength = function(n) {
      for (var b = 0; b < 4; ++b) HEAPU8[at++] = (n >>> (8 * b)) & 0xff;
    };
    var putString = function(v) {
      putLength(v.length);
      for (var j = 0; j < v.length; ++j) HEAPU8[at++] = v.charCodeAt(j);
    };
    for (var i = 0; i < s.records.length; ++i) {
      var r = s.records[i];
      putString(r.key);
      HEAPU8[at++] = KINDS.indexOf(r.kind);
      putString(r.value);
    }
    s.records = [];  // the game's copy is the one from here on
    s.taken = {pointer: p, size: size};
    return s.taken;
  };

  // One transaction for a batch laid out as [clear first: 0 or 1] then per change
  // [0 delete | 1 put][u32 key length][key] and for a put [kind][u32 length][value].
  // False when no transaction can be queued (s.error says why).
  s.commit = function(p, size) {
    if (!s.db) {
      if (!s.error) s.error = 'the database is not open';
      return false;
    }
    if (s.error) return false;
    var bytes = HEAPU8.subarray(p, p + size), at = 0;
    var getLength = function() {
      var n = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
      at += 4;
      return n >>> 0;
    };
    var getString = function() {
      var n = getLength(), v = s.bytesToString(bytes.subarray(at, at + n));
      at += n;
      return v;
    };
    var tx;
    try {
      // Strict: the transaction is on disk when it completes, as the desktop's commit is.
      tx = s.db.transaction('prefs', 'readwrite', {durability: 'strict'});
    } catch (e) {
      s.error = 'saving: ' + e;
      return false;
    }
    var store = tx.objectStore('prefs');
    if (bytes[at++]) store.clear();
    while (at < size) {
      var op = bytes[at++], key = getString();
      if (op === 0) {
        store.delete(key);
      } else {
        var kind = KINDS[bytes[at++]];
        store.put({key: key, kind: kind, value: getString()});
      }
    }
    // Nothing more goes into it: asked to commit now, not when this task ends.
    if (tx.commit) tx.commit();
    ++s.pending;
    tx.oncomplete = function() { --s.pending; };
    tx.onabort = function() {
      --s.pending;
      if (!s.error) s.error = 'saving: ' + (tx.error ? tx.error.name + ': ' + tx.error.message : 'the transaction was aborted');
    };
    return true;
  };

  if (typeof indexedDB === 'undefined' || !indexedDB) {
    s.error = 'this browser offers no IndexedDB';
    return;
  }
  addRunDependency('brickshot-prefs');
  var finished = false;
  var finish = function(error) {
    if (finished) return;
    finished = true;
    if (error) s.error = error;
    clearTimeout(timer);
    removeRunDependency('brickshot-prefs');
  };
  var timer = setTimeout(function() { finish('the database did not open within ' + OPEN_TIMEOUT_MS + ' ms'); },
                         OPEN_TIMEOUT_MS);
  var request;
  try {
    request = indexedDB.open(Module['brickshotPrefsDatabase'] || 'brickshot', 1);
  } catch (e) {
    finish('opening: ' + e);
    return;
  }
  request.onupgradeneeded = function() { request.result.createObjectStore('prefs', {keyPath: 'key'}); };
  request.onerror = function() { finish('opening: ' + request.error); };
  request.onsuccess = function() {
    var db = request.result;
    if (finished) {  // too late: the game already runs in memory
      db.close();
      return;
    }
    db.onversionchange = function() {
      db.close();
      s.db = null;
      s.error = 'another page changed the database';
    };
    var all;
    try {
      all = db.transaction('prefs', 'readonly').objectStore('prefs').getAll();
    } catch (e) {
      finish('reading: ' + e);
      return;
    }
    all.onerror = function() { finish('reading: ' + all.error); };
    all.onsuccess = function() {
      // A record this code did not write (another version's, a hand edit) is left out, counted.
      s.records = all.result.filter(function(r) {
        var ok = r && s.isByteString(r.key) && KINDS.indexOf(r.kind) >= 0 && s.isByteString(r.value);
        if (!ok) ++s.skipped;
        return ok;
      });
      s.db = db;
      finish('');
    };
  };
});
