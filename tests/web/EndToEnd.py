#!/usr/bin/env python3
"""EndToEnd.py: the page played in headless Chromium with real key events, through the
end-to-end scenario (tests/end-to-end/scenario.txt) that the desktop and Wine tests play.

usage: EndToEnd.py PAGE_DIR CORVANE_SIM [chromium|firefox|webkit] [--offline]

The browser engine is Chromium (headless, through its DevTools protocol) unless another
is named: Firefox ESR (through Marionette) or WebKitGTK's MiniBrowser (through its
WebDriver), each with real key events of its own.

Each step's keys go once; the step then waits for what it names, as the page shows it
(the canvas, the status lines, the dialogs), at most its seconds. The title reveal's last
picture is compared, pixel for pixel, with corvane-sim's frame of the same moment, and
the four pictures the page drew for the program with the committed ones in res/, byte
for byte.

With --offline (Chromium), the page is visited once, then its server stops and the
browser's own cache is emptied: the page opens again from what its service worker kept
alone and plays the scenario without a network."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import marionette  # noqa: E402
import png  # noqa: E402
import webdriver  # noqa: E402

ENGINES = {"chromium": cdp.Browser, "firefox": marionette.Firefox, "webkit": webdriver.WebKit}

CANVAS = "document.querySelector('#playfield canvas')"
# What the page fetched (the page itself first): each file's name and who served it.
FILES_FETCHED = """[...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
  .map(e => [e.name, e.deliveryType, e.workerStart > 0])"""
FROM_WORKER = f"{FILES_FETCHED}.every(([name, delivery, worker]) => worker)"

# A cheap fingerprint of the canvas, or of a strip of it: x, y, width, height.
HASH = """((x, y, w, h) => {
  const d = %s.getContext('2d').getImageData(x, y, w, h).data;
  let hash = 0;
  for (let i = 0; i < d.length; i += 4) hash = (hash * 31 + d[i] + d[i + 1] * 7 + d[i + 2] * 13) | 0;
  return hash;
})""" % CANVAS

# Whether the status line `text` is drawn at (x, y): every pixel its glyphs cover fully
# has the face colour of the layer's text (0xF4F4F0).
HUD_SHOWS = """((text, x, y) => {
  const glyphs = corvanePage.rasteriseText(text);
  if (glyphs.width === 0) return false;  // no status line drawn yet, at any height
  const d = %s.getContext('2d').getImageData(x, y, glyphs.width, glyphs.height).data;
  let full = 0;
  for (let i = 0; i < glyphs.coverage.length; i++) {
    if (glyphs.coverage[i] !== 255) continue;
    full++;
    if (d[i * 4] !== 0xF4 || d[i * 4 + 1] !== 0xF4 || d[i * 4 + 2] !== 0xF0) return false;
  }
  return full > 0;
})""" % CANVAS

# How many pixels of the status line's box disagree with `text` drawn at (x, y): a pixel
# the glyphs cover well must be light, and one they miss must not be (the text is light
# with a dark rim; sea and aircraft are darker than its face).
HUD_MISMATCHES = """((text, x, y) => {
  const glyphs = corvanePage.rasteriseText(text);
  if (glyphs.width === 0) return Infinity;
  const d = %s.getContext('2d').getImageData(x, y, glyphs.width, glyphs.height).data;
  let wrong = 0;
  for (let i = 0; i < glyphs.coverage.length; i++) {
    const light = d[i * 4] >= 0xC0 && d[i * 4 + 1] >= 0xC0 && d[i * 4 + 2] >= 0xC0;
    if ((glyphs.coverage[i] >= 192) !== light && (glyphs.coverage[i] === 0 || glyphs.coverage[i] >= 192)) wrong++;
  }
  return wrong;
})""" % CANVAS

OPEN_DIALOG_TEXT = "(() => { const d = document.querySelector('dialog[open]'); return d ? d.textContent : ''; })()"


class Run:
    def __init__(self, browser):
        self.browser = browser
        self.passed = 0
        self.failed = 0

    def check_page_threw_nothing(self):
        self.check("no error in the page", not self.browser.exceptions, self.browser.exceptions)

    def play(self, server, body):
        """What every page test ends with: body() plays it; then the page must have
        thrown nothing, and the browser and the server close whatever happened."""
        try:
            body()
            self.check_page_threw_nothing()
        finally:
            self.browser.close()
            server.close()
        return self.tally()

    def tally(self):
        """Prints the count of checks passed and failed; returns the exit status."""
        print(f"{self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 else 1

    def check(self, name, condition, detail=""):
        if condition:
            self.passed += 1
            print(f"ok: {name}")
        else:
            self.failed += 1
            print(f"FAILED: {name} {detail}")

    def canvas_hash(self, x=0, y=0, w=900, h=600):
        return self.browser.evaluate(f"{HASH}({x}, {y}, {w}, {h})")

    def hud(self, text, line):
        return self.browser.evaluate(f"{HUD_SHOWS}({text!r}, 10, {10 + 20 * line})")

    def hud_number(self, template, line, limit=200):
        """The number N whose status line template % N matches the picture best."""
        return self.browser.evaluate(
            f"(() => {{ let best = null, fewest = Infinity; for (let n = 0; n < {limit}; n++) {{"
            f" const wrong = {HUD_MISMATCHES}({template!r}.replace('%d', n), 10, {10 + 20 * line});"
            f" if (wrong < fewest) {{ fewest = wrong; best = n; }} }} return best; }})()")


def predicted_title(sim, work):
    """corvane-sim's picture of the window once the title has played."""
    script = os.path.join(work, "title.txt")
    with open(script, "w") as f:
        f.write("run 40\nframe title.png\n")
    subprocess.run([sim, script], cwd=work, check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(work, "title.png"), "rb") as f:
        return png.read_png(f.read())


RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res")
# The program's four pictures by resource id; the page keeps the SHA-256 of each it
# handed over.
PICTURES = {130: "sprites", 131: "background", 132: "explosion", 133: "intro"}
PICTURE_DIGESTS = ("Object.keys(corvanePage.pictureDigests).length === 4"
                   " && JSON.stringify(corvanePage.pictureDigests)")


def check_pictures(run, browser):
    digests = json.loads(browser.wait_for(PICTURE_DIGESTS, 30))
    for resource, name in PICTURES.items():
        with open(os.path.join(RES, f"{name}.dib"), "rb") as f:
            committed = hashlib.sha256(f.read()).hexdigest()
        run.check(f"the page drew res/{name}.dib, byte for byte", digests.get(str(resource)) == committed,
                  digests.get(str(resource)))


SCENARIO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "end-to-end",
                        "scenario.txt")

# The scenario's keys (xdotool's names) as KeyboardEvent codes.
CODES = {"Return": "Enter", "Escape": "Escape", "Left": "ArrowLeft", "Right": "ArrowRight",
         "Up": "ArrowUp", "Down": "ArrowDown", "space": "Space"}
MODIFIERS = {"alt": 1, "ctrl": 2, "shift": 8}


def read_scenario(path):
    """The steps: (name, keys, hold, seconds, waits for)."""
    steps = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = [field.strip() for field in line.split("|")]
            if len(fields) != 4 or not fields[2].isdigit():
                raise ValueError(f'{path}:{number}: not "name | keys | seconds | waits for"')
            keys = "" if fields[1] == "-" else fields[1]
            hold = keys.startswith("hold ")
            steps.append((fields[0], keys[5:].strip() if hold else keys, hold, int(fields[2]),
                          fields[3]))
    return steps


def chord(name):
    """A key of the scenario ("b", "alt+g", "Return") as a code and its modifiers."""
    *mods, key = name.split("+")
    code = CODES.get(key, "Key" + key.upper() if len(key) == 1 else key)
    modifiers = 0
    for mod in mods:
        modifiers |= MODIFIERS[mod]
    return code, modifiers


# Where the fighter is on the row at y: the share of its pixels (noted at the start of the
# battle as those that stayed while the sea moved under them) found at each column; the
# best column, or -1.
FIGHTER_COLUMN = """((pixels, y) => {
  const d = %s.getContext('2d').getImageData(0, y, 900, 100).data;
  let best = -1, bestShare = 0.9;
  for (let x = 0; x <= 800; x++) {
    let same = 0;
    for (const [px, py, r, g, b] of pixels) {
      const i = ((py * 900) + x + px) * 4;
      if (d[i] === r && d[i + 1] === g && d[i + 2] === b) same++;
    }
    if (same / pixels.length > bestShare) { bestShare = same / pixels.length; best = x; }
  }
  return best;
})""" % CANVAS

# The pixels of a box of the canvas: [x, y, r, g, b] for each.
BOX_PIXELS = """((x0, y0, w, h) => {
  const d = %s.getContext('2d').getImageData(x0, y0, w, h).data;
  const out = [];
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const i = (y * w + x) * 4;
    out.push([x, y, d[i], d[i + 1], d[i + 2]]);
  }
  return out;
})""" % CANVAS

# How many pixels of a box are the dark red of a shot's ball.
SHOT_PIXELS = """((x0, y0, w, h) => {
  const d = %s.getContext('2d').getImageData(x0, y0, w, h).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] >= 96 && d[i + 1] < 64 && d[i + 2] < 64) n++;
  return n;
})""" % CANVAS



def fighter_at_start(browser):
    """The fighter at its start place, (400, 500): the pixels of its box that stay while the
    sea moves under them, over two pictures in a row; None when none are seen in 15 s."""
    first = browser.evaluate(f"{BOX_PIXELS}(400, 500, 100, 100)")
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        time.sleep(0.05)
        box = browser.evaluate(f"{BOX_PIXELS}(400, 500, 100, 100)")
        fighter = [a for a, b in zip(first, box) if a == b]
        if 500 < len(fighter) < len(box):
            return fighter
        first = box
    return None


def main():
    offline = "--offline" in sys.argv
    arguments = [a for a in sys.argv[1:] if a != "--offline"]
    page_dir, sim = arguments[0], os.path.abspath(arguments[1])
    engine = arguments[2] if len(arguments) > 2 else "chromium"
    if engine not in ENGINES:
        print(f"EndToEnd.py: no browser engine '{engine}' (chromium, firefox or webkit)")
        return 2
    if offline and engine != "chromium":
        print("EndToEnd.py: --offline runs in Chromium only")
        return 2
    print(f"== {engine}{' without a network' if offline else ''}")
    steps = read_scenario(SCENARIO)
    work = tempfile.mkdtemp(prefix="corvane-web-e2e-")
    server = cdp.PageServer(page_dir)
    browser = ENGINES[engine](1000, 800)
    run = Run(browser)
    state = {"seen": set(), "stable": 0, "last": None, "fighter": None, "first": None}

    def title():
        current = run.canvas_hash()
        state["seen"].add(current)
        state["stable"] = state["stable"] + 1 if current == state["last"] else 0
        state["last"] = current
        return state["stable"] >= 10

    def fighter_at_start():
        # The fighter at its start place: its pixels are those of its start box that stay
        # while the sea moves under them (its skin may differ from one battle to the next).
        # Two pictures in a row: the last one and this one.
        box = browser.evaluate(f"{BOX_PIXELS}(400, 500, 100, 100)")
        last, state["first"] = state["first"], box
        if last is None:
            return False
        fighter = [a for a, b in zip(last, box) if a == b]
        if len(fighter) == len(box):
            return False
        state["fighter"] = fighter
        return len(fighter) > 500

    def started():
        # The status lines show one special attack used, and the fighter at its start place.
        return run.hud("必杀技: 2", 3) and fighter_at_start()

    def column():
        return browser.evaluate(f"{FIGHTER_COLUMN}({state['fighter']}, 500)")

    def steered():
        # Under an enemy's column, or hit there already.
        at = column()
        return 0 <= at <= 320 or defeat()

    def fired():
        at = column()
        return at >= 0 and browser.evaluate(f"{SHOT_PIXELS}({at + 20}, 0, 60, 500)") >= 20

    def special_before():
        state["kills"] = run.hud_number("摧毁敌机: %d 架", 1)
        state["specials"] = run.hud_number("必杀技: %d", 3, 10)

    def special():
        # One special attack fewer; the enemies on the playfield destroyed and counted.
        kills = run.hud_number("摧毁敌机: %d 架", 1)
        return run.hud(f"必杀技: {state['specials'] - 1}", 3) and kills is not None and \
            state["kills"] is not None and kills >= state["kills"]

    def paused():
        frozen = run.canvas_hash()
        time.sleep(0.3)
        state["frozen"] = frozen
        state["clock"] = run.hud_number("用时: %d 秒", 0)
        return run.canvas_hash() == frozen

    def counting():
        now = run.hud_number("用时: %d 秒", 0)
        return run.canvas_hash() != state["frozen"] and now is not None and \
            state["clock"] is not None and now > state["clock"]

    def dialog_text():
        return browser.evaluate(OPEN_DIALOG_TEXT)

    def defeat():
        text = dialog_text()
        return text.startswith("Corvane") and "So Sorry~" in text and "You Lose The Game!!!" in text

    def about():
        text = dialog_text()
        return "Corvane 1.0 版" in text and "确定" in text

    def asks():
        text = dialog_text()
        return "确定要退出当前游戏?" in text and "取消" in text

    def still():
        # Left let go while Exit's question was open: the fighter stands where it was.
        first = column()
        time.sleep(0.3)
        return first > 320 and column() == first

    def running_still():
        # Left let go while the About box was open: the battle runs, the fighter stands.
        frozen = run.canvas_hash()
        return still() and run.canvas_hash() != frozen

    def ended():
        return browser.evaluate("corvanePage.isEnded() && !document.getElementById('ended').hidden")

    plays = {"title": title, "start": started, "steer": steered, "fire": fired,
             "special": special, "pause": paused, "clock": counting, "defeat": defeat,
             "defeat-ok": lambda: dialog_text() == "",
             "retry": lambda: dialog_text() == "" and fighter_at_start() and
             run.hud(f"必杀技: {state['specials'] - 1}", 3), "about": about,
             "about-ok": lambda: dialog_text() == "", "exit": asks,
             "exit-cancel": lambda: dialog_text() == "" and not browser.evaluate("corvanePage.isEnded()"),
             "held-exit": asks,
             "held-cancel": lambda: dialog_text() == "" and not browser.evaluate("corvanePage.isEnded()"),
             "held-still": still, "held-about": about,
             "held-about-ok": lambda: dialog_text() == "", "held-run": running_still,
             "exit-ok": ended}

    def retry_before():
        state["first"] = None
        special_before()

    befores = {"special": special_before, "retry": retry_before}

    def play(name, keys, hold, seconds, waits_for):
        deadline = time.monotonic() + seconds
        if name in befores:
            befores[name]()
        held = []
        for key in keys.split():
            # "down:KEY" only presses KEY, "up:KEY" only lets it go.
            if key.startswith(("down:", "up:")):
                down = key.startswith("down:")
                code, modifiers = chord(key.split(":", 1)[1])
                browser.key(code, down, modifiers)
                continue
            code, modifiers = chord(key)
            if hold:
                browser.key(code, True, modifiers)
                held.append((code, modifiers))
            else:
                browser.press(code, modifiers)
        try:
            while not plays[name]():
                if time.monotonic() > deadline:
                    return False
                time.sleep(0.05)
            return True
        finally:
            for code, modifiers in held:
                browser.key(code, False, modifiers)

    def checks():
        if offline:
            # One visit with the network; then the server is gone.
            browser.navigate(server.url)
            browser.wait_for(f"{CANVAS} !== null", 30)
            browser.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
            server.close()
            # A phone may drop its HTTP cache at any time: what opens must be the worker's.
            browser.call("Network.clearBrowserCache")
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null", 30)
        if offline:
            run.check("the page opened without a network, every file from its service worker",
                      browser.evaluate(FROM_WORKER), browser.evaluate(FILES_FETCHED))
        run.check("the page is titled Corvane", browser.evaluate("document.title") == "Corvane")
        menu = browser.evaluate("[...document.querySelectorAll('.menu-title')].map(e => e.textContent)")
        run.check("the menu bar has the two menus", menu == ["游戏(G)", "帮助(H)"], menu)
        for name, keys, hold, seconds, waits_for in steps:
            if name not in plays:
                run.check(f"the scenario's step {name} is one this driver can play", False)
                break
            done = play(name, keys, hold, seconds, waits_for)
            run.check(f"step {name} ({keys or 'no keys'}): {waits_for}", done,
                      f"- ran out of its {seconds} s")
            if not done:
                break
            if name == "title":
                run.check("the title reveal is seen in steps", len(state["seen"]) >= 4,
                          f"{len(state['seen'])} pictures")
                rect = browser.evaluate(f"(() => {{ const r = {CANVAS}.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; }})()")
                run.check("the playfield is shown 1:1 at whole pixels",
                          rect[2:] == [900, 600] and all(v == int(v) for v in rect), rect)
                shot = png.read_png(browser.screenshot({"x": rect[0], "y": rect[1], "width": 900, "height": 600}))
                same = shot == predicted_title(sim, work)
                if not same:
                    with open(os.path.join(work, "screenshot.png"), "wb") as f:
                        f.write(browser.screenshot())
                run.check("the screenshot of the title is corvane-sim's frame, pixel for pixel",
                          same, f"(see {work})")
                check_pictures(run, browser)

    return run.play(server, checks)


if __name__ == "__main__":
    sys.exit(main())
