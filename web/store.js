// store.js: what the program keeps or asks for outside itself: the file picker's
// choice, the settings, the end of the game, and the timings the benchmark reads.
"use strict";

(() => {
  const page = corvanePage;
  const IDOK = 1, IDCANCEL = 2;

  // The browser's file picker: the chosen file's name is kept for the program, which
  // hears the answer from the queue. The file's content is never read.
  const chosenFiles = new Map();

  function showFilePicker(serial) {
    const input = document.createElement("input");
    input.type = "file";
    let answered = false;
    const answer = (name) => {
      if (answered) return;
      answered = true;
      chosenFiles.set(serial, name);
      page.push({ kind: page.KIND_ANSWER, down: serial, value: name ? IDOK : IDCANCEL });
    };
    input.addEventListener("change", () => answer(input.files.length > 0 ? input.files[0].name : ""));
    input.addEventListener("cancel", () => answer(""));
    page.closeMenu();
    input.click();
  }

  function peekChosenFile(serial) {
    return chosenFiles.has(serial) ? chosenFiles.get(serial) : null;
  }

  function takeChosenFile(serial) {
    const name = chosenFiles.get(serial) || "";
    chosenFiles.delete(serial);
    return name;
  }

  function getSetting(key) {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  }

  function setSetting(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch {
      // A page without storage keeps no settings, as the game needs none.
    }
  }

  function showEnded() {
    page.endEvents();
    page.closeMenu();
    document.getElementById("ended").hidden = false;
  }

  // For the benchmark: the timing of the last TIMING_CAPACITY timer messages (id, start
  // and end of each), in a ring taken once so that keeping them costs no more memory as
  // the game goes on.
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

  page.add({
    showFilePicker, peekChosenFile, takeChosenFile, getSetting, setSetting, showEnded,
    noteTimer, get timing() { return timing(); },
  });
})();
