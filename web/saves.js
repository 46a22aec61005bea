// Saves in IndexedDB. The folder the game keeps its settings file in (the one SDL_GetPrefPath
// gives for "survivor-studio", "survivor") is mounted from IndexedDB before the game starts,
// and copied back after each save (the game calls Module.savesChanged) and when the page is
// hidden. A copy is one IndexedDB transaction: it lands whole or not at all, so the stored save
// is always a whole file the game wrote (it writes a temporary file and renames it).
(function () {
  var folder = '/libsdl/survivor-studio/survivor';
  var copying = false;
  var again = false;

  function copyToStorage() {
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

  Module.savesChanged = copyToStorage;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('saves');
    FS.syncfs(true, function (error) {
      // Without storage (a private window that refuses it) the game runs with a fresh save.
      if (error) console.warn('saves: not read: ' + error);
      removeRunDependency('saves');
    });
  });
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') copyToStorage();
    });
  }
})();
