// pads.js: the game pads, read while one is plugged in and queued for the program as
// pad states, which it turns into keys (the mapping is the program's).
"use strict";

(() => {
  const page = corvanePage;

  // The browser tells of a pad's buttons and sticks only when asked: while a pad is
  // plugged in, each animation frame reads them, and a pad whose state changed is queued
  // for the program. Only pads in the standard layout are read: the browser knows which
  // buttons are where on those. Bits of the standard layout's buttons, by their index.
  const PAD_BUTTONS = [[0, 1 << 0], [1, 1 << 1], [2, 1 << 2], [3, 1 << 3], [8, 1 << 4],
                       [9, 1 << 5], [12, 1 << 6], [13, 1 << 7], [14, 1 << 8], [15, 1 << 9]];
  const padsSent = new Map();
  let padsReading = false;

  function padState(pad) {
    if (!pad || !pad.connected || pad.mapping !== "standard") return null;
    let buttons = 0;
    for (const [index, bit] of PAD_BUTTONS) {
      if (pad.buttons[index] && pad.buttons[index].pressed) buttons |= bit;
    }
    return { buttons, x: pad.axes[0] || 0, y: pad.axes[1] || 0 };
  }

  function readPads() {
    const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
    const seen = new Set();
    for (const pad of pads) {
      const state = padState(pad);
      if (!state) continue;
      seen.add(pad.index);
      const last = padsSent.get(pad.index);
      if (last && last.buttons === state.buttons && last.x === state.x && last.y === state.y) continue;
      padsSent.set(pad.index, state);
      page.push({ kind: page.KIND_PAD, value: pad.index, down: 1, buttons: state.buttons,
                  stickX: state.x, stickY: state.y });
    }
    // A pad pulled out lets go of what it held.
    for (const index of [...padsSent.keys()]) {
      if (seen.has(index)) continue;
      padsSent.delete(index);
      page.push({ kind: page.KIND_PAD, value: index, down: 0, buttons: 0, stickX: 0, stickY: 0 });
    }
    padsReading = padsSent.size > 0;
    if (padsReading) requestAnimationFrame(readPads);
  }

  function startReadingPads() {
    if (padsReading) return;
    padsReading = true;
    requestAnimationFrame(readPads);
  }
  window.addEventListener("gamepadconnected", startReadingPads);
  window.addEventListener("gamepaddisconnected", startReadingPads);
})();
