// floor.js: the least a page like Corvane's can do, for the benchmark to hold the game's
// page against. It fetches and compiles a module of the game's size (floor.wasm), then
// puts a 900 x 600 picture on a canvas every 40 ms, each frame due one period after the
// last was due, woken the way the game's page wakes (web/wake.js, copied beside it by the
// benchmark); nothing else runs. Opened as index.html?latency it is the floor of
// LatencyBench.py instead: each frame also draws a 100 x 100 block (the colours of
// bench/latency/Marker.h) and then moves it by the speed that the Left and Right arrows
// set (10 pixels a frame) and their release clears, the order of the game's tick.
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
    const latency = location.search.includes("latency");
    const block = { x: 400, y: 500, speed: 0, size: 100 };
    if (latency) {
      window.addEventListener("keydown", (e) => {
        if (e.code === "ArrowLeft") block.speed = -10;
        else if (e.code === "ArrowRight") block.speed = 10;
      });
      window.addEventListener("keyup", (e) => {
        if (e.code === "ArrowLeft" || e.code === "ArrowRight") block.speed = 0;
      });
    }
    const drawBlock = () => {
      for (let dy = 0; dy < block.size; ++dy) {
        const row = (block.y + dy) * WIDTH + block.x;
        for (let dx = 0; dx < block.size; ++dx) {
          // 0x00RRGGBB of the marker, as the canvas's bytes R, G, B, A.
          pixels[row + dx] = 0xff000000 | ((dy * 2 + 20) << 16) | ((dx * 2 + 20) << 8) | 0xc0;
        }
      }
    };
    const started = performance.now();
    let due = started;
    const frame = () => {
      const now = performance.now();
      if (latency) pixels.fill(0xff804020);
      else pixels.fill(0xff804020, band * WIDTH, (band + 4) * WIDTH);
      band = (band + 4) % HEIGHT;
      pixels.fill(0xffffffff, band * WIDTH, (band + 4) * WIDTH);
      if (latency) drawBlock();
      context.putImageData(picture, 0, 0);
      if (latency) block.x = Math.min(WIDTH - block.size, Math.max(0, block.x + block.speed));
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
