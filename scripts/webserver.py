#!/usr/bin/env python3
"""webserver.py: serves the browser page's folder (scripts/web-page.py) as a host should.

usage: webserver.py [--bind ADDRESS] [--port PORT] FOLDER   (port 0: a free one)

A file is sent in its precompressed form (FILE.br, FILE.gz beside it) when the browser
accepts that encoding, brotli first. The files of a build's version folder (v-...) never
change under their names: browsers may keep them for a year without asking again. The
page, its service worker and everything else outside that folder must be asked for
again at every visit (no-cache), so that a new build is seen at once. The tests serve
the page through the same handler."""
import argparse
import functools
import http.server
import os
import re

VERSIONED = re.compile(r"^/v-[0-9a-f]+/")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header accepts (those not given q=0)."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = re.search(r"q=([0-9.]+)", params)
        if name and not (quality and float(quality.group(1)) == 0):
            names.add(name.strip().lower())
    return names


class PageHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".woff2": "font/woff2", ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        sent, encoding = path, None
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in wanted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if os.path.isfile(path + ".br") or os.path.isfile(path + ".gz"):
            self.send_header("Vary", "Accept-Encoding")
        if VERSIONED.match(self.path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, *args):
        if self.server.verbose:
            super().log_message(*args)


def make_server(folder, bind="127.0.0.1", port=0, verbose=False, handler_class=None):
    """A server of folder; handler_class, a PageHandler of another kind (a benchmark's)."""
    handler = functools.partial(handler_class or PageHandler, directory=folder)
    server = http.server.ThreadingHTTPServer((bind, port), handler)
    server.daemon_threads = True
    server.verbose = verbose
    return server


def main():
    parser = argparse.ArgumentParser(description="Serves the browser page's folder.")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8014)
    parser.add_argument("folder")
    options = parser.parse_args()
    server = make_server(options.folder, options.bind, options.port, verbose=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
