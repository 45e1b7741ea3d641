#!/usr/bin/env python3
"""TouchPlay.py: the page on a phone-sized screen, played with touch events only.

usage: TouchPlay.py PAGE_DIR

In Chromium's touch emulation, landscape (915 x 412) and portrait (412 x 915): the
on-screen controls appear, the page fits without scrolling and no control covers the
playfield. In landscape a battle is played by touch alone: 开始 starts it, the fire
button and the stick work at once (two fingers), 必杀技 clears the enemies, 暂停 freezes
the battle and 继续 lets it run, and the stick flies the fighter into an enemy."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from EndToEnd import CANVAS, HASH, HUD_SHOWS, OPEN_DIALOG_TEXT, Run  # noqa: E402

RECT = "(s => { const r = document.querySelector(s).getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })"
# Every key an on-screen control sends, as [code, down], recorded on its way to the queue.
RECORD_KEYS = """(() => {
  window.touchKeys = [];
  const send = corvanePage.controlKey;
  corvanePage.controlKey = (code, key, down) => { touchKeys.push([code, down]); return send(code, key, down); };
})()"""


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Fingers:
    def __init__(self, browser):
        self.browser = browser
        self.down = {}

    def centre(self, selector, dx=0.0, dy=0.0):
        """The centre of an element, moved by a share of its width and height."""
        x, y, w, h = self.browser.evaluate(f"{RECT}({selector!r})")
        return x + w / 2 + dx * w, y + h / 2 + dy * h

    def _send(self, kind, fingers):
        points = [{"x": x, "y": y, "id": finger} for finger, (x, y) in fingers.items()]
        self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    # Chromium takes every finger still down with a press or a move, and only the finger
    # that lifts with its end.
    def press(self, finger, point):
        self.down[finger] = point
        self._send("touchStart", self.down)

    def move(self, finger, point):
        self.down[finger] = point
        self._send("touchMove", self.down)

    def lift(self, finger):
        self._send("touchEnd", {finger: self.down.pop(finger)})

    def tap(self, point):
        self.press(99, point)
        self.lift(99)


def open_phone(browser, server, width, height):
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=True,
                 screenOrientation={"type": "landscapePrimary" if width > height else "portraitPrimary",
                                    "angle": 90 if width > height else 0})
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.navigate(server.url)
    browser.wait_for(f"{CANVAS} !== null && typeof corvanePage.controlKey === 'function'", 30)


def check_layout(run, browser, fingers, name):
    # A touch anywhere shows the controls where the device did not say it is touch-first.
    fingers.tap(fingers.centre("#playfield"))
    browser.wait_for("document.body.classList.contains('touch')", 5)
    page = browser.evaluate("[innerWidth, innerHeight, document.documentElement.scrollWidth,"
                            " document.documentElement.scrollHeight]")
    run.check(f"{name}: the page fits without scrolling", page[2] <= page[0] and page[3] <= page[1], page)
    canvas = browser.evaluate(f"{RECT}('#playfield canvas')")
    controls = browser.evaluate("[...document.querySelectorAll('.touch-stick, .touch-button')]"
                                ".map(e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })")
    inside = all(r[0] >= 0 and r[1] >= 0 and r[0] + r[2] <= page[0] and r[1] + r[3] <= page[1]
                 for r in controls)
    run.check(f"{name}: all seven controls are on the screen", len(controls) == 7 and inside, controls)
    run.check(f"{name}: no control covers the playfield",
              not any(overlaps(canvas, r) for r in controls), (canvas, controls))
    return canvas, controls


def canvas_hash(browser):
    return browser.evaluate(f"{HASH}(0, 0, 900, 600)")


def main():
    page_dir = sys.argv[1]
    server = cdp.PageServer(page_dir)
    browser = cdp.Browser(412, 915)
    run = Run(browser)

    def checks():
        fingers = Fingers(browser)
        open_phone(browser, server, 412, 915)
        canvas, controls = check_layout(run, browser, fingers, "portrait")
        run.check("portrait: the controls are below the playfield",
                  all(r[1] >= canvas[1] + canvas[3] for r in controls), (canvas, controls))

        open_phone(browser, server, 915, 412)
        canvas, controls = check_layout(run, browser, fingers, "landscape")
        stick = browser.evaluate(f"{RECT}('.touch-stick')")
        fire = browser.evaluate(f"{RECT}('.touch-fire')")
        run.check("landscape: the stick is left of the playfield and fire right of it",
                  stick[0] + stick[2] <= canvas[0] and fire[0] >= canvas[0] + canvas[2], (stick, canvas, fire))
        browser.evaluate(RECORD_KEYS)

        # The title plays once; then 开始 starts a battle.
        browser.wait_for("corvanePage.timing.some(t => t[0] === 1)", 20)
        fingers.tap(fingers.centre(".touch-start"))
        browser.wait_for(f"{HUD_SHOWS}('必杀技: 3', 10, 70)", 10)
        run.check("开始 starts a battle", True)

        # Two fingers: the stick held right while the fire button is pressed and lifted.
        browser.evaluate("touchKeys.length = 0")
        fingers.press(1, fingers.centre(".touch-stick", 0.4, 0))
        fingers.press(2, fingers.centre(".touch-fire"))
        fingers.lift(2)
        fingers.move(1, fingers.centre(".touch-stick", 0.35, -0.35))
        fingers.lift(1)
        keys = browser.evaluate("touchKeys")
        run.check("steering and firing at once: right held, J pressed and released, then a diagonal",
                  keys == [["ArrowRight", True], ["KeyJ", True], ["KeyJ", False], ["ArrowUp", True],
                           ["ArrowRight", False], ["ArrowUp", False]], keys)

        # 必杀技 destroys the four enemies and uses one special attack.
        fingers.tap(fingers.centre(".touch-special"))
        browser.wait_for(f"{HUD_SHOWS}('摧毁敌机: 4 架', 10, 30) && {HUD_SHOWS}('必杀技: 2', 10, 70)", 10)
        run.check("必杀技 clears the enemies", True)

        # 暂停 freezes the battle; 继续 lets it run again.
        fingers.tap(fingers.centre(".touch-pause"))
        frozen = browser.wait_for(
            f"(() => {{ const a = {HASH}(0, 0, 900, 600); return a === window.lastHash ? a : (window.lastHash = a, 0); }})()",
            5, 0.2)
        time.sleep(0.5)
        run.check("暂停 freezes the battle", canvas_hash(browser) == frozen)
        fingers.tap(fingers.centre(".touch-continue"))
        browser.wait_for(f"{HASH}(0, 0, 900, 600) !== {frozen}", 5)
        run.check("继续 lets it run again", True)

        # The stick alone flies the fighter left, then up into enemy 1's column until the
        # defeat box comes.
        fingers.press(1, fingers.centre(".touch-stick", -0.45, 0))
        time.sleep(0.4)
        fingers.move(1, fingers.centre(".touch-stick", 0, -0.45))
        text = browser.wait_for(OPEN_DIALOG_TEXT, 30, 0.1)
        fingers.lift(1)
        run.check("the stick flies the fighter into an enemy: the defeat box",
                  "You Lose The Game!!!" in text, text)

    return run.play(server, checks)


if __name__ == "__main__":
    sys.exit(main())
