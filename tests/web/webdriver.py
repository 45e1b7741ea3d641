"""webdriver.py: what the WebDriver-driven browsers share, and WebKitGTK driven through
WebKitWebDriver, with the calls of cdp.Browser: navigate, evaluate, wait_for, key,
press, screenshot, close.

WebKitGTK's MiniBrowser has no headless mode: it runs in an Xvfb of its own. The driver
speaks W3C WebDriver over HTTP on a local port; keys go through the WebDriver actions,
which the browser turns into real key events."""
import base64
import http.client
import json
import os
import shutil
import socket
import subprocess
import time

import cdp
import png

# WebDriver's codes for the keys the tests press that are not characters.
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Space": " ", "ArrowLeft": "\ue012",
        "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
        "Alt": "\ue00a", "Control": "\ue009", "Shift": "\ue008"}
MODIFIER_KEYS = ((1, "Alt"), (2, "Control"), (8, "Shift"))

# Errors thrown in the page, kept from the moment of navigation on.
ERRORS = "(() => window.__corvaneErrors || [])()"
CATCH_ERRORS = """window.__corvaneErrors = window.__corvaneErrors || [];
window.addEventListener('error', (e) => window.__corvaneErrors.push(String(e.message)));"""

MINIBROWSER = ("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
               "/usr/libexec/webkit2gtk-4.1/MiniBrowser")


class WebDriverCalls(cdp.Polling):
    """The calls every WebDriver browser makes the same way, over its own run_script,
    perform_actions and take_screenshot; each also opens, switches to and closes tabs
    (window_handle, new_tab, switch_to, close_window), which takes the keyboard from the
    page as a player's tab switch does."""

    @property
    def exceptions(self):
        return self.evaluate(ERRORS)

    def evaluate(self, expression, await_promise=False):
        del await_promise
        return self.run_script(f"return ({expression});")

    @staticmethod
    def _value(code):
        return code[3].lower() if code.startswith("Key") else KEYS[code]

    def key(self, code, down=True, modifiers=0):
        """A real key event: code as in KeyboardEvent.code ("KeyB", "ArrowUp", "Enter")."""
        held = [KEYS[name] for bit, name in MODIFIER_KEYS if modifiers & bit]
        if down:
            steps = [{"type": "keyDown", "value": k} for k in held + [self._value(code)]]
        else:
            steps = [{"type": "keyUp", "value": k} for k in [self._value(code)] + held]
        self.perform_actions(steps)

    def press(self, code, modifiers=0):
        held = [KEYS[name] for bit, name in MODIFIER_KEYS if modifiers & bit]
        value = self._value(code)
        self.perform_actions([{"type": "keyDown", "value": k} for k in held + [value]]
                             + [{"type": "keyUp", "value": k} for k in [value] + held])

    def screenshot(self, clip=None):
        data = self.take_screenshot()
        if not clip:
            return data
        width, _, rgb = png.read_png(data)
        x, y, w, h = (int(clip[k]) for k in ("x", "y", "width", "height"))
        rows = [rgb[((y + row) * width + x) * 3:((y + row) * width + x + w) * 3] for row in range(h)]
        return png.write_png(w, h, b"".join(rows))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_xvfb():
    """An Xvfb on a free display; returns (process, ":N"). It never resets: a server that
    resets when its last client leaves drops a client that connects meanwhile."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return process, ":" + number.decode().strip()


class WebKit(WebDriverCalls):
    def __init__(self, width=1000, height=800):
        binary = next((path for path in MINIBROWSER if os.path.exists(path)), None)
        if not binary or not shutil.which("WebKitWebDriver"):
            raise RuntimeError("no WebKitGTK MiniBrowser and WebKitWebDriver (install webkit2gtk-driver)")
        self.xvfb, display = start_xvfb()
        self.port = free_port()
        self.driver = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"],
                                       env={**os.environ, "DISPLAY": display},
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_for_driver(30)
        capabilities = {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": binary, "args": ["--automation"]}}}
        self.session = self._request("POST", "/session", {"capabilities": capabilities})["sessionId"]
        self._request("POST", f"/session/{self.session}/window/rect", {"width": width, "height": height})

    def _wait_for_driver(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                self._request("GET", "/status")
                return
            except OSError:
                if time.monotonic() > deadline or self.driver.poll() is not None:
                    raise RuntimeError("WebKitWebDriver did not start")
                time.sleep(0.1)

    def _request(self, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        try:
            payload = json.dumps(body) if body is not None else None
            connection.request(method, path, payload, {"Content-Type": "application/json"})
            answer = json.loads(connection.getresponse().read() or b"{}")
        finally:
            connection.close()
        value = answer.get("value")
        if isinstance(value, dict) and "error" in value:
            raise RuntimeError(f"{method} {path}: {value['error']}: {value.get('message')}")
        return value

    def run_script(self, script):
        return self._request("POST", f"/session/{self.session}/execute/sync", {"script": script, "args": []})

    def perform_actions(self, steps):
        self._request("POST", f"/session/{self.session}/actions",
                      {"actions": [{"type": "key", "id": "keyboard", "actions": steps}]})

    def take_screenshot(self):
        return base64.b64decode(self._request("GET", f"/session/{self.session}/screenshot"))

    def navigate(self, url):
        self._request("POST", f"/session/{self.session}/url", {"url": url})
        self.run_script(CATCH_ERRORS)

    def window_handle(self):
        return self._request("GET", f"/session/{self.session}/window")

    def new_tab(self):
        return self._request("POST", f"/session/{self.session}/window/new", {"type": "tab"})["handle"]

    def switch_to(self, handle):
        self._request("POST", f"/session/{self.session}/window", {"handle": handle})

    def close_window(self):
        self._request("DELETE", f"/session/{self.session}/window")

    def close(self):
        try:
            self._request("DELETE", f"/session/{self.session}")
        except (RuntimeError, OSError):
            pass
        for process in (self.driver, self.xvfb):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
