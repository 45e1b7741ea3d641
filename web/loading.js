// loading.js: the page's start. The program's module, the pictures' generator and the
// page's font are fetched at once, a progress bar showing how much has arrived; the
// pictures are drawn while the program's module compiles, and the program starts once
// all of it is ready, as the text it draws is stamped once in the page's font. After
// the first picture a service worker keeps the page's files for visits without a
// network.
"use strict";

(() => {
  const page = corvanePage;
  const progress = document.getElementById("loading-progress");
  // The bytes of the two modules, which the build writes on the bar; the pictures drawn
  // count for the rest of it.
  const expectedBytes = Number(progress && progress.dataset.bytes) || 0;
  let arrivedBytes = 0;
  let drawnShare = 0;
  let moduleReady = null;

  function showProgress() {
    if (!progress) return;
    const fetched = expectedBytes > 0 ? Math.min(1, arrivedBytes / expectedBytes) : 0;
    progress.value = 0.6 * fetched + 0.4 * drawnShare;
  }

  function say(text) {
    const loading = document.getElementById("loading");
    if (!loading) return;
    loading.lang = "en";
    loading.textContent = text;
  }

  // A response whose bytes are counted as they arrive (after the transfer's own
  // compression is undone, as the bar's total is).
  async function fetchCounted(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    if (!response.body || typeof ReadableStream === "undefined") return response;
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        arrivedBytes += value.length;
        showProgress();
        controller.enqueue(value);
      },
    });
    return new Response(counted, { headers: response.headers });
  }

  // A server that does not call the module application/wasm refuses it to the
  // streaming compile; the module is then compiled from its bytes.
  async function compileProgram() {
    const response = await fetchCounted("corvane.wasm");
    const copy = response.clone();
    try {
      return await WebAssembly.compileStreaming(response);
    } catch {
      return WebAssembly.compile(await copy.arrayBuffer());
    }
  }

  async function drawPictures() {
    const bytes = await (await fetchCounted("corvane-art.wasm")).arrayBuffer();
    await page.drawPictures(bytes, (share) => {
      drawnShare = share;
      showProgress();
    });
  }

  // Keeps the page's files for the next visits, once the game is under way; a page
  // without a service worker (or opened where none may run) plays all the same.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register(new URL("sw.js", location.href)).catch(() => {});
  }

  function start() {
    // A page opened from file:// cannot fetch its modules: say so instead of showing
    // the bar for ever.
    if (location.protocol === "file:") {
      say("This page must come from a web server, not a file: run bash scripts/play-web.sh " +
          "and open the address it prints, or serve this folder with any static web server.");
      return;
    }
    // Loading the face needs a size, any size.
    const font = document.fonts.load(`16px ${page.TEXT_FACE}`, "用时摧毁敌机").catch(() => {
      // Without the page's font the status lines use the browser's own.
    });
    const compiled = compileProgram();
    const drawn = drawPictures();
    const failed = (error) => {
      console.error("corvane failed to load:", error);
      say(`Corvane could not start: ${error.message || error}. Reload the page to try again.`);
    };
    window.Module = {
      onAbort: (what) => console.error("corvane aborted:", what),
      printErr: (text) => console.error(text),
      instantiateWasm: (imports, receive) => {
        Promise.all([compiled, font, drawn])
          .then(([module]) => WebAssembly.instantiate(module, imports))
          .then((instance) => {
            moduleReady = performance.now();
            receive(instance);
            page.afterFirstPicture(keepForOffline);
          })
          .catch(failed);
        return {};
      },
    };
    const script = document.createElement("script");
    script.src = "corvane.js";
    // Without the program's script nothing would ever call instantiateWasm.
    script.onerror = () => failed(new Error("corvane.js could not be fetched"));
    document.body.append(script);
  }

  page.add({ get compiled() { return moduleReady; } });
  start();
})();
