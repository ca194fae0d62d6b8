// The page's side of the browser version, run before the game's own code: the saves in the browser's storage,
// the command line from the address, the ways in for the page (automation, back, hidden and shown) and the error
// screen.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

(function () {
  "use strict";
  var PERSIST = "/persist";

  // Options a link may carry (?lang=English&seed=7): only these, each passed as its own argument, so the
  // game's own option parser checks every value.
  var allowed = { lang: "--lang", seed: "--seed", "utc-now": "--utc-now", renderer: "--renderer", verbose: "--verbose" };
  var args = ["--data-dir", PERSIST + "/data", "--config-dir", PERSIST + "/config"];
  var query = new URLSearchParams(window.location.search);
  query.forEach(function (value, key) {
    if (!Object.prototype.hasOwnProperty.call(allowed, key)) return;
    args.push(allowed[key]);
    if (key !== "verbose") args.push(value);
  });
  Module.arguments = args;

  // Progress of the download, for the page's loading bar.
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (window.binfallPage) window.binfallPage.progress(m ? Number(m[1]) / Number(m[2]) : text ? null : 1);
  };

  Module.binfallShowError = function (title, message) {
    if (window.binfallPage) window.binfallPage.error(title, message);
  };
  Module.onAbort = function (what) {
    Module.binfallShowError("Binfall stopped", "Something went wrong and the game had to stop. Reload the page to " +
      "play on: everything saved is kept.\n\n" + String(what || ""));
  };

  // The saves: a folder kept in IndexedDB. It is read before the game starts, and written back after every frame
  // in which a store or the preferences committed something, and when the page is hidden or left.
  var syncing = false;
  var again = false;
  Module.binfallSyncStorage = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("binfall: the saves could not be copied to the browser's storage: " + err);
      if (again) {
        again = false;
        Module.binfallSyncStorage();
      }
      if (window.binfallPage) window.binfallPage.synced();
    });
  };
  Module.binfallStorageIdle = function () { return !syncing && !again; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(PERSIST);
    FS.mount(IDBFS, {}, PERSIST);
    addRunDependency("binfall-saves");
    FS.syncfs(true, function (err) {
      if (err) console.warn("binfall: the saves could not be read from the browser's storage: " + err);
      removeRunDependency("binfall-saves");
    });
    // Ask the browser not to clear the saves when it runs short of space.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  // The browser's safe-area insets (a phone's notch and rounded corners, with viewport-fit=cover), read from a
  // probe styled with env(safe-area-inset-*), reach the game whenever they or the page's size change.
  var sentInsets = "";
  function sendInsets() {
    if (!Module._binfall_safe_area || !Module.canvas) return;
    var probe = document.getElementById("binfall-insets");
    if (!probe) {
      probe = document.createElement("div");
      probe.id = "binfall-insets";
      probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
      document.body.appendChild(probe);
    }
    var cs = getComputedStyle(probe);
    var v = [cs.paddingTop, cs.paddingRight, cs.paddingBottom, cs.paddingLeft].map(function (x) { return parseFloat(x) || 0; });
    v.push(Module.canvas.clientWidth, Module.canvas.clientHeight);
    var key = v.join(",");
    if (key === sentInsets) return;
    sentInsets = key;
    Module._binfall_safe_area(v[0], v[1], v[2], v[3], v[4], v[5]);
  }
  Module.binfallSendInsets = function () { sentInsets = ""; sendInsets(); };
  window.addEventListener("resize", sendInsets);
  window.addEventListener("orientationchange", sendInsets);
  setInterval(sendInsets, 500);  // a change of the insets alone fires no event

  var ready = {};
  var readyPromise = new Promise(function (resolve) { ready.resolve = resolve; });
  Module.onRuntimeInitialized = function () { ready.resolve(); };

  function hidden(isHidden) {
    if (!Module._binfall_page_hidden) return;
    Module._binfall_page_hidden(isHidden ? 1 : 0);
    var sdl = Module.SDL2;
    var audio = sdl && sdl.audioContext;
    if (audio) {
      if (isHidden && audio.state === "running") audio.suspend();
      else if (!isHidden && audio.state === "suspended") audio.resume().catch(function () {});
    }
  }
  document.addEventListener("visibilitychange", function () { hidden(document.visibilityState === "hidden"); });
  window.addEventListener("pagehide", function () { Module.binfallSyncStorage(); });

  // The browser's back is the game's back key; the page itself never goes back (one entry of our own is kept on
  // top of the history, and made again each time back has taken it), so back on the main menu leaves the player
  // where they are.
  function keepEntry() { history.pushState({ binfall: true }, ""); }
  window.addEventListener("popstate", function () {
    keepEntry();
    if (Module._binfall_back) Module._binfall_back();
  });
  if (!(history.state && history.state.binfall)) {
    history.replaceState({ binfallBase: true }, "");
    keepEntry();
  }

  window.binfall = {
    // One automation command (a JSON line) → the answer (a JSON text), as the desktop's --automation.
    automation: function (line) {
      if (!Module._binfall_automation) return JSON.stringify({ ok: false, error: "the game has not started yet" });
      return Module.UTF8ToString(Module.ccall("binfall_automation", "number", ["string"], [String(line)]));
    },
    ready: readyPromise,
    // True when every save committed so far is in the browser's storage.
    storageIdle: function () { return Module.binfallStorageIdle(); },
  };
})();
