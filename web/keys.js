// keys.js: the keyboard and the game pads, queued for the program as keys and pad
// states (the program turns a pad's state into keys: the mapping is the program's).
"use strict";

(() => {
  const page = corvanePage;
  const FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

  function modifiersOf(e) {
    return (e.shiftKey ? FSHIFT : 0) | (e.ctrlKey ? FCONTROL : 0) | (e.altKey ? FALT : 0);
  }

  // Keys the program uses, kept from the browser where it lets a page keep them (it
  // does not for Ctrl+N, Ctrl+T, Ctrl+W and a few more: those never reach the page).
  function isProgramKey(e) {
    return /^(Arrow|Key|Digit)|^(Space|Backspace|Delete|Insert|F6|Enter|NumpadEnter|Tab)$/.test(e.code);
  }

  function onKey(e, down) {
    if (page.isEnded() || page.dialogOpen()) return;
    if (page.menuOpen()) {
      if (down) page.menuKey(e);
      e.preventDefault();
      return;
    }
    if (e.code === "F5" || e.code === "F11" || e.code === "F12") return;
    // The place and the layout's character: a letter is the layout's where it is Latin.
    page.push({ kind: page.KIND_KEY, down: down ? 1 : 0, modifiers: modifiersOf(e), code: e.code,
                key: e.key });
    if (isProgramKey(e) || e.altKey) e.preventDefault();
  }

  // A key from an on-screen control (touch.js): code and key as a US keyboard gives
  // them. It goes where a real key would, but a menu that is open closes first.
  function controlKey(code, key, down) {
    if (page.isEnded() || page.dialogOpen()) return false;
    page.closeMenu();
    page.push({ kind: page.KIND_KEY, down: down ? 1 : 0, modifiers: 0, code, key });
    return true;
  }

  window.addEventListener("keydown", (e) => onKey(e, true));
  window.addEventListener("keyup", (e) => onKey(e, false));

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

  page.add({ controlKey });
})();
