// pictures.js: the game's four pictures, drawn in the page by their own generator
// (corvane-art.wasm) in a few workers at once, instead of fetched as megabytes of
// stored pixels. The page hands the program each picture as the bytes of the stored
// bitmap that the desktop programs embed, the same byte for byte.
"use strict";

(() => {
  const page = corvanePage;
  // The program's resource ids of the sprites, the sea, the explosion and the title;
  // the generator knows them by their place in this list.
  const FIRST_ID = 130;
  // The title's cost lies mostly in a few rows (the bow and the ribbon): thin bands spread
  // it over the workers.
  const TITLE = 3, TITLE_ROWS = 708, TITLE_BANDS = 48;
  const HEADER = 40;
  const pictures = new Map();
  // SHA-256 of each picture handed to the program, for the tests to compare with the
  // committed ones (where the page is a secure context, which its tests' is).
  const digests = {};

  // The longest first, so that the workers end together: the sea, the title's bands,
  // then the sprites and the explosion, which is drawn from them in the same worker.
  function jobs() {
    const list = [[{ which: 1 }]];
    for (let band = 0; band < TITLE_BANDS; band++) {
      const first = Math.round((band * TITLE_ROWS) / TITLE_BANDS);
      const rows = Math.round(((band + 1) * TITLE_ROWS) / TITLE_BANDS) - first;
      list.push([{ which: TITLE, first, rows }]);
    }
    list.push([{ which: 0 }, { which: 2 }]);
    return list;
  }

  function little32(bytes, at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
  }

  // A drawn picture or band into its place in the stored bitmap, whose rows run from the
  // bottom up; true once the picture is whole.
  function place({ which, first, header, bytes }) {
    const width = little32(header, 4), height = little32(header, 8);
    let picture = pictures.get(which);
    if (!picture) {
      picture = { bytes: new Uint8Array(HEADER + width * height * 3), rows: 0 };
      picture.bytes.set(header);
      pictures.set(which, picture);
    }
    const rows = bytes.length / (width * 3);
    picture.bytes.set(bytes, HEADER + (height - first - rows) * width * 3);
    picture.rows += rows;
    return picture.rows === height;
  }

  // Draws the four with moduleBytes (corvane-art.wasm); onRows(share) tells how much is
  // drawn. Resolves once all four are whole.
  function drawPictures(moduleBytes, onRows) {
    const queue = jobs();
    const total = queue.length + 1;
    let finished = 0;
    let whole = 0;
    const workerCount = Math.max(2, Math.min(4, (navigator.hardwareConcurrency || 4) - 1));
    return new Promise((resolve, reject) => {
      for (let i = 0; i < Math.min(workerCount, queue.length); i++) {
        const worker = new Worker("art-worker.js");
        worker.onerror = (e) => reject(new Error(`a picture worker failed: ${e.message}`));
        worker.onmessage = (e) => {
          if (!e.data.done) {
            if (place(e.data)) whole++;
            onRows(++finished / total);
            if (whole === 4) resolve();
            return;
          }
          if (queue.length > 0) worker.postMessage({ steps: queue.shift() });
          else worker.terminate();
        };
        worker.postMessage({ module: moduleBytes });
        worker.postMessage({ steps: queue.shift() });
      }
    });
  }

  function pictureSize(id) {
    const picture = pictures.get(id - FIRST_ID);
    return picture ? picture.bytes.length : 0;
  }

  // The program takes each picture once: the page keeps no copy of it.
  function takePicture(id, into) {
    const picture = pictures.get(id - FIRST_ID);
    if (!picture) return;
    into.set(picture.bytes);
    pictures.delete(id - FIRST_ID);
    if (globalThis.crypto && crypto.subtle) {
      crypto.subtle.digest("SHA-256", picture.bytes).then((digest) => {
        digests[id] = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join("");
      });
    }
  }

  page.add({ drawPictures, pictureSize, takePicture, pictureDigests: digests });
})();
