// PageWaits.test.js: the page's wait for the program's next event or timer, and what
// it does with input before the first picture, run under node with the page's scripts
// (those web/index.html lists, in its order) in a stand-in for the browser.
//
// The program asks to wait until its next timer is due, passing that time: the wait must
// not end before it (it would find nothing due and wait again), an event must end it at once,
// and a wait that an event ended must not end a later wait when its own time comes.
// Keys and menu commands before the program's first picture are dropped, and so is the
// release of a key pressed then.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const WEB = path.join(__dirname, "..", "..", "web");

// The page's scripts in the order the page loads them.
function pageScripts() {
  const index = fs.readFileSync(path.join(WEB, "index.html"), "utf8");
  return [...index.matchAll(/<script src="([^"]+)"><\/script>/g)].map((match) => match[1]);
}

// Just enough of a browser for the page's scripts to load: no DOM is touched by the
// waits.
function loadPage() {
  const listeners = {};
  const element = () => ({
    append() {},
    addEventListener() {},
    style: {},
    dataset: {},
    classList: { add() {}, remove() {}, toggle() {} },
  });
  const matchMedia = () => ({ matches: false, addEventListener() {} });
  const context = {
    console, setTimeout, clearTimeout, MessageChannel, performance, Promise, URL,
    window: { addEventListener: (type, handler) => (listeners[type] = handler), matchMedia },
    document: {
      createElement: () => ({ ...element(), getContext: () => ({}) }),
      getElementById: element,
      querySelector: () => null,
      addEventListener() {},
      body: element(),
      fonts: { load: () => Promise.resolve() },
    },
    matchMedia,
    location: { protocol: "http:", href: "http://127.0.0.1/" },
    navigator: {},
    fetch: () => new Promise(() => {}),
    WebAssembly: { compileStreaming: () => new Promise(() => {}) },
  };
  vm.createContext(context);
  for (const name of pageScripts()) {
    vm.runInContext(fs.readFileSync(path.join(WEB, name), "utf8"), context, { filename: name });
  }
  vm.runInContext("this.corvanePage = corvanePage;", context);
  const event = (code) => ({ code, shiftKey: false, ctrlKey: false, altKey: false, preventDefault() {} });
  const key = (code) => listeners.keydown(event(code));
  const release = (code) => listeners.keyup(event(code));
  return { page: context.corvanePage, key, release };
}

// How long a wait until timeoutMs from now took, by the page's own clock.
async function timedWait(page, timeoutMs) {
  const start = performance.now();
  await page.waitForEvent(start + timeoutMs);
  return performance.now() - start;
}

async function main() {
  const { page, key, release } = loadPage();

  // Before the first picture: keys are dropped, and a key held then stays dropped up to
  // its release, even when that comes after the picture (J and K act on release).
  key("KeyK");
  key("KeyB");
  release("KeyB");
  assert.strictEqual(page.takeEvent(), undefined, "a key before the first picture was queued");
  // So is a menu's command (a tap on the menu bar while the page loads).
  page.push({ kind: page.KIND_COMMAND, value: 32771 });
  assert.strictEqual(page.takeEvent(), undefined, "a command before the first picture was queued");
  page.pictureShown();
  release("KeyK");
  assert.strictEqual(page.takeEvent(), undefined, "the release of a dropped key was queued");
  key("KeyK");
  release("KeyK");
  assert.deepStrictEqual([page.takeEvent().down, page.takeEvent().down], [1, 0]);

  // Due times already passed, and ahead with and without a fraction, below the browser's
  // 4 ms floor for nested timers, below one millisecond, and a frame's period: none ends
  // early, and a passed one ends at once.
  for (const timeout of [-5, 0, 0.3, 0.8, 2.5, 3.99, 7.2, 40]) {
    const took = await timedWait(page, timeout);
    assert.ok(took >= timeout, `a wait of ${timeout} ms ended after ${took} ms`);
  }

  // An event ends a long wait, and one already queued ends it before it starts.
  const waiting = page.waitForEvent(performance.now() + 60000);
  key("KeyB");
  await waiting;
  assert.strictEqual(page.takeEvent().code, "KeyB");
  key("KeyJ");
  await page.waitForEvent(performance.now() + 60000);
  assert.strictEqual(page.takeEvent().code, "KeyJ");
  assert.strictEqual(page.takeEvent(), undefined);

  // A wait that an event ended leaves nothing behind: its time passes during the next
  // wait, which still runs its own length. Cases cover each way a wait is set up: a
  // timer, a message hop then a timer, and message hops alone.
  for (const first of [30, 2, 0.3]) {
    const ended = page.waitForEvent(performance.now() + first);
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
