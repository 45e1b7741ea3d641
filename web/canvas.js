// canvas.js: the playfield's canvas, its scale to the screen, and the program's pictures
// put on it.
"use strict";

(() => {
  const page = corvanePage;
  let canvas = null, context = null, picture = null;
  // The picture at its own size, which a canvas holding enlarged blocks is drawn from.
  let source = null, sourceContext = null;
  // When the first picture reached the canvas (ms since the page's start).
  let firstPicture = null;

  function createCanvas(width, height) {
    const field = document.getElementById("playfield");
    field.textContent = "";
    canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    canvas.setAttribute("aria-label", "Corvane");
    field.append(canvas);
    context = canvas.getContext("2d", { alpha: false });
    picture = context.createImageData(width, height);
    source = document.createElement("canvas");
    source.width = width;
    source.height = height;
    sourceContext = source.getContext("2d", { alpha: false });
    layout();
    canvas.focus();
  }

  // The playfield's scale in device pixels for each of its pixels: the largest whole
  // number that fits, unless that leaves much of the screen unused; then all that fits.
  function playfieldScale(fieldWidth, fieldHeight, ratio) {
    const fit = Math.min(fieldWidth / picture.width, fieldHeight / picture.height) * ratio;
    const whole = Math.floor(fit + 1e-6);
    return whole >= 1 && whole >= 0.85 * fit ? whole : fit;
  }

  // A whole scale keeps the picture's own pixels: the browser enlarges the canvas without
  // smoothing. At any other scale the canvas holds the picture enlarged without smoothing
  // to the next whole number, and the browser brings that down smoothly to the size
  // shown, so every pixel of the picture shows as an even block with soft edges one
  // device pixel wide. Below its own size the picture shrinks smoothly. The playfield is
  // centred on whole device pixels.
  function layout() {
    if (!canvas) return;
    const field = document.getElementById("playfield");
    const ratio = window.devicePixelRatio || 1;
    const scale = playfieldScale(field.clientWidth, field.clientHeight, ratio);
    const block = scale > 1 && !Number.isInteger(scale) ? Math.ceil(scale) : 1;
    if (canvas.width !== picture.width * block) {
      canvas.width = picture.width * block;
      canvas.height = picture.height * block;
      context.imageSmoothingEnabled = false;
      if (block > 1) sourceContext.putImageData(picture, 0, 0);
      drawArea(0, 0, picture.width, picture.height);
    }
    canvas.style.imageRendering = Number.isInteger(scale) ? "pixelated" : "auto";
    const width = Math.round(picture.width * scale);
    const height = Math.round(picture.height * scale);
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    // The field itself may begin between two device pixels (below a menu bar of
    // fractional height), so the margins are counted from the screen's pixels.
    const origin = field.getBoundingClientRect();
    const x = origin.left * ratio, y = origin.top * ratio;
    const left = Math.ceil(x + Math.max(0, (field.clientWidth * ratio - width) / 2)) - x;
    const top = Math.ceil(y + Math.max(0, (field.clientHeight * ratio - height) / 2)) - y;
    canvas.style.marginLeft = `${left / ratio}px`;
    canvas.style.marginTop = `${top / ratio}px`;
  }
  window.addEventListener("resize", layout);
  // A change of the display's scale (another screen, the browser's zoom) fires no resize
  // where the page's size in CSS pixels stays the same.
  function followRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      layout();
      followRatio();
    }, { once: true });
  }
  followRatio();

  // An area of the picture onto the canvas, enlarged there when the canvas holds blocks.
  function drawArea(left, top, areaWidth, areaHeight) {
    const block = canvas.width / picture.width;
    if (block === 1) {
      context.putImageData(picture, 0, 0, left, top, areaWidth, areaHeight);
      return;
    }
    sourceContext.putImageData(picture, 0, 0, left, top, areaWidth, areaHeight);
    context.drawImage(source, left, top, areaWidth, areaHeight, left * block, top * block,
                      areaWidth * block, areaHeight * block);
  }

  // Only the changed rows are copied and the changed area put on the canvas.
  function showPicture(rgba, width, height, left, top, areaWidth, areaHeight) {
    if (!context || width !== picture.width || height !== picture.height) return;
    const rowBytes = width * 4;
    picture.data.set(rgba.subarray(top * rowBytes, (top + areaHeight) * rowBytes), top * rowBytes);
    drawArea(left, top, areaWidth, areaHeight);
    if (firstPicture === null) {
      firstPicture = performance.now();
      page.pictureShown();
    }
  }

  page.add({
    createCanvas, showPicture, layout,
    focusCanvas: () => canvas && canvas.focus(),
    get firstPicture() { return firstPicture; },
  });
})();
