// timing.js: the timings the benchmark reads, of the program's timer messages.
"use strict";

(() => {
  const page = corvanePage;

  // The timing of the last TIMING_CAPACITY timer messages (id, start and end of each),
  // in a ring taken once so that keeping them costs no more memory as the game goes on.
  const TIMING_CAPACITY = 8192;
  const timingRing = new Float64Array(TIMING_CAPACITY * 3);
  let timingCount = 0;

  function noteTimer(id, start, end) {
    const at = (timingCount % TIMING_CAPACITY) * 3;
    timingRing[at] = id;
    timingRing[at + 1] = start;
    timingRing[at + 2] = end;
    timingCount++;
  }

  // The kept timings, oldest first: [id, start, end] each.
  function timing() {
    const kept = [];
    for (let i = Math.max(0, timingCount - TIMING_CAPACITY); i < timingCount; i++) {
      const at = (i % TIMING_CAPACITY) * 3;
      kept.push([timingRing[at], timingRing[at + 1], timingRing[at + 2]]);
    }
    return kept;
  }

  page.add({ noteTimer, get timing() { return timing(); } });
})();
