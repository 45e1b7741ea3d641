// text.js: the program's text lines rasterised in the page's face, as coverage.
"use strict";

(() => {
  const page = corvanePage;
  const textCanvas = document.createElement("canvas");
  const textContext = textCanvas.getContext("2d", { willReadFrequently: true });
  // The page's face has the Chinese glyphs; the program gives the height (its text face
  // resource). A test that reads the status lines asks at the height last drawn.
  const TEXT_FACE = "CorvaneText";
  let lastTextHeight = 0;

  function rasteriseText(text, pixelHeight = lastTextHeight) {
    lastTextHeight = pixelHeight;
    const font = `${pixelHeight}px ${TEXT_FACE}`;
    textContext.font = font;
    const metrics = textContext.measureText(text);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const width = Math.ceil(metrics.width) + 1;
    const height = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    if (width <= 1 || height <= 0) return { width: 0, height: 0, coverage: new Uint8Array(0) };
    textCanvas.width = width;
    textCanvas.height = height;
    textContext.font = font;
    textContext.fillStyle = "#fff";
    textContext.fillText(text, 0, ascent);
    const rgba = textContext.getImageData(0, 0, width, height).data;
    const coverage = new Uint8Array(width * height);
    for (let i = 0; i < coverage.length; i++) coverage[i] = rgba[i * 4 + 3];
    return { width, height, coverage };
  }

  page.add({ rasteriseText, TEXT_FACE });
})();
