// The web's saves: the files a game writes in its working directory outlive
// the page, as they outlive the program on the desktop. The page reads them
// from the browser's storage before the program starts and stores what it is
// given (the saves block of lib/web.html, Module.zebSaves); here, before the
// program's own constructors and main, they are put back in the file system,
// and from then on every change to the kept files is handed to the page: at
// once when a file open for writing is closed, and at the next yield to the
// browser (every screenswap yields) after a write to a file still open, a
// rename, a removal or a truncation. Nothing can reach the storage sooner:
// the browser runs the page's storage only while the program yields.
//
// Kept are the regular files outside /dev, /proc and /tmp (the file system's
// devices and its scratch folder) and outside the file systems a game mounts
// itself (its own IndexedDB folder, say, which it keeps as it did), each by
// its path, with its bytes and its time; a folder only as the path of a file
// in it. The game's data files (its DATA, which the page's data package puts
// in before this runs) are kept only once the game has changed one, so a new
// version of the data is seen as it is. A file counts as changed when its inode or its time of
// change differs from what was kept, or when it was written to (two writes
// in one millisecond leave the time alone). A page without the saves block
// (one of the game's own) leaves the files in memory.
//
// Emscripten's file system calls hooks only in its debug builds (its
// trackingDelegate), so the functions of its that change files are wrapped.
#include <emscripten.h>

// Puts the saved files in place and wraps the file system's functions that
// change files.
EM_JS(void, zeb_web_saves, (void), {
  var saves = Module['zebSaves'];
  if (!saves) return;
  // Whether a path is one of the kept files' (the stream of a pipe has none).
  function keeps(path) {
    if (!path) return false;
    var top = path.split("/")[1];
    return top !== "dev" && top !== "proc" && top !== "tmp";
  }
  // The kept regular files under the folder at path, into out: path to lstat.
  function files(path, out) {
    FS.readdir(path).forEach(function(name) {
      if (name === "." || name === "..") return;
      var p = PATH.join2(path, name);
      if (!keeps(p)) return;
      var st = FS.lstat(p);
      if (FS.isDir(st.mode)) {
        if (!FS.isMountpoint(FS.lookupPath(p, {follow_mount: false}).node)) files(p, out);
      } else if (FS.isFile(st.mode)) {
        out.set(p, st);
      }
    });
    return out;
  }
  // What tells one version of a file from another.
  function mark(st) { return st.ino + ":" + st.mtime.getTime(); }

  saves.files.forEach(function(f) {
    try {
      FS.mkdirTree(PATH.dirname(f[0]));
      FS.writeFile(f[0], f[1].data);
      FS.utime(f[0], f[1].time, f[1].time);
    } catch (e) {
      // the data now hold the path otherwise (a folder where the file was): theirs it stays
    }
  });
  var restored = new Set(saves.files.map(function(f) { return f[0]; }));
  var kept = new Map;     // path to mark, of the files as last stored
  var data = new Map;     // path to mark, of the data files as loaded
  var written = new Set;  // paths written to since the last sync
  var due = false;
  files("/", new Map).forEach(function(st, p) { (restored.has(p) ? kept : data).set(p, mark(st)); });
  saves.files = [];

  // Hands the page the kept files that changed and the paths of those gone.
  function sync() {
    due = false;
    var now = files("/", new Map);
    var puts = [];
    var removes = [];
    now.forEach(function(st, p) {
      var m = mark(st);
      if (!written.has(p) && m === (kept.has(p) ? kept.get(p) : data.get(p))) return;
      puts.push([p, {data: FS.readFile(p), time: st.mtime.getTime()}]);
      kept.set(p, m);
    });
    kept.forEach(function(m, p) {
      if (now.has(p)) return;
      removes.push(p);
      kept.delete(p);
    });
    written.clear();
    if (puts.length || removes.length) saves.store(puts, removes);
  }
  // Syncs once the program next yields.
  function soon() {
    if (due) return;
    due = true;
    Promise.resolve().then(sync);
  }
  // Makes FS[name] call after(its arguments) once it has returned.
  function wrap(name, after) {
    var f = FS[name];
    FS[name] = function() {
      var r = f.apply(FS, arguments);
      after.apply(null, arguments);
      return r;
    };
  }
  wrap("write", function(stream) {
    if (!keeps(stream.path)) return;
    written.add(stream.path);
    soon();
  });
  wrap("close", function(stream) {
    if (stream.flags & 3 && keeps(stream.path)) sync();  // O_WRONLY or O_RDWR
  });
  wrap("rename", soon);
  wrap("unlink", soon);
  wrap("truncate", soon);
  wrap("ftruncate", soon);
});

// Before the program's own constructors (101, the first priority a program
// may give), which may read a save already. Nothing calls this file, so the
// library's link options name this function (-u) to bring it in.
extern "C" __attribute__((constructor(101))) void zeb_websaves(void) { zeb_web_saves(); }
