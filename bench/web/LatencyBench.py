#!/usr/bin/env python3
"""LatencyBench.py: the delay from a key-down to the first picture on the canvas in which
the fighter has moved, for the game's page in headless Chromium, beside the floor page's
(bench/web/floor opened as index.html?latency: the same 40 ms frame timer, a block drawn
and then moved on the same keys, as the game's tick does).

usage: LatencyBench.py PAGE_DIR LATENCY_DRIVER [PRESSES] [ROUNDS] [SEED]

LATENCY_DRIVER is the desktop legs' corvane-latency, asked only for what the fighter
and the block look like (--looks). Both pages run at once, each in a Chromium of its
own, and take turns: ROUNDS rounds (default 3) of PRESSES / ROUNDS presses each (150 in
all by default), the floor first, at the same moments of the frame drawn from SEED.

A press waits for the page's next picture, then the moment, then sends an arrow's
key-down; the time runs from the key event's own time stamp to the end of the first
canvas call after which the canvas shows the fighter one or more steps to that side (a
script put in the page before its own wraps the context's putImageData and drawImage
and reads the pixels back). The key goes up, the fighter is found again, and the next
press goes the other way. Prints median, 95th percentile and maximum of each in
milliseconds and the page's less the floor's. A benchmark, not a test: it checks
nothing."""
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
sys.path.insert(0, HERE)
import cdp  # noqa: E402
from PageBench import PageServer, floor_page, percentile  # noqa: E402

STEP = 10

# Put in each page before its own scripts: finds the fighter on the page's canvas and
# times a press to the picture that shows it moved.
WATCH = r"""
(() => {
  const lat = window.__latency = { looks: [], fx: 0, fy: 0, look: 0, armed: null,
                                   delays: [], frames: 0, waiters: [], ctx: null };
  function grab(x, y, w, h) {
    const canvas = lat.ctx.canvas;
    const x0 = Math.max(0, x), y0 = Math.max(0, y);
    const x1 = Math.min(canvas.width, x + w), y1 = Math.min(canvas.height, y + h);
    if (x1 <= x0 || y1 <= y0) return null;
    return { data: lat.ctx.getImageData(x0, y0, x1 - x0, y1 - y0).data, x0, y0,
             width: x1 - x0, height: y1 - y0 };
  }
  function match(g, look, x, y, count) {
    count = Math.min(count || look.length, look.length);
    let hits = 0;
    for (let i = 0; i < count; ++i) {
      const px = x + look[i][0] - g.x0, py = y + look[i][1] - g.y0;
      if (px < 0 || py < 0 || px >= g.width || py >= g.height) continue;
      const o = (py * g.width + px) * 4;
      const rgb = (g.data[o] << 16) | (g.data[o + 1] << 8) | g.data[o + 2];
      if (rgb === look[i][2]) ++hits;
    }
    return hits / count;
  }
  lat.find = () => {
    if (!lat.ctx) return 0;
    const g = grab(0, 0, lat.ctx.canvas.width, lat.ctx.canvas.height);
    let best = 0;
    lat.looks.forEach((look, index) => {
      for (let y = 0; y + 100 <= g.height; ++y) {
        for (let x = 0; x + 100 <= g.width; ++x) {
          if (match(g, look, x, y, 3) < 0.6) continue;
          const m = match(g, look, x, y);
          if (m > best) { best = m; lat.fx = x; lat.fy = y; lat.look = index; }
        }
      }
    });
    return best;
  };
  lat.refind = () => {
    const g = grab(lat.fx - 60, lat.fy, 220, 100);
    if (!g) return 0;
    let best = 0, bestX = lat.fx;
    for (let x = lat.fx - 60; x <= lat.fx + 60; ++x) {
      const m = match(g, lat.looks[lat.look], x, lat.fy);
      if (m > best) { best = m; bestX = x; }
    }
    lat.fx = bestX;
    return best;
  };
  lat.nextFrame = () => new Promise((resolve) => lat.waiters.push(resolve));
  window.addEventListener("keydown", (e) => {
    if (lat.armed && lat.armed.t0 === null && e.code === lat.armed.code) lat.armed.t0 = e.timeStamp;
  }, true);
  function drawn(context) {
    if (!context.canvas.isConnected) return;  // a canvas of the page's own, off the screen
    lat.ctx = context;
    ++lat.frames;
    const a = lat.armed;
    if (a && a.t0 !== null) {
      const g = grab(lat.fx - 40, lat.fy, 180, 100);
      for (let k = 1; g && k <= 3; ++k) {
        if (match(g, lat.looks[lat.look], lat.fx + k * a.step, lat.fy) >= 0.6) {
          lat.delays.push(performance.now() - a.t0);
          lat.armed = null;
          break;
        }
      }
    }
    const waiting = lat.waiters;
    lat.waiters = [];
    waiting.forEach((resolve) => resolve());
  }
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ["putImageData", "drawImage"]) {
    const original = proto[name];
    proto[name] = function (...args) {
      const result = original.apply(this, args);
      drawn(this);
      return result;
    };
  }
})();
"""


class Turn:
    """One page in a Chromium of its own, with what it takes to press and look."""

    def __init__(self, name, folder, path, looks, game):
        self.name, self.game = name, game
        self.server = PageServer(folder)
        self.browser = cdp.Browser(1000, 800)
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        self.browser.navigate(self.server.url + path)
        self.browser.wait_for("window.__latency && __latency.frames > 0", 30)
        self.browser.evaluate(f"__latency.looks = {json.dumps(looks)}")
        self.delays_seen = 0
        self.unseen = 0

    def next_frame(self):
        self.browser.evaluate("Promise.race([__latency.nextFrame(), "
                              "new Promise((r) => setTimeout(r, 1000))])", await_promise=True)

    def recover(self):
        """The game: a lost battle's box answered and the battle tried again; or started."""
        if not self.game:
            return
        if self.browser.evaluate("document.querySelector('dialog[open]') !== null"):
            self.browser.press("Enter")
            time.sleep(0.3)
            self.browser.press("KeyT")
        else:
            self.browser.press("KeyB")

    def find(self):
        for attempt in range(20):
            self.next_frame()
            if self.browser.evaluate("__latency.find()") >= 0.9:
                return
            if attempt % 4 == 3:
                self.recover()
            time.sleep(0.25)
        raise RuntimeError(f"no fighter on the {self.name}'s canvas")

    def press(self, moment_ms, to_left):
        code = "ArrowLeft" if to_left else "ArrowRight"
        step = -STEP if to_left else STEP
        self.next_frame()
        time.sleep(moment_ms / 1000)
        self.browser.evaluate(f"__latency.armed = {{ code: '{code}', step: {step}, t0: null }}")
        self.browser.key(code, True)
        deadline = time.monotonic() + 1.0
        seen = False
        while time.monotonic() < deadline:
            if self.browser.evaluate("__latency.armed === null"):
                seen = True
                break
            time.sleep(0.005)
        self.browser.evaluate("__latency.armed = null")
        self.browser.key(code, False)
        for _ in range(3):
            self.next_frame()
        if not seen:
            self.unseen += 1
        if self.browser.evaluate("__latency.refind()") < 0.6:
            self.find()

    def delays(self):
        return self.browser.evaluate("__latency.delays")

    def close(self):
        self.browser.close()
        self.server.close()


def main():
    if len(sys.argv) < 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        sys.exit(2)
    page_dir, driver = sys.argv[1], sys.argv[2]
    presses = int(sys.argv[3]) if len(sys.argv) > 3 else 150
    rounds = max(1, int(sys.argv[4]) if len(sys.argv) > 4 else 3)
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else random.randrange(1 << 16)
    looks = json.loads(subprocess.run([driver, "--looks"], capture_output=True, text=True,
                                      check=True).stdout)
    generator = random.Random(seed)
    moments = [generator.uniform(0, 40) for _ in range(presses)]
    print(f"page leg, {presses} presses in {rounds} rounds, seed {seed}, "
          f"load {' '.join(open('/proc/loadavg').read().split()[:3])}", flush=True)
    floor_dir = floor_page(page_dir)
    turns = []
    try:
        turns.append(Turn("floor", floor_dir, "index.html?latency", looks["floor"], game=False))
        game = Turn("game", page_dir, "", looks["game"], game=True)
        turns.append(game)
        time.sleep(3.5)  # the title
        per_round = -(-presses // rounds)
        for number in range(rounds):
            for turn in turns:
                turn.find()
                for i in range(number * per_round, min(presses, (number + 1) * per_round)):
                    turn.press(moments[i], i % 2 == 0)
        results = {turn.name: (turn.delays(), turn.unseen) for turn in turns}
    finally:
        for turn in turns:
            turn.close()
        shutil.rmtree(floor_dir, ignore_errors=True)

    def figures(values):
        return (statistics.median(values), percentile(values, 95), max(values)) if values else (0, 0, 0)

    print(f"{'':10} {'presses':>8} {'unseen':>8} {'median':>8} {'p95':>8} {'max':>8}")
    for name in ("game", "floor"):
        values, unseen = results[name]
        print(f"{name:10} {len(values):8} {unseen:8} " + " ".join(f"{v:8.1f}" for v in figures(values)))
    difference = [g - f for g, f in zip(figures(results["game"][0]), figures(results["floor"][0]))]
    print(f"{'game-floor':10} {'':8} {'':8} " + " ".join(f"{v:8.1f}" for v in difference))


if __name__ == "__main__":
    main()
