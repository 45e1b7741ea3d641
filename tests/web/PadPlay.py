#!/usr/bin/env python3
"""PadPlay.py: the page played with a game pad, through a stand-in for the browser's
Gamepad API (navigator.getGamepads).

usage: PadPlay.py PAGE_DIR

The pad is plugged in after the page has started; Back starts a battle, B sets off the
special attack, Start pauses and Start again continues, the stick flies the fighter into
an enemy, and A answers the defeat box. A pad in another layout than the standard one
sends nothing. Two pads that both hold the stick left keep Left held until both let go."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from EndToEnd import CANVAS, FIGHTER_COLUMN, HASH, HUD_SHOWS, OPEN_DIALOG_TEXT, Run, fighter_at_start  # noqa: E402

# The stand-in: two pads, window.testPad (index 0) and window.secondPad (index 1);
# set(buttons, x, y) changes a pad's state, plug() and unplug() send the browser's
# connection events.
FAKE_PADS = """(() => {
  const make = (index) => ({ index, id: 'Test pad ' + index, connected: false, mapping: 'standard',
                             timestamp: 0, axes: [0, 0, 0, 0],
                             buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) });
  const pads = [make(0), make(1)];
  const plugged = new Set();
  navigator.getGamepads = () => [0, 1, 2, 3].map((i) => plugged.has(i) ? pads[i] : null);
  const announce = (type, pad) => { const e = new Event(type); e.gamepad = pad; window.dispatchEvent(e); };
  const control = (pad) => ({
    pad,
    set(buttons, x = 0, y = 0) {
      pad.buttons.forEach((b, i) => { b.pressed = buttons.includes(i); b.value = b.pressed ? 1 : 0; });
      pad.axes[0] = x; pad.axes[1] = y; pad.timestamp++;
    },
    plug() { plugged.add(pad.index); pad.connected = true; announce('gamepadconnected', pad); },
    unplug() { plugged.delete(pad.index); pad.connected = false; announce('gamepaddisconnected', pad); },
  });
  window.testPad = control(pads[0]);
  window.secondPad = control(pads[1]);
})()"""

A, B, X, Y, BACK, START = 0, 1, 2, 3, 8, 9
FRAME_HASH = f"{HASH}(0, 0, 900, 600)"


def main():
    server = cdp.PageServer(sys.argv[1])
    browser = cdp.Browser(1000, 800)
    run = Run(browser)

    def checks():
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FAKE_PADS)
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null && corvanePage.timing.some(t => t[0] === 1)", 30)

        def press(buttons, x=0.0, y=0.0, hold=0.15):
            browser.evaluate(f"testPad.set({buttons}, {x}, {y})")
            time.sleep(hold)

        # Plugged in after the start; a pad in another layout is not read.
        browser.evaluate("testPad.pad.mapping = ''; testPad.plug()")
        press([BACK])
        press([])
        time.sleep(0.3)
        run.check("a pad in another layout sends nothing", not browser.evaluate(f"{HUD_SHOWS}('必杀技: 3', 10, 70)"))
        browser.evaluate("testPad.unplug(); testPad.pad.mapping = 'standard'; testPad.plug()")

        press([BACK])
        press([])
        browser.wait_for(f"{HUD_SHOWS}('必杀技: 3', 10, 70)", 10)
        run.check("Back starts a battle", True)

        press([B])
        press([])
        browser.wait_for(f"{HUD_SHOWS}('摧毁敌机: 4 架', 10, 30) && {HUD_SHOWS}('必杀技: 2', 10, 70)", 10)
        run.check("B sets off the special attack", True)

        press([START])
        press([])
        frozen = browser.wait_for(
            f"(() => {{ const a = {FRAME_HASH}; return a === window.lastHash ? a : (window.lastHash = a, 0); }})()",
            5, 0.2)
        time.sleep(0.5)
        run.check("Start pauses the battle", browser.evaluate(FRAME_HASH) == frozen)
        press([START])
        press([])
        browser.wait_for(f"{FRAME_HASH} !== {frozen}", 5)
        run.check("Start again continues it", True)

        # The stick left, then up until the defeat box.
        press([], -1.0, 0.0, 0.4)
        browser.evaluate("testPad.set([], 0, -1)")
        text = browser.wait_for(OPEN_DIALOG_TEXT, 30, 0.1)
        run.check("the stick flies the fighter into an enemy", "You Lose The Game!!!" in text, text)
        press([], 0.0, 0.0)
        press([A])
        press([])
        browser.wait_for(f"!({OPEN_DIALOG_TEXT})", 5)
        run.check("A answers the defeat box", True)

        # Pulled out while the stick is held: nothing is left held, the page goes on.
        press([BACK])
        press([], 1.0, 0.0)
        browser.evaluate("testPad.unplug()")
        time.sleep(0.3)

        # Two pads hold the stick left with the battle paused, and the first lets go: the
        # fighter flies on once the battle runs, as the second still holds it, and stands
        # still once that one lets go too.
        browser.evaluate("testPad.plug(); secondPad.plug()")
        press([BACK])
        press([B])
        press([])
        fighter = fighter_at_start(browser)
        press([START])
        press([])
        if fighter is None:
            run.check("two pads: the fighter at its start place", False)
            return
        column = f"{FIGHTER_COLUMN}({fighter}, 500)"
        for pad in ("testPad", "secondPad"):
            browser.evaluate(f"{pad}.set([], -1, 0)")
        time.sleep(0.15)
        browser.evaluate("testPad.set([], 0, 0)")
        press([START])
        press([])
        try:
            browser.wait_for(f"(c => c >= 0 && c < 390)({column})", 5)
            flies = True
        except TimeoutError:
            flies = False
        run.check("two pads hold Left: one lets go, the fighter flies on", flies,
                  browser.evaluate(column))
        browser.evaluate("secondPad.set([], 0, 0)")
        time.sleep(0.15)
        first = browser.evaluate(column)
        time.sleep(0.3)
        second = browser.evaluate(column)
        run.check("both let go: the fighter stands still", second == first >= 0, (first, second))

    return run.play(server, checks)


if __name__ == "__main__":
    sys.exit(main())
