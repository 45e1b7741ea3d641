// floor.js: the least a page like Corvane's can do, for the benchmark to hold the game's
// page against. It fetches and compiles a module of the game's size (floor.wasm), then
// puts a 900 x 600 picture on a canvas every 40 ms, each frame due one period after the
// last was due, woken the way the game's page wakes (web/wake.js, copied beside it by the
// benchmark); nothing else runs.
"use strict";

var floorPage = (() => {
  const WIDTH = 900, HEIGHT = 600, PERIOD_MS = 40, FRAME = 2;
  // The same figures the game's page keeps: [id, start, end] of each frame, the time
  // the module was ready and the time of the first picture (ms since the page's start).
  const timing = [];
  const api = { timing, boxTimes: [], compiled: null, firstPicture: null };

  async function start() {
    const { instance } = await WebAssembly.instantiateStreaming(fetch("floor.wasm"), {});
    instance.exports.run(1);
    api.compiled = performance.now();
    const field = document.getElementById("playfield");
    const canvas = document.createElement("canvas");
    canvas.width = WIDTH;
    canvas.height = HEIGHT;
    field.append(canvas);
    const context = canvas.getContext("2d", { alpha: false });
    const picture = context.createImageData(WIDTH, HEIGHT);
    // A sea-blue picture with a band that moves, so that each frame is a new picture.
    const pixels = new Uint32Array(picture.data.buffer);
    pixels.fill(0xff804020);
    let band = 0;
    const started = performance.now();
    let due = started;
    const frame = () => {
      const now = performance.now();
      pixels.fill(0xff804020, band * WIDTH, (band + 4) * WIDTH);
      band = (band + 4) % HEIGHT;
      pixels.fill(0xffffffff, band * WIDTH, (band + 4) * WIDTH);
      context.putImageData(picture, 0, 0);
      if (api.firstPicture === null) api.firstPicture = performance.now();
      timing.push([FRAME, now, performance.now()]);
      if (timing.length > 20000) timing.splice(0, 10000);
      // Due one period after the last due time, missed periods skipped.
      due = started + (Math.floor((now - started) / PERIOD_MS) + 1) * PERIOD_MS;
      corvaneWake.wakeAt(due, frame);
    };
    frame();
  }

  start();
  return api;
})();
