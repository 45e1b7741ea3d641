#!/usr/bin/env python3
"""PageBench.py: the browser page's performance figures, measured in headless Chromium.

usage: PageBench.py PAGE_DIR NATIVE_CORVANE_SIM [SECONDS]

- tick cost: the median time of one frame-timer message in the page, against the median
  time of one tick of the native corvane-sim on this machine in the same run (a ratio);
- frame pacing: the intervals between frame-timer messages over SECONDS (default 60) of
  battle, as the spread around the 40 ms period (goal: within 2 ms at the 95th percentile);
  a lost battle's box is answered and the battle tried again, and the intervals around a
  box are left out;
- download size: every file the page loads, raw and gzipped (goal: 1.5 MB gzipped).
A benchmark, not a test: it reports figures and checks nothing."""
import gzip
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import cdp  # noqa: E402

PAGE_FILES = ["index.html", "page.js", "page.css", "corvane.js", "corvane.wasm",
              "corvane-text.woff2", "icon-16.png", "icon-32.png"]
TICK = 2  # the frame timer's id
PERIOD_MS = 40


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def download_size(page_dir):
    raw = packed = 0
    print("download size:")
    for name in PAGE_FILES:
        with open(os.path.join(page_dir, name), "rb") as f:
            data = f.read()
        zipped = len(gzip.compress(data, 9))
        raw += len(data)
        packed += zipped
        print(f"  {name:20} {len(data):9} bytes, {zipped:9} gzipped")
    print(f"  {'all':20} {raw:9} bytes, {packed:9} gzipped "
          f"({packed / 1e6:.2f} MB; goal 1.5 MB: {'met' if packed <= 1.5e6 else 'NOT met'})")


def cpu_seconds(command, cwd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def native_tick_ms(sim, repetitions=5, battles=40):
    """CPU time of one native tick: a long scripted battle (tried again whenever it is
    lost) against the same script without the battle, divided by the ticks shown."""
    work = tempfile.mkdtemp(prefix="corvane-bench-")
    battle = os.path.join(work, "battle.txt")
    empty = os.path.join(work, "empty.txt")
    with open(empty, "w") as f:
        f.write("time 1\nrun 40\ndump\n")
    with open(battle, "w") as f:
        f.write("time 1\nrun 40\ndump\ncommand start\n" + "run 2000\ncommand retry\n" * battles + "dump\n")
    out = subprocess.run([sim, battle], capture_output=True, text=True, check=True).stdout
    ticks = int(out.splitlines()[-1].split('"presents":')[1].split(",")[0])
    samples = []
    for _ in range(repetitions):
        samples.append((cpu_seconds([sim, battle], work) - cpu_seconds([sim, empty], work)) * 1000 / ticks)
    return statistics.median(samples), ticks


def browser_figures(page_dir, seconds):
    server = cdp.PageServer(page_dir)
    browser = cdp.Browser(1000, 800)
    try:
        browser.navigate(server.url)
        browser.wait_for("document.querySelector('#playfield canvas') !== null", 30)
        time.sleep(3.5)  # the title
        browser.press("KeyB")
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if browser.evaluate("document.querySelector('dialog[open]') !== null"):
                browser.press("Enter")
                browser.press("KeyT")
            time.sleep(0.1)
        timing = browser.evaluate("corvanePage.timing")
        boxes = browser.evaluate("corvanePage.boxTimes")
    finally:
        browser.close()
        server.close()
    ticks = [(start, finish) for ident, start, finish in timing if ident == TICK]
    costs = [finish - start for start, finish in ticks]

    def near_box(a, b):
        return any(open_ < b and (close is None or close + 2 * PERIOD_MS > a) for open_, close in boxes)

    intervals = [b[0] - a[0] for a, b in zip(ticks, ticks[1:]) if not near_box(a[0], b[0])]
    return costs, intervals, len(boxes)


def main():
    page_dir, sim = sys.argv[1], os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    download_size(page_dir)
    native, native_ticks = native_tick_ms(sim)
    costs, intervals, boxes = browser_figures(page_dir, seconds)
    page = statistics.median(costs)
    print(f"tick cost: page {page:.3f} ms (median of {len(costs)}), native {native:.3f} ms "
          f"(CPU, median of 5 runs of {native_ticks} ticks): ratio {page / native:.2f}")
    spread = [abs(i - PERIOD_MS) for i in intervals]
    print(f"frame pacing over {seconds:.0f} s ({len(intervals)} intervals, {boxes} boxes left out): "
          f"median {statistics.median(intervals):.2f} ms, |interval - 40| p50 {percentile(spread, 50):.2f} ms, "
          f"p95 {percentile(spread, 95):.2f} ms, max {max(spread):.2f} ms "
          f"(goal p95 <= 2 ms: {'met' if percentile(spread, 95) <= 2 else 'NOT met'})")


if __name__ == "__main__":
    main()
