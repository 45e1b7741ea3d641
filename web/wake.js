// wake.js: waking at a due time, neither early nor late, for the game's page and the
// benchmark's floor page alike.
"use strict";

var corvaneWake = (() => {
  const hop = new MessageChannel();
  const hopped = [];
  hop.port1.onmessage = () => hopped.shift()();
  function afterHop(callback) {
    hopped.push(callback);
    hop.port2.postMessage(0);
  }

  // Calls callback once performance.now() has reached due; returns what cancels it. The
  // program waits for the due time of its next timer, so the wake-up must come neither
  // early nor late. A timer's delay is taken in whole milliseconds up (a fraction would
  // be dropped and the program woken before anything is due). A timer set while a
  // timer's task runs (as each wait is) counts as nested, and the browser stretches a
  // short nested one to 4 ms: a short wait is set from a message hop instead, which is
  // not nested, and a last fraction of a millisecond is waited with hops alone.
  function wakeAt(due, callback) {
    let timer = null;
    let cancelled = false;
    const arm = () => {
      if (!cancelled) timer = setTimeout(check, Math.max(0, Math.ceil(due - performance.now())));
    };
    const check = () => {
      timer = null;
      if (cancelled) return;
      const left = due - performance.now();
      if (left <= 0) callback();
      else if (left < 0.5) afterHop(check);
      else if (left < 4) afterHop(arm);
      else arm();
    };
    check();
    return () => {
      cancelled = true;
      if (timer !== null) clearTimeout(timer);
    };
  }

  return { wakeAt };
})();
