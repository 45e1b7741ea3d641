#!/usr/bin/env python3
"""HeldKeys.py: a key held in the page goes up in the game when the page stops taking it.

usage: HeldKeys.py PAGE_DIR [chromium|firefox|webkit]

Left goes down with the battle paused; then the About box (Alt+H, Enter), the Exit
question or the Game menu opens and Left is let go there (the box or the menu closes
after), or the page loses the focus and Left is let go elsewhere. Firefox and WebKit
open another tab over the page and Left is let go in it; headless Chromium, whose pages
are never hidden, is told that the page is. In Chromium, which can emulate touch, the
on-screen stick is held left the same way while the About box is opened from the menu
with the mouse, and the finger lifts while the box is open. Once the battle runs again
the fighter must stand still: the game saw Left go up."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from EndToEnd import CANVAS, ENGINES, FIGHTER_COLUMN, HASH, OPEN_DIALOG_TEXT, Run, fighter_at_start  # noqa: E402

ALT = 1
MENU_OPEN = "document.querySelector('.menu.open') !== null"
CENTRE = "(s => { const r = document.querySelector(s).getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2, r.width]; })"


def main():
    page_dir = sys.argv[1]
    engine = sys.argv[2] if len(sys.argv) > 2 else "chromium"
    print(f"== {engine}")
    server = cdp.PageServer(page_dir)
    browser = ENGINES[engine](1000, 800)
    run = Run(browser)

    def dialog_text():
        return browser.evaluate(OPEN_DIALOG_TEXT)

    def about():
        browser.press("KeyH", ALT)
        browser.press("Enter")
        browser.wait_for(f"{OPEN_DIALOG_TEXT}.includes('Corvane 1.0 版')", 15)

    def exit_question():
        browser.press("KeyG", ALT)
        browser.press("KeyE")
        browser.wait_for(f"{OPEN_DIALOG_TEXT}.includes('确定要退出当前游戏?')", 15)

    def game_menu():
        browser.press("KeyG", ALT)
        browser.wait_for(MENU_OPEN, 15)

    def close_box(key):
        def close():
            browser.press(key)
            browser.wait_for(f"{OPEN_DIALOG_TEXT} === ''", 15)
        return close

    def close_menu():
        browser.press("Escape")
        browser.wait_for(f"!({MENU_OPEN})", 15)

    def lose_focus():
        # Another window takes the keyboard: Left is let go there, never in the page.
        browser.evaluate("window.dispatchEvent(new Event('blur'))")

    def hide():
        # The page hidden, as by a switch to another tab, which headless Chromium never
        # shows its pages: Left is let go elsewhere.
        browser.evaluate("(() => { Object.defineProperty(document, 'hidden', "
                         "{ get: () => true, configurable: true }); "
                         "document.dispatchEvent(new Event('visibilitychange')); "
                         "delete document.hidden; })()")

    page_tab = []

    def other_tab():
        # Another tab opens and takes the keyboard, for real: Left is let go in it.
        page_tab.append(browser.window_handle())
        browser.switch_to(browser.new_tab())
        browser.wait_for("document.hasFocus()", 15)

    def back_to_the_page():
        browser.close_window()
        browser.switch_to(page_tab.pop())
        browser.wait_for("!document.hidden && document.hasFocus()", 15)

    def click(selector):
        x, y, _ = browser.evaluate(f"{CENTRE}({selector!r})")
        for kind in ("mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def touch(kind, selector=".touch-stick", lean=0.0):
        points = []
        if kind != "touchEnd":
            x, y, width = browser.evaluate(f"{CENTRE}({selector!r})")
            points = [{"x": x + lean * width, "y": y, "id": 1}]
        browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def stick_left():
        touch("touchStart", lean=-0.45)
        browser.wait_for("document.querySelector('.touch-stick.held') !== null", 15)

    def about_from_the_menu():
        click(".menu:nth-child(2) .menu-title")
        browser.wait_for(MENU_OPEN, 15)
        click(".menu.open .menu-item")
        browser.wait_for(f"{OPEN_DIALOG_TEXT}.includes('Corvane 1.0 版')", 15)

    def lift():
        touch("touchEnd")

    # What holds Left, what takes it from the game, how Left is let go (None: not in the
    # page), and what gives the keyboard back.
    keyboard_left = (lambda: browser.key("ArrowLeft", True), lambda: browser.key("ArrowLeft", False))
    cases = [("the About box", keyboard_left, about, True, close_box("Enter")),
             ("the Exit question answered Cancel", keyboard_left, exit_question, True,
              close_box("Escape")),
             ("the Game menu closed with Esc", keyboard_left, game_menu, True, close_menu),
             ("the page losing the focus", keyboard_left, lose_focus, False, lambda: None)]
    if engine == "chromium":
        cases.append(("the page hidden", keyboard_left, hide, False, lambda: None))
        cases.append(("the touch stick and the About box from the menu", (stick_left, lift),
                      about_from_the_menu, True, close_box("Enter")))
    else:
        cases.append(("another tab", keyboard_left, other_tab, True, back_to_the_page))
    try:
        if engine == "chromium":
            browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null && corvanePage.timing.some(t => t[0] === 1)", 30)
        if engine == "chromium":
            # The first touch shows the on-screen controls.
            touch("touchStart", "#playfield")
            touch("touchEnd")
            browser.wait_for("document.body.classList.contains('touch')", 15)
        browser.press("KeyB")
        for name, (hold, let_go), take, let_go_here, give_back in cases:
            # A fresh battle each time, paused once the fighter is found at its place.
            browser.press("KeyT")
            fighter = fighter_at_start(browser)
            browser.press("KeyP")
            if fighter is None:
                run.check(f"{name}: the fighter at its start place", False)
                break
            column = f"{FIGHTER_COLUMN}({fighter}, 500)"
            hold()
            take()
            if let_go_here:
                let_go()
            give_back()
            frozen = browser.evaluate(f"{HASH}(0, 0, 900, 600)")
            browser.press("KeyC")
            browser.wait_for(f"{HASH}(0, 0, 900, 600) !== {frozen}", 15)
            first = browser.evaluate(column)
            time.sleep(0.3)
            second = browser.evaluate(column)
            run.check(f"{name}: Left let go meanwhile, the fighter stands still",
                      first > 320 and second == first and dialog_text() == "", (first, second))
            browser.press("KeyP")
        run.check_page_threw_nothing()
    finally:
        browser.close()
        server.close()
    return run.tally()


if __name__ == "__main__":
    sys.exit(main())
