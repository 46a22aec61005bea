// Saves in IndexedDB. The folder the game keeps its settings file in (the one SDL_GetPrefPath
// gives for "survivor-studio", "survivor") is mounted from IndexedDB before the game starts,
// and copied back after each save (the game calls Module.savesChanged) and when the page is
// hidden. A copy is one IndexedDB transaction: it lands whole or not at all, so the stored save
// is always a whole file the game wrote (it writes a temporary file and renames it).
//
// Every tab of the page sees the same IndexedDB, and a copy writes the tab's whole folder over
// what is stored: a second tab's older profile would undo the first one's progress. So one tab
// at a time has the profile: before the game starts the page asks for the lock of its profile
// (the Web Locks API; the browser drops it when the tab goes, however it goes) and keeps it.
// A tab that finds it taken plays without saving (Module.profileHeld false: the game says so
// on screen) and never copies its folder to the storage.
(function () {
  var folder = '/libsdl/survivor-studio/survivor';
  var copying = false;
  var again = false;

  function copyToStorage() {
    if (!Module.profileHeld) return;
    if (copying) {
      again = true;  // one copy at a time; the last change goes with the next one
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('saves: not stored: ' + error);
      if (Module.onSavesStored) Module.onSavesStored(error);
      if (again) {
        again = false;
        copyToStorage();
      }
    });
  }

  // Calls then(held) once the lock is known: held, or taken by another tab of the page.
  function holdProfile(then) {
    var answered = false;
    function answer(held) {
      if (answered) return;
      answered = true;
      then(held);
    }
    var locks = typeof navigator !== 'undefined' && navigator.locks;
    if (!locks) {
      // No Web Locks (a page that is not a secure context: plain http from another machine).
      // The tab cannot know of the others; it saves, as a page always did.
      console.warn('saves: this browser cannot keep a second tab from the profile');
      answer(true);
      return;
    }
    // A reload lets go of the lock as the old page goes, which the browser may finish only
    // after the new one asks: the new one waits for it a little. Another tab's is kept.
    var giveUp = new AbortController();
    var wait = setTimeout(function () { giveUp.abort(); }, 1500);
    locks.request('survivor-profile', { signal: giveUp.signal }, function () {
      clearTimeout(wait);
      answer(true);
      return new Promise(function () {});  // held until the tab goes
    }).catch(function (error) {
      if (error && error.name === 'AbortError') {
        answer(false);
        return;
      }
      console.warn('saves: the profile lock failed: ' + error);
      answer(true);
    });
  }

  Module.savesChanged = copyToStorage;
  Module.profileHeld = false;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('saves');
    holdProfile(function (held) {
      Module.profileHeld = held;
      if (!held) console.warn('saves: another tab has the profile: this one does not save');
      FS.syncfs(true, function (error) {
        // Without storage (a private window that refuses it) the game runs with a fresh save.
        if (error) console.warn('saves: not read: ' + error);
        removeRunDependency('saves');
      });
    });
  });
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') copyToStorage();
    });
  }
})();
