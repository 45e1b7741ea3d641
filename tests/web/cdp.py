"""cdp.py: headless Chromium driven through the DevTools protocol over a pipe, and a
local HTTP server for the page: what the browser tests and benchmarks share.

Chromium from Debian is started with --remote-debugging-pipe: commands go to its file
descriptor 3 and answers come from 4, as JSON messages ended by a NUL byte, so no
WebSocket library and no browser download are needed."""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import webserver  # noqa: E402

BROWSERS = ("chromium-headless-shell", "chromium")


def find_browser():
    for name in BROWSERS:
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Chromium found (install chromium-headless-shell)")


class PageServer:
    """Serves a folder on 127.0.0.1 at a free port, in a thread of this process, as the
    page's own server does (scripts/webserver.py), or through another kind of its
    handler."""

    def __init__(self, folder, handler_class=None):
        self.server = webserver.make_server(folder, handler_class=handler_class)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        # Every connection taken, so that closing the server cuts the kept-alive ones
        # too: the browser would otherwise go on fetching through them.
        self.connections = []
        self.server.verify_request = lambda request, address: self.connections.append(request) or True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        """Stops the server and cuts its connections: from here on the browser finds no
        network at this address. Again, it does nothing."""
        if self.thread is None:
            return
        self.server.shutdown()
        self.server.server_close()
        for connection in self.connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass  # closed already
        self.thread = None


class Polling:
    """What every browser of the tests does the same way over its own evaluate."""

    def wait_for(self, expression, timeout=30.0, interval=0.05):
        """Polls expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout} s for {expression}")
            time.sleep(interval)


class Browser(Polling):
    """One headless Chromium with one page, attached through the pipe."""

    def __init__(self, width=1000, height=800):
        self.profile = tempfile.mkdtemp(prefix="corvane-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # The child sees the pipe ends as its descriptors 3 and 4.
        def child_fds():
            read_end, write_end = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)
        self.process = subprocess.Popen(
            [find_browser(), "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--force-color-profile=srgb", "--hide-scrollbars",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
             "--remote-debugging-pipe", "about:blank"],
            preexec_fn=child_fds, pass_fds=(3, 4),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        self.console = []
        self.exceptions = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target,
                                 flatten=True)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def _send(self, message):
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        self._send(message)
        while True:
            answer = self._receive()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self._event(answer)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.exceptions.append(details.get("exception", {}).get("description")
                                   or details.get("text"))

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    # Windows' virtual-key codes of the keys the tests press, for the key events.
    KEY_CODES = {"Enter": 13, "Escape": 27, "Space": 32, "ArrowLeft": 37, "ArrowUp": 38,
                 "ArrowRight": 39, "ArrowDown": 40}

    def key(self, code, down=True, modifiers=0):
        """A real key event: code as in KeyboardEvent.code ("KeyB", "ArrowUp", "Enter")."""
        if code.startswith("Key"):
            key, vk = code[3].lower(), ord(code[3])
        else:
            key, vk = code, self.KEY_CODES[code]
        params = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                  "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk,
                  "modifiers": modifiers}
        if down and code == "Enter":
            params["text"] = "\r"
        self.call("Input.dispatchKeyEvent", **params)

    def press(self, code, modifiers=0):
        self.key(code, True, modifiers)
        self.key(code, False, modifiers)

    def screenshot(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
