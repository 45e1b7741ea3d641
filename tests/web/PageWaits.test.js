// PageWaits.test.js: the page's wait for the program's next event or timer, run under
// node with web/page.js in a stand-in for the browser.
//
// The program asks to wait until its next timer is due: the wait must not end before
// that time (it would find nothing due and wait again), an event must end it at once,
// and a wait that an event ended must not end a later wait when its own time comes.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const vm = require("vm");

// Just enough of a browser for page.js to load: no DOM is touched by the waits.
function loadPage() {
  const listeners = {};
  const element = () => ({
    append() {},
    addEventListener() {},
    style: {},
    classList: { add() {}, remove() {}, toggle() {} },
  });
  const context = {
    console, setTimeout, clearTimeout, MessageChannel, performance, Promise,
    window: { addEventListener: (type, handler) => (listeners[type] = handler) },
    document: {
      createElement: () => ({ ...element(), getContext: () => ({}) }),
      getElementById: element,
      querySelector: () => null,
      addEventListener() {},
      body: element(),
      fonts: { load: () => Promise.resolve() },
    },
    matchMedia: () => ({ matches: false, addEventListener() {} }),
    location: { protocol: "http:" },
    fetch: () => new Promise(() => {}),
    WebAssembly: { compileStreaming: () => new Promise(() => {}) },
  };
  vm.createContext(context);
  const source = fs.readFileSync(path.join(__dirname, "..", "..", "web", "page.js"), "utf8");
  vm.runInContext(`${source}\nthis.corvanePage = corvanePage;`, context);
  const key = (code) =>
    listeners.keydown({ code, shiftKey: false, ctrlKey: false, altKey: false, preventDefault() {} });
  return { page: context.corvanePage, key };
}

// How long a wait for timeoutMs took, by the page's own clock.
async function timedWait(page, timeoutMs) {
  const start = performance.now();
  await page.waitForEvent(timeoutMs);
  return performance.now() - start;
}

async function main() {
  const { page, key } = loadPage();

  // Timeouts with and without a fraction, below the browser's 4 ms floor for nested
  // timers, below one millisecond, and a frame's period: none ends early.
  for (const timeout of [0, 0.3, 0.8, 2.5, 3.99, 7.2, 40]) {
    const took = await timedWait(page, timeout);
    assert.ok(took >= timeout, `a wait of ${timeout} ms ended after ${took} ms`);
  }

  // An event ends a long wait, and one already queued ends it before it starts.
  const waiting = page.waitForEvent(60000);
  key("KeyB");
  await waiting;
  assert.strictEqual(page.takeEvent().code, "KeyB");
  key("KeyJ");
  await page.waitForEvent(60000);
  assert.strictEqual(page.takeEvent().code, "KeyJ");
  assert.strictEqual(page.takeEvent(), undefined);

  // A wait that an event ended leaves nothing behind: its time passes during the next
  // wait, which still runs its own length. Cases cover each way a wait is set up: a
  // timer, a message hop then a timer, and message hops alone.
  for (const first of [30, 2, 0.3]) {
    const ended = page.waitForEvent(first);
    key("KeyK");
    await ended;
    page.takeEvent();
    const took = await timedWait(page, first + 40);
    assert.ok(took >= first + 40, `a wait of ${first + 40} ms after one of ${first} ms took ${took} ms`);
  }
  console.log("page waits: all cases passed");
  // The page's message port would keep node running.
  process.exit(0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
