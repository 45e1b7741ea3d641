#!/usr/bin/env python3
"""PhoneApp.py: the page as a phone app, in headless Chromium.

usage: PhoneApp.py PAGE_DIR

- Served as a host should: each file precompressed by Accept-Encoding, the build's
  versioned files kept for good, the page and its service worker asked for each visit.
- While it loads over a slow network, its bar shows more and more arriving.
- Installable: Chromium finds no installability error once the service worker runs;
  a new build's files replace the old ones at the next visit.
- On a 412 x 915 phone, upright and sideways: no pinch, double tap, long press or
  swipe zooms, scrolls, selects or opens a menu; every touch control, menu and button
  of a box is at least 48 x 48 CSS pixels; every box fits the screen, buttons and all.
(EndToEnd.py compares the pictures the page draws with res/ in every engine, and with
--offline plays the scenario with the server gone.)"""
import contextlib
import glob
import gzip
import os
import shutil
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from EndToEnd import CANVAS, Run  # noqa: E402
from TouchPlay import Fingers, open_phone  # noqa: E402

SW_READY = "navigator.serviceWorker.ready.then(() => caches.keys())"
SIZES = "[...document.querySelectorAll(%r)].map(e => { const r = e.getBoundingClientRect(); return [e.textContent, r.x, r.y, r.width, r.height]; })"
# What the page let through of a long press's menu, a selection, a zoom or a scroll.
TOUCH_STATE = """(() => ({ scale: visualViewport.scale, x: scrollX + visualViewport.offsetLeft,
  y: scrollY + visualViewport.offsetTop, selected: String(getSelection()), menus: window.menusShown || 0 }))()"""
# Whether the page refuses a long press's menu at (x, y), and whether the page's root
# leaves the browser no pinch, double-tap zoom or panning by touch there (touch-action
# counts from every element up to the root). Headless Chromium zooms on no gesture of
# its own, so the synthesised gestures alone would not show a page that lets it.
GUARDED = """((x, y) => {
  const target = document.elementFromPoint(x, y);
  const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: x, clientY: y });
  target.dispatchEvent(menu);
  return { menuRefused: menu.defaultPrevented,
           touchAction: getComputedStyle(document.documentElement).touchAction };
})"""
# The text a selection of the whole page holds: none where nothing may be selected (a
# synthesised long press selects nothing in headless Chromium, whatever the page allows).
SELECTABLE = """(() => {
  const range = document.createRange();
  range.selectNodeContents(document.body);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  const text = String(getSelection()).trim();
  getSelection().removeAllRanges();
  return text;
})()"""
COUNT_MENUS = "window.addEventListener('contextmenu', e => { if (!e.defaultPrevented) window.menusShown = (window.menusShown || 0) + 1; })"


def wait_for_promise(browser, expression, timeout):
    """Polls a promise's value until it is truthy; returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = browser.evaluate(expression, await_promise=True)
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


# Every value the loading bar shows, from the page's start.
WATCH_BAR = """document.addEventListener('DOMContentLoaded', () => {
  window.barShown = [];
  const bar = document.getElementById('loading-progress');
  new MutationObserver(() => barShown.push(Number(bar.value))).observe(bar, { attributes: true });
});"""


def check_loading_bar(run, browser, server):
    script = browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_BAR)["identifier"]
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=150,
                 downloadThroughput=1.6e6 / 8, uploadThroughput=750e3 / 8)
    browser.navigate(server.url)
    browser.wait_for("window.corvanePage && corvanePage.firstPicture !== null", 60)
    shown = browser.evaluate("barShown")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
    rising = all(a <= b for a, b in zip(shown, shown[1:]))
    run.check("over a slow network the loading bar rises step by step to full",
              len(set(shown)) >= 5 and rising and 0 < shown[0] < 0.5 and shown[-1] == 1, shown)


def fetch(url, encoding):
    request = urllib.request.Request(url, headers={"Accept-Encoding": encoding} if encoding else {})
    with urllib.request.urlopen(request) as response:
        return response.read(), response.headers


def check_serving(run, server, page_dir):
    version = os.path.basename(glob.glob(os.path.join(page_dir, "v-*"))[0])
    cases = [  # path, Accept-Encoding, the encoding sent, cached for good
        ("", "gzip, deflate, br", "br", False),
        ("sw.js", "br;q=0, gzip", "gzip", False),
        (f"{version}/corvane.wasm", "gzip", "gzip", True),
        (f"{version}/corvane-art.wasm", "", None, True),
        (f"{version}/icon-192.png", "br, gzip", None, True),
    ]
    for path, accepts, sent, kept in cases:
        body, headers = fetch(server.url + path, accepts)
        local = os.path.join(page_dir, path or "index.html")
        with open(local + {"br": ".br", "gzip": ".gz", None: ""}[sent], "rb") as f:
            expected = f.read()
        cache = headers.get("Cache-Control")
        run.check(f"/{path} for {accepts or 'no encoding'}: sent {sent or 'as it is'}, "
                  f"{'kept for good' if kept else 'asked for each visit'}",
                  headers.get("Content-Encoding") == sent and body == expected
                  and (cache == "public, max-age=31536000, immutable" if kept else cache == "no-cache"),
                  (headers.get("Content-Encoding"), cache))
        if sent == "gzip":
            with open(local, "rb") as f:
                run.check(f"/{path}: its gzip form holds the file", gzip.decompress(body) == f.read())


def check_installable(run, browser):
    caches = browser.evaluate(SW_READY, await_promise=True)
    errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
    run.check("installable: no installability error", errors == [], errors)
    manifest = browser.call("Page.getAppManifest")
    run.check("the manifest is read without errors", manifest.get("errors") == [], manifest.get("errors"))
    return caches


def make_new_build(served, old, new, missing=None):
    """Turns the served copy of build old into build new, as a host that puts up another
    build does; with missing, its service worker also lists a file that is not there."""
    os.rename(os.path.join(served, old), os.path.join(served, new))
    for name in ("index.html", "sw.js"):
        path = os.path.join(served, name)
        for suffix in (".br", ".gz"):
            os.remove(path + suffix)
        with open(path, encoding="utf-8") as f:
            text = f.read().replace(old, new)
        if missing and name == "sw.js":
            text = text.replace(f'"{new}/page.js"', f'"{new}/page.js", "{new}/{missing}"')
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


# The state of every service worker found installing from the page's start: "redundant"
# once one has failed to keep its files.
WATCH_NEW_WORKER = """navigator.serviceWorker.getRegistration().then(r => r && r.addEventListener('updatefound', () => {
  const worker = r.installing;
  worker.addEventListener('statechange', () => { window.newWorkerState = worker.state; });
}));"""


@contextlib.contextmanager
def served_copy(page_dir):
    """A copy of the page served as a host would, and a browser to visit it: (the copy's
    folder, its build's folder name, the server, the browser). All three go at the end."""
    folder = tempfile.mkdtemp(prefix="corvane-builds-")
    served = os.path.join(folder, "page")
    shutil.copytree(page_dir, served)
    version = os.path.basename(glob.glob(os.path.join(served, "v-*"))[0])
    server = cdp.PageServer(served)
    browser = cdp.Browser(1000, 800)
    try:
        yield served, version, server, browser
    finally:
        browser.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


def first_visit(browser, server):
    """Opens the page and waits until its service worker is ready; what that gives."""
    browser.navigate(server.url)
    browser.wait_for(f"{CANVAS} !== null", 60)
    return browser.evaluate(SW_READY, await_promise=True)


def check_new_build(run, page_dir):
    """A copy of the page served, visited, then turned into another build's."""
    new = "v-0123456789ab"
    with served_copy(page_dir) as (served, old, server, browser):
        first = first_visit(browser, server)
        run.check("the first visit keeps its build's files", first == [f"corvane-{old}"], first)
        make_new_build(served, old, new)
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null && document.baseURI.includes({new!r})", 60)
        # The new service worker takes over once it has kept the new files.
        kept = wait_for_promise(
            browser, f"caches.keys().then(k => k.length === 1 && k[0] === 'corvane-{new}')", 60)
        run.check("the next visit shows the new build and keeps its files instead of the old", kept)


def check_update_cut_short(run, page_dir):
    """A new build seen once whose files the service worker could not keep (the network
    gone halfway, here a file it lists that is not there): without a network, the page
    opens as the build it kept, not as a new page whose files it never had."""
    new = "v-0123456789ab"
    with served_copy(page_dir) as (served, old, server, browser):
        first_visit(browser, server)
        make_new_build(served, old, new, missing="gone.png")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_NEW_WORKER)
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null && document.baseURI.includes({new!r})", 60)
        browser.wait_for("window.newWorkerState === 'redundant'", 60)
        server.close()
        browser.call("Network.clearBrowserCache")
        browser.navigate(server.url)
        try:
            browser.wait_for("window.corvanePage && corvanePage.firstPicture !== null", 30)
        except TimeoutError:
            pass
        page = browser.evaluate("[document.baseURI, document.body && document.body.innerText,"
                                " !!(window.corvanePage && corvanePage.firstPicture)]")
        run.check("a new build's update cut short: offline, the page opens as the build kept",
                  page[0].endswith(f"/{old}/") and page[2], page)


def check_missing_files(run, page_dir):
    """A host that lost one of the program's files: the page says it could not start,
    instead of a bar that stands still for ever."""
    for name in ("corvane.js", "corvane.wasm", "corvane-art.wasm"):
        with served_copy(page_dir) as (served, version, server, browser):
            for suffix in ("", ".br", ".gz"):
                os.remove(os.path.join(served, version, name + suffix))
            browser.navigate(server.url)
            try:
                said = browser.wait_for("document.getElementById('loading')"
                                        " && /could not start/.test(loading.textContent) && loading.textContent", 30)
                run.check(f"without {name} the page says it could not start", name in said, said)
            except TimeoutError:
                run.check(f"without {name} the page says it could not start", False,
                          browser.evaluate("document.body.innerText"))


def check_boxes(run, browser, name, width, height):
    boxes = [("About", ["AltLeft+KeyH", "KeyA"], "Enter"), ("Exit's question", ["AltLeft+KeyG", "KeyE"], "Escape")]
    for box, keys, close in boxes:
        for key in keys:
            code = key.split("+")[-1]
            browser.press(code, 1 if key.startswith("Alt") else 0)
        browser.wait_for("document.querySelector('dialog[open]') !== null", 10)
        dialog = browser.evaluate(SIZES % "dialog[open]")[0]
        buttons = browser.evaluate(SIZES % "dialog[open] button")
        fits = dialog[1] >= 0 and dialog[2] >= 0 and dialog[1] + dialog[3] <= width and dialog[2] + dialog[4] <= height
        inside = all(dialog[1] <= b[1] and b[1] + b[3] <= dialog[1] + dialog[3]
                     and dialog[2] <= b[2] and b[2] + b[4] <= dialog[2] + dialog[4] for b in buttons)
        run.check(f"{name}: the {box} box fits the screen with its buttons inside", fits and inside, (dialog, buttons))
        run.check(f"{name}: every button of the {box} box is at least 48 x 48",
                  all(b[3] >= 48 and b[4] >= 48 for b in buttons), buttons)
        text = browser.evaluate(SIZES % "dialog[open] p")[0]
        browser.call("Input.synthesizeTapGesture", gestureSourceType="touch", duration=1200,
                     x=text[1] + text[3] / 2, y=text[2] + text[4] / 2)
        state = browser.evaluate(TOUCH_STATE)
        selectable = browser.evaluate(SELECTABLE)
        run.check(f"{name}: a long press on the {box} box's text selects and opens nothing,"
                  " and no text of the page and the box can be selected",
                  state == {"scale": 1, "x": 0, "y": 0, "selected": "", "menus": 0}
                  and selectable == "", (state, selectable))
        browser.press(close)
        browser.wait_for("document.querySelector('dialog[open]') === null", 10)


def check_touch(run, browser, server, fingers, name, width, height):
    open_phone(browser, server, width, height)
    browser.evaluate(COUNT_MENUS)
    fingers.tap(fingers.centre("#playfield"))
    browser.wait_for("document.body.classList.contains('touch')", 5)
    controls = browser.evaluate(SIZES % ".touch-stick, .touch-button")
    run.check(f"{name}: every touch control is at least 48 x 48",
              len(controls) == 7 and all(c[3] >= 48 and c[4] >= 48 for c in controls), controls)
    fingers.tap(fingers.centre(".menu-title"))
    menus = browser.evaluate(SIZES % ".menu-title, .menu.open .menu-item")
    browser.press("Escape")
    run.check(f"{name}: every menu and menu item is at least 48 x 48",
              len(menus) > 2 and all(m[3] >= 48 and m[4] >= 48 for m in menus), menus)
    x, y = fingers.centre("#playfield")
    menu_x, menu_y = fingers.centre(".menu-title")
    fire_x, fire_y = fingers.centre(".touch-fire")
    stick_x, stick_y = fingers.centre(".touch-stick")
    gestures = [
        ("a pinch", "Input.synthesizePinchGesture", {"x": x, "y": y, "scaleFactor": 3.0}),
        ("a double tap", "Input.synthesizeTapGesture", {"x": x, "y": y, "tapCount": 2}),
        ("a long press on the menu bar", "Input.synthesizeTapGesture", {"x": menu_x, "y": menu_y, "duration": 1200}),
        ("a long press on the playfield", "Input.synthesizeTapGesture", {"x": x, "y": y, "duration": 1200}),
        ("a swipe", "Input.synthesizeScrollGesture", {"x": x, "y": y, "yDistance": -300, "xDistance": -200}),
        ("a long press on 开火", "Input.synthesizeTapGesture", {"x": fire_x, "y": fire_y, "duration": 1200}),
        ("a pinch on the stick", "Input.synthesizePinchGesture", {"x": stick_x, "y": stick_y, "scaleFactor": 3.0}),
    ]
    for gesture, method, params in gestures:
        browser.call(method, gestureSourceType="touch", **params)
        state = browser.evaluate(TOUCH_STATE)
        guarded = browser.evaluate(f"{GUARDED}({params['x']}, {params['y']})")
        run.check(f"{name}: {gesture} zooms, scrolls, selects and opens nothing",
                  state == {"scale": 1, "x": 0, "y": 0, "selected": "", "menus": 0}
                  and guarded == {"menuRefused": True, "touchAction": "none"}, (state, guarded))
    selectable = browser.evaluate(SELECTABLE)
    run.check(f"{name}: no text of the page can be selected", selectable == "", selectable)
    browser.wait_for("corvanePage.timing.some(t => t[0] === 1)", 30)
    check_boxes(run, browser, name, width, height)


def main():
    page_dir = sys.argv[1]
    server = cdp.PageServer(page_dir)
    browser = cdp.Browser(1000, 800)
    run = Run(browser)

    def checks():
        check_serving(run, server, page_dir)
        check_loading_bar(run, browser, server)
        browser.navigate(server.url)
        browser.wait_for(f"{CANVAS} !== null", 60)
        caches = check_installable(run, browser)
        run.check("the service worker keeps one build's files", len(caches) == 1, caches)
        fingers = Fingers(browser)
        check_touch(run, browser, server, fingers, "portrait", 412, 915)
        check_touch(run, browser, server, fingers, "landscape", 915, 412)
        check_new_build(run, page_dir)
        check_update_cut_short(run, page_dir)
        check_missing_files(run, page_dir)

    return run.play(server, checks)


if __name__ == "__main__":
    sys.exit(main())
