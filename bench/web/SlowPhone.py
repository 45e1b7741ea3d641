#!/usr/bin/env python3
"""SlowPhone.py: the page's first picture on a slow phone, beside the floor page's.

usage: SlowPhone.py PAGE_DIR [ROUNDS]    (3 rounds by default)

Headless Chromium is given the network and CPU of a slow phone as a page audit models
it, through the DevTools protocol: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip,
the CPU slowed 4 times, the cache off. Each round loads the floor page
(bench/web/floor, its module as large as corvane.wasm) and then the game's page, each
in a fresh browser, through the page's own server (brotli, scripts/webserver.py), and
takes the time from the start of the navigation to the first picture on the canvas.
It prints the medians side by side (goal: the page's first picture within 2.5 s), the
bytes the page fetched before its first picture (goal: at most 250 kB) and the bytes
its server sent in all once the service worker has kept the files (goal: at most
400 kB). That is shown with the cache off and on: the service worker's own requests
go through the browser's cache either way, but with it off each of the title's
workers fetches its script again, which a browser with its cache does not.

A benchmark, not a test: it reports figures and checks nothing."""
import os
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402
import webserver  # noqa: E402
from PageBench import floor_page  # noqa: E402

NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
           "uploadThroughput": 750e3 / 8}
CPU_SLOWDOWN = 4
# Bytes before the first picture: the page and every file whose response ended before it.
BEFORE_FIRST = """(() => {
  const first = (window.corvanePage || window.floorPage).firstPicture;
  const navigation = performance.getEntriesByType('navigation')[0];
  return navigation.transferSize + performance.getEntriesByType('resource')
    .filter(e => e.responseEnd <= first).reduce((sum, e) => sum + e.transferSize, 0);
})()"""


class CountingHandler(webserver.PageHandler):
    sent = 0
    lock = threading.Lock()

    def copyfile(self, source, outputfile):
        data = source.read()
        with CountingHandler.lock:
            CountingHandler.sent += len(data)
        outputfile.write(data)


def visit(folder, game, cache_off=True):
    """One load on a slow phone: the first picture's time (ms) and the bytes figures."""
    server = cdp.PageServer(folder, CountingHandler)
    browser = cdp.Browser(412, 915)
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=cache_off)
        browser.call("Network.emulateNetworkConditions", **NETWORK)
        browser.call("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
        CountingHandler.sent = 0
        browser.navigate(server.url)
        name = "corvanePage" if game else "floorPage"
        first = browser.wait_for(f"window.{name} && {name}.firstPicture", 120, 0.02)
        before = browser.evaluate(BEFORE_FIRST)
        if game:
            browser.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
            time.sleep(2)
        return first, before, CountingHandler.sent
    finally:
        browser.close()
        server.close()


def main():
    page_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    floor_dir = floor_page(page_dir)
    floors, pages, befores, alls, cached = [], [], [], [], []
    for number in range(rounds):
        floor = visit(floor_dir, game=False)[0]
        first, before, sent = visit(page_dir, game=True)
        cached.append(visit(page_dir, game=True, cache_off=False)[2])
        floors.append(floor)
        pages.append(first)
        befores.append(before)
        alls.append(sent)
        print(f"round {number + 1}: first picture page {first:.0f} ms, floor {floor:.0f} ms; "
              f"{before} bytes before it, {sent} sent in all ({cached[-1]} with the cache on)")
    page, floor = statistics.median(pages), statistics.median(floors)
    print(f"first picture on a slow phone: page {page:.0f} ms, floor {floor:.0f} ms, "
          f"ratio {page / floor:.2f} (goal: page at most 2500 ms: {'met' if page <= 2500 else 'NOT met'})")
    print(f"bytes before the first picture: {statistics.median(befores):.0f} (goal 250 kB)")
    print(f"bytes sent in all: {statistics.median(cached):.0f} with the cache on, "
          f"{statistics.median(alls):.0f} with it off (goal 400 kB)")


if __name__ == "__main__":
    main()
