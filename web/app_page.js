// The page as an app: it is installed and kept for offline starts by the service worker, goes
// full screen with the screen kept awake from the first touch where the browser allows, and
// keeps the browser's own gestures (zoom, scroll, selection, the long-press menu) off the
// game. It also tells the game the safe area of the screen. One tab at a time plays from the
// browser's storage of the game; once the game has stored something, the page asks the browser
// to keep that storage when it runs short of room.
(function () {
  'use strict';

  // What the page asked of the browser and what it answered, for the tests and for a player's
  // bug report.
  const state = { serviceWorker: 'not asked', fullscreen: 'not asked', orientation: 'not asked',
                  wakeLock: 'not asked', tab: 'not asked', persistentStorage: 'not asked' };
  Module.pageState = state;
  const said = (error) => (error && error.message) || String(error);

  // The margins the notch, the rounded corners and the home bar take, in CSS pixels (left,
  // bottom, right, top), as the browser's style gives them to an element padded by them.
  let probe = null;
  Module.safeAreaInsets = function () {
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; ' +
        'padding: env(safe-area-inset-top) env(safe-area-inset-right) ' +
        'env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    return [style.paddingLeft, style.paddingBottom, style.paddingRight, style.paddingTop]
      .map((v) => parseFloat(v) || 0);
  };

  // Registered once the game runs, so its files never compete with the game's first download.
  Module.registerServiceWorker = function () {
    if (!('serviceWorker' in navigator)) {
      state.serviceWorker = 'unavailable (the page needs https or localhost)';
      return;
    }
    navigator.serviceWorker.register('sw.js').then(
      () => { state.serviceWorker = 'registered'; },
      (error) => {
        state.serviceWorker = `refused: ${said(error)}`;
        console.warn(`page: no offline start: ${said(error)}`);
      });
  };

  // Asked once the game's files first reach the browser's storage: a page that never stored
  // anything has nothing to keep.
  Module.askPersistentStorage = function () {
    if (state.persistentStorage !== 'not asked') return;
    if (!navigator.storage || !navigator.storage.persist) {
      state.persistentStorage = 'unavailable';
      return;
    }
    state.persistentStorage = 'asked';
    navigator.storage.persist().then(
      (granted) => { state.persistentStorage = granted ? 'granted' : 'refused'; },
      (error) => { state.persistentStorage = `failed: ${said(error)}`; });
  };

  // Two tabs on one storage would each save over the other's progress: the game starts only in
  // the tab that holds the lock, for as long as that tab lives; another tab says so and starts
  // once the lock is free.
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  let waitingText = null;
  function startGame(how) {
    state.tab = how;
    if (waitingText !== null) {
      bar.style.display = '';
      status.textContent = waitingText;
    }
    const script = document.createElement('script');
    script.src = 'rockface.js';
    script.async = true;
    document.body.appendChild(script);
  }
  function alreadyOpen() {
    state.tab = 'another tab plays';
    waitingText = status.textContent;
    bar.style.display = 'none';
    status.textContent =
      'Rockface is already open in another tab. Play on there: this one starts once it is closed.';
  }
  const lockName = 'rockface-data-folder';
  const forever = () => new Promise(() => {});
  if (navigator.locks) {
    navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
      if (lock) {
        startGame('plays');
        return forever();
      }
      alreadyOpen();
      navigator.locks.request(lockName, () => {
        startGame('plays, after the other tab');
        return forever();
      });
      return undefined;
    });
  } else if ('BroadcastChannel' in window) {
    // Without locks (a page not served over https) the tabs ask each other; the one that plays
    // answers.
    const channel = new BroadcastChannel(lockName);
    let answered = false;
    channel.onmessage = (event) => {
      if (event.data === 'who plays?' && state.tab === 'plays') channel.postMessage('I play');
      if (event.data === 'I play') answered = true;
    };
    channel.postMessage('who plays?');
    setTimeout(() => {
      if (answered) alreadyOpen();
      else startGame('plays');
    }, 300);
  } else {
    startGame('plays (no way to ask the other tabs)');
  }

  let wakeLock = null;
  function keepAwake() {
    if (!('wakeLock' in navigator)) {
      state.wakeLock = 'unavailable';
      return;
    }
    // Asked now; the answer may take a while to come.
    state.wakeLock = 'asked';
    navigator.wakeLock.request('screen').then(
      (lock) => {
        wakeLock = lock;
        state.wakeLock = 'granted';
      },
      (error) => { state.wakeLock = `refused: ${said(error)}`; });
  }
  // The browser lets go of the lock whenever the page is hidden; coming back takes it again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && wakeLock && wakeLock.released) keepAwake();
  });

  function goFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement) {
      state.fullscreen = 'already';
      return;
    }
    if (!root.requestFullscreen) {
      state.fullscreen = 'unavailable';
      return;
    }
    root.requestFullscreen({ navigationUI: 'hide' }).then(
      () => {
        state.fullscreen = 'granted';
        // Phones lock the orientation only in full screen.
        if (screen.orientation && screen.orientation.lock)
          screen.orientation.lock('portrait').then(
            () => { state.orientation = 'locked'; },
            (error) => { state.orientation = `refused: ${said(error)}`; });
      },
      (error) => { state.fullscreen = `refused: ${said(error)}`; });
  }

  // Both need a gesture of the player: the first touch (or click) that ends is one.
  let asked = false;
  function onFirstGesture() {
    if (asked) return;
    asked = true;
    keepAwake();
    goFullScreen();
  }
  window.addEventListener('touchend', onFirstGesture, true);
  window.addEventListener('pointerup', onFirstGesture, true);

  const block = (event) => event.preventDefault();
  const quiet = { passive: false, capture: true };
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'dragstart', 'gesturestart',
                      'gesturechange', 'gestureend'])
    window.addEventListener(type, block, quiet);
  // Two fingers would pinch the page and one would scroll it where the canvas does not cover.
  window.addEventListener('touchmove', block, quiet);
  // A trackpad's pinch comes as a wheel with the control key.
  window.addEventListener('wheel', (event) => { if (event.ctrlKey) event.preventDefault(); }, quiet);
})();
