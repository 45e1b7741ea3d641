"""marionette.py: Firefox ESR driven through its own automation protocol, Marionette,
with the same calls as cdp.Browser: navigate, evaluate, wait_for, key, press,
screenshot, close.

Firefox is started headless with a profile of its own in which Marionette takes a free
port and writes it to the file MarionetteActivePort; commands are JSON arrays sent as
"length:json" over that TCP connection, as are the answers. Keys go through the
WebDriver actions, which Firefox turns into real key events."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from webdriver import CATCH_ERRORS, WebDriverCalls

# The profile: no first-run pages, updates or reports; one CSS pixel a device pixel.
PREFERENCES = {
    "marionette.port": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "layout.css.devPixelsPerPx": "1.0",
    "dom.gamepad.enabled": True,
}

class Firefox(WebDriverCalls):
    def __init__(self, width=1000, height=800):
        self.profile = tempfile.mkdtemp(prefix="corvane-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        browser = shutil.which("firefox-esr") or shutil.which("firefox")
        if not browser:
            raise RuntimeError("no Firefox found (install firefox-esr)")
        self.process = subprocess.Popen(
            [browser, "--marionette", "--headless", "--no-remote", "--profile", self.profile,
             f"--window-size={width},{height}", "about:blank"],
            env={**os.environ, "MOZ_HEADLESS": "1"},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._port(60)
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.buffer = b""
        self.next_id = 0
        self._receive()  # the greeting
        self.call("WebDriver:NewSession", capabilities={"pageLoadStrategy": "normal"})
        self.call("WebDriver:SetWindowRect", width=width, height=height)

    def _port(self, timeout):
        path = os.path.join(self.profile, "MarionetteActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("Firefox ended before Marionette started")
            try:
                with open(path) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            except FileNotFoundError:
                pass
            time.sleep(0.1)
        raise TimeoutError("Marionette did not announce its port")

    def _receive(self):
        while True:
            colon = self.buffer.find(b":")
            if colon > 0:
                length = int(self.buffer[:colon])
                end = colon + 1 + length
                if len(self.buffer) >= end:
                    message = json.loads(self.buffer[colon + 1:end])
                    self.buffer = self.buffer[end:]
                    return message
            chunk = self.socket.recv(1 << 20)
            if not chunk:
                raise RuntimeError("Firefox closed the connection")
            self.buffer += chunk

    def call(self, command, **params):
        self.next_id += 1
        body = json.dumps([0, self.next_id, command, params]).encode()
        self.socket.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, message_id, error, result = self._receive()
            if kind == 1 and message_id == self.next_id:
                if error:
                    raise RuntimeError(f"{command}: {error}")
                return result

    def run_script(self, script):
        return self.call("WebDriver:ExecuteScript", script=script, args=[]).get("value")

    def perform_actions(self, steps):
        self.call("WebDriver:PerformActions",
                  actions=[{"type": "key", "id": "keyboard", "actions": steps}])

    def take_screenshot(self):
        return base64.b64decode(self.call("WebDriver:TakeScreenshot", full=False, hash=False)["value"])

    def navigate(self, url):
        self.call("WebDriver:Navigate", url=url)
        self.run_script(CATCH_ERRORS)

    def window_handle(self):
        return self.call("WebDriver:GetWindowHandle")["value"]

    def new_tab(self):
        return self.call("WebDriver:NewWindow", type="tab", focus=True)["handle"]

    def switch_to(self, handle):
        self.call("WebDriver:SwitchToWindow", handle=handle, focus=True)

    def close_window(self):
        self.call("WebDriver:CloseWindow")

    def close(self):
        try:
            self.call("Marionette:Quit")
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.socket.close()
        shutil.rmtree(self.profile, ignore_errors=True)
