// art-worker.js: draws the game's pictures, or bands of them, with corvane-art.wasm (the
// pictures' generator) off the page's thread. The page sends the module's bytes once,
// then lists of pictures to draw; each drawn picture or band goes back as the bytes of
// the game's stored bitmap.
"use strict";

let art = null;
const waiting = [];

function draw(steps) {
  for (const { which, first, rows } of steps) {
    const at = art.corvane_art_draw(which, first || 0, rows || 0);
    const bytes = new Uint8Array(art.memory.buffer, at, art.corvane_art_size()).slice();
    const header = new Uint8Array(art.memory.buffer, art.corvane_art_header(), 40).slice();
    postMessage({ which, first: first || 0, header, bytes }, [header.buffer, bytes.buffer]);
  }
  postMessage({ done: true });
}

onmessage = (e) => {
  if (e.data.module) {
    // The module asks for nothing but to hear that its memory grew.
    const imports = {
      env: { emscripten_notify_memory_growth: () => {} },
      wasi_snapshot_preview1: { proc_exit: (code) => { throw new Error(`corvane-art exited: ${code}`); } },
    };
    WebAssembly.instantiate(e.data.module, imports).then(({ instance }) => {
      art = instance.exports;
      if (art._initialize) art._initialize();
      for (const steps of waiting.splice(0)) draw(steps);
    });
  } else if (art) {
    draw(e.data.steps);
  } else {
    waiting.push(e.data.steps);
  }
};
