// The page around the game: the loading bar, fullscreen on request, the pause when the page is
// hidden, the offline copy (sw.js), and for the browser test (a page opened with ?test) the
// hooks it drives the game through. Loaded before the data and the game's own script.
var Module = (function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var fullscreen = document.getElementById('fullscreen');
  var query = new URLSearchParams(location.search);
  var testing = query.has('test');

  function showProgress(share) {
    fill.style.width = (100 * Math.min(1, share)).toFixed(1) + '%';
  }

  var module = {
    canvas: canvas,
    arguments: [],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The data package reports "Downloading data... (loaded/total)" as it comes; the rest of the
    // start (compiling the game, reading the saves) is the bar's last tenth.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) showProgress(0.9 * Number(m[1]) / Number(m[2]));
    },
    onRuntimeInitialized: function () {
      showProgress(1);
      // One frame with the bar full, then the game.
      requestAnimationFrame(function () {
        loading.classList.add('hidden');
        if (document.fullscreenEnabled) fullscreen.classList.remove('hidden');
      });
    },
    onAbort: function (what) {
      loading.classList.remove('hidden');
      status.textContent = '出错了 / Something went wrong: ' + what;
    },
  };

  // Fullscreen only when asked (a browser allows it on a tap), turned to landscape where the
  // browser lets a page lock it.
  fullscreen.addEventListener('click', function () {
    var root = document.documentElement;
    if (document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    fullscreen.classList.toggle('hidden', !!document.fullscreenElement);
  });

  // A hidden page is a window that lost the focus: the game pauses as on a desktop (the phone
  // switching apps, another tab). Not every browser sends a blur with it, so the page does.
  document.addEventListener('visibilitychange', function () {
    window.dispatchEvent(new FocusEvent(document.visibilityState === 'hidden' ? 'blur' : 'focus'));
  });

  // After the first visit the page starts offline, from the copy the service worker keeps.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('offline copy: ' + error);
      });
    });
  }

  if (testing) {
    // A test page may pass the game options: ?test&arg=--invincible
    module.arguments = query.getAll('arg');
    // The browser test's hooks: script commands (state dumps, the test-only death "damage
    // 100000") and the frame times by part.
    window.survivor = {
      started: false,
      command: function (line) {
        return module.ccall('survivor_command', 'string', ['string'], [line]);
      },
      frameTimes: function (keep) {
        return JSON.parse(module.ccall('survivor_frame_times', 'string', ['number'], [keep ? 1 : 0]));
      },
    };
    var initialized = module.onRuntimeInitialized;
    module.onRuntimeInitialized = function () {
      initialized();
      window.survivor.started = true;
    };
  }
  return module;
})();
