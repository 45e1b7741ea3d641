// events.js: the queue between the page and the program. The page queues what the user
// does; the program's message loop takes the events from corvanePage, and the page never
// calls into the program, which may be suspended. The other page files add their parts
// to corvanePage.
"use strict";

var corvanePage = (() => {
  const KIND_KEY = 1, KIND_COMMAND = 2, KIND_ANSWER = 3, KIND_PAD = 4, KIND_LET_GO = 5;
  const events = [];
  let wake = null;
  let ended = false;
  // Until the program shows its first picture, what the user does is dropped: taps and
  // keys made while the page loads would otherwise all play at once when it starts. A
  // key pressed then stays dropped until it is released, so that no lone release (which
  // fires J and K) comes through.
  let shown = false;
  const droppedKeys = new Set();
  const whenShown = [];

  function push(event) {
    if (ended) return;
    if (event.kind === KIND_KEY) {
      if (!shown || droppedKeys.has(event.code)) {
        if (event.down) droppedKeys.add(event.code);
        else droppedKeys.delete(event.code);
        return;
      }
    } else if (!shown && event.kind !== KIND_ANSWER) {
      return;
    }
    events.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // Waits for the next event, or until performance.now() reaches dueAt (a negative
  // dueAt: no limit).
  function waitForEvent(dueAt) {
    if (events.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      let cancel = null;
      wake = () => {
        wake = null;
        if (cancel) cancel();
        resolve();
      };
      if (dueAt >= 0) {
        cancel = corvaneWake.wakeAt(dueAt, () => wake && wake());
      }
    });
  }

  // The game has ended: nothing more is queued, and the page says so.
  function showEnded() {
    ended = true;
    events.length = 0;
    page.closeMenu();
    document.getElementById("ended").hidden = false;
  }

  const page = {
    KIND_KEY, KIND_COMMAND, KIND_ANSWER, KIND_PAD, KIND_LET_GO,
    push, waitForEvent, showEnded,
    takeEvent: () => events.shift(),
    isEnded: () => ended,
    // The canvas calls it with the first picture; from then on input counts.
    pictureShown: () => {
      shown = true;
      for (const callback of whenShown.splice(0)) callback();
    },
    // Calls callback once the first picture is shown.
    afterFirstPicture: (callback) => (shown ? callback() : whenShown.push(callback)),
    // Adds another file's part, its getters kept as getters.
    add: (part) => Object.defineProperties(page, Object.getOwnPropertyDescriptors(part)),
  };
  return page;
})();
