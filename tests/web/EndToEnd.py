#!/usr/bin/env python3
"""EndToEnd.py: the page played in headless Chromium with real key events.

usage: EndToEnd.py PAGE_DIR CORVANE_SIM

The title reveal is seen on the canvas and its last picture is compared, pixel for
pixel, with corvane-sim's frame of the same moment; B starts a battle and the sea moves,
P freezes it, K clears the enemies, the clock line counts, the defeat box is a dialog
that OK closes, Alt+G opens the Game menu, and Exit answered OK ends the game."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402

CANVAS = "document.querySelector('#playfield canvas')"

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


def main():
    page_dir, sim = sys.argv[1], os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="corvane-web-e2e-")
    server = cdp.PageServer(page_dir)
    browser = cdp.Browser(1000, 800)
    run = Run(browser)
    try:
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null", 30)
        run.check("the page is titled Corvane", browser.evaluate("document.title") == "Corvane")
        menu = browser.evaluate("[...document.querySelectorAll('.menu-title')].map(e => e.textContent)")
        run.check("the menu bar has the two menus", menu == ["游戏(G)", "帮助(H)"], menu)

        # The title reveal: several different pictures, then one that stays.
        seen, stable, last = set(), 0, None
        deadline = time.monotonic() + 20
        while stable < 10 and time.monotonic() < deadline:
            current = run.canvas_hash()
            seen.add(current)
            stable = stable + 1 if current == last else 0
            last = current
            time.sleep(0.05)
        run.check("the title reveal is seen in steps", len(seen) >= 4, f"{len(seen)} pictures")
        rect = browser.evaluate(f"(() => {{ const r = {CANVAS}.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; }})()")
        run.check("the playfield is shown 1:1 at whole pixels",
                  rect[2:] == [900, 600] and all(v == int(v) for v in rect), rect)
        shot = png.read_png(browser.screenshot({"x": rect[0], "y": rect[1], "width": 900, "height": 600}))
        expected = predicted_title(sim, work)
        same = shot == expected
        if not same:
            with open(os.path.join(work, "screenshot.png"), "wb") as f:
                f.write(browser.screenshot())
        run.check("the screenshot of the title is corvane-sim's frame, pixel for pixel", same,
                  f"(see {work})")

        # B starts a battle: the status lines appear and the sea moves. The strip at the
        # right edge holds only sea: no aircraft flies there at the start.
        browser.press("KeyB")
        time.sleep(0.3)
        run.check("B starts the battle: the status lines show", run.hud("必杀技: 3", 3))
        strip = (860, 0, 40, 600)
        before = run.canvas_hash(*strip)
        time.sleep(0.25)
        run.check("the sea moves", run.canvas_hash(*strip) != before)

        # K: every enemy near the playfield is destroyed and counted; one attack fewer.
        browser.press("KeyK")
        time.sleep(0.5)
        run.check("K clears the four enemies", run.hud("摧毁敌机: 4 架", 1))
        run.check("K uses one special attack", run.hud("必杀技: 2", 3))

        # P freezes the picture; C lets it run again.
        browser.press("KeyP")
        time.sleep(0.2)
        frozen = run.canvas_hash()
        time.sleep(0.6)
        run.check("P freezes the battle", run.canvas_hash() == frozen)
        browser.press("KeyC")
        time.sleep(0.2)
        run.check("C continues it", run.canvas_hash() != frozen)

        # The clock line counts the seconds. A second special attack first sends the
        # enemies back 500 pixels above the playfield, so that none reaches the fighter
        # meanwhile and stops the clock.
        browser.press("KeyK")
        time.sleep(0.1)
        first = run.hud_number("用时: %d 秒", 0)
        time.sleep(2.1)
        second = run.hud_number("用时: %d 秒", 0)
        run.check("the clock line counts", first is not None and second is not None
                  and second >= first + 2, (first, second))

        # Defeat: steer under enemy 1's column and fly up into it (or its shots).
        browser.key("ArrowLeft", True)
        time.sleep(0.4)
        browser.key("ArrowLeft", False)
        browser.key("ArrowUp", True)
        try:
            text = browser.wait_for(OPEN_DIALOG_TEXT, 30, 0.1)
        except TimeoutError:
            text = ""
        browser.key("ArrowUp", False)
        run.check("the defeat box is a dialog with caption and text",
                  text.startswith("Corvane") and "So Sorry~" in text and "You Lose The Game!!!" in text, text)
        browser.press("Enter")
        time.sleep(0.3)
        run.check("its OK closes it", browser.evaluate(OPEN_DIALOG_TEXT) == "")
        # Try again arms a new battle (Continue would lose again at once).
        browser.press("KeyT")
        time.sleep(0.3)

        # Alt+G opens the Game menu; E chooses Exit, which asks; Esc cancels.
        browser.press("KeyG", modifiers=1)
        time.sleep(0.2)
        run.check("Alt+G opens the Game menu",
                  browser.evaluate("document.querySelector('.menu.open') !== null"))
        browser.press("KeyE")
        question = browser.wait_for(OPEN_DIALOG_TEXT, 5)
        run.check("Exit asks first", "确定要退出当前游戏?" in question and "取消" in question, question)
        browser.press("Escape")
        time.sleep(0.3)
        run.check("Esc answers Cancel and the game goes on",
                  browser.evaluate(OPEN_DIALOG_TEXT) == "" and
                  not browser.evaluate("corvanePage.isEnded()"))
        # Paused from here on, so that no lost battle's box comes between the steps.
        browser.press("KeyP")
        time.sleep(0.1)

        # The About box, then Exit answered OK.
        browser.press("KeyH", modifiers=1)
        browser.press("KeyA")
        about = browser.wait_for(OPEN_DIALOG_TEXT, 5)
        run.check("the About box shows its texts", "Corvane 1.0 版" in about and "确定" in about, about)
        browser.press("Enter")
        time.sleep(0.3)
        browser.press("KeyG", modifiers=1)
        browser.press("KeyE")
        browser.wait_for(OPEN_DIALOG_TEXT, 5)
        browser.press("Enter")
        ended = browser.wait_for("corvanePage.isEnded() && !document.getElementById('ended').hidden", 5)
        run.check("Exit answered OK ends the game and says so", ended)
        run.check("no error in the page", not browser.exceptions, browser.exceptions)
    finally:
        browser.close()
        server.close()
    print(f"{run.passed} passed, {run.failed} failed")
    return 0 if run.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
