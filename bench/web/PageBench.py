#!/usr/bin/env python3
"""PageBench.py: the browser page's performance figures, each beside the floor page's,
measured in headless Chromium.

usage: PageBench.py PAGE_DIR NATIVE_CORVANE_SIM [SECONDS] [ROUNDS]
       PageBench.py --growth PAGE_DIR [MINUTES]

The floor page (bench/web/floor, with a module of corvane.wasm's size written by
MakeFloorModule.py) fetches and compiles its module and then only puts a 900 x 600
picture on a canvas every 40 ms. Each round runs the floor page and then the game's
page in the same browser for SECONDS (default 60) of battle each; ROUNDS rounds
(default 3), and each figure is the median of the rounds':

- first picture: from the page's start to its first picture on the canvas, against the
  floor's time to fetch and compile its module (goal: at most 1.2 times it plus 40 ms);
- frame pacing: the intervals between frame-timer messages, as the median interval
  (goal: within 0.5 ms of 40 ms) and the 95th percentile of |interval - 40 ms| against
  the floor's (goal: at most 1.2 times); a lost battle's box is answered and the battle
  tried again, and the intervals around a box are left out;
- tick cost: the CPU time of one tick of the native corvane-sim, measured in the same
  round, against the page's in two ways: the median time of one frame-timer message
  (a wall time: on a busy machine it counts the time the page waited for a core), and
  the CPU time of the whole browser per frame less the floor's (goal: at most 1.5
  times);
- download size: every file of the page, raw and as its server sends it with brotli
  (bench/web/SlowPhone.py holds the page to its byte budget).

--growth plays battles for MINUTES (default 10), a lost one answered and started again,
and prints the JavaScript heap (after a collection) and the module's memory after the
first minute and at the end (goal: the same within 1 MB).

A benchmark, not a test: it reports figures and checks nothing."""
import glob
import gzip
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402
import webserver  # noqa: E402

TICK = 2  # the frame timer's id
PERIOD_MS = 40


class IsolatedHandler(webserver.PageHandler):
    """Serves the page cross-origin isolated, for which the browser's clock
    (performance.now()) counts in microseconds instead of tenths of a millisecond: a
    tick is a fraction of a millisecond."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


class PageServer(cdp.PageServer):
    def __init__(self, folder):
        super().__init__(folder, IsolatedHandler)


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def download_size(page_dir):
    """The page's files as its server sends them to a browser that takes brotli."""
    raw = packed = 0
    print("download size (as served with brotli):")
    for path in sorted(glob.glob(os.path.join(page_dir, "**", "*"), recursive=True)):
        # The notices lie beside the page for people to read; no browser fetches them.
        if os.path.isdir(path) or path.endswith((".br", ".gz", "THIRD-PARTY-NOTICES.txt")):
            continue
        name = os.path.relpath(path, page_dir)
        size = os.path.getsize(path)
        sent = os.path.getsize(path + ".br") if os.path.exists(path + ".br") else size
        raw += size
        packed += sent
        print(f"  {name:36} {size:9} bytes, {sent:9} sent")
    print(f"  {'all':36} {raw:9} bytes, {packed:9} sent ({packed / 1e3:.0f} kB)")


def program_module(page_dir):
    return glob.glob(os.path.join(page_dir, "v-*", "corvane.wasm"))[0]


def floor_page(page_dir):
    """The floor page in a folder of its own, its module as large as the game's."""
    folder = tempfile.mkdtemp(prefix="corvane-floor-")
    for name in ("index.html", "floor.js"):
        shutil.copy(os.path.join(HERE, "floor", name), folder)
    shutil.copy(os.path.join(HERE, "..", "..", "web", "wake.js"), folder)
    subprocess.run([sys.executable, os.path.join(HERE, "MakeFloorModule.py"),
                    program_module(page_dir), os.path.join(folder, "floor.wasm")],
                   check=True)
    # Sent compressed, as the page's own files are.
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        with open(os.path.join(folder, name + ".gz"), "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
    return folder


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
    shutil.rmtree(work, ignore_errors=True)
    return statistics.median(samples), ticks


def tree_cpu_seconds(root):
    """CPU time (user and system) of a process and all its descendants, from /proc."""
    parents, times = {}, {}
    tick = os.sysconf("SC_CLK_TCK")
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        times[int(entry)] = (int(fields[11]) + int(fields[12])) / tick
    total, pending = 0.0, [root]
    while pending:
        pid = pending.pop()
        total += times.get(pid, 0.0)
        pending.extend(child for child, parent in parents.items() if parent == pid)
    return total


def play(browser, seconds, on_minute=None):
    """Battles for seconds: B starts one, a lost one's box is answered and T tries again."""
    browser.press("KeyB")
    start = time.monotonic()
    end = start + seconds
    minute_done = False
    while time.monotonic() < end:
        if browser.evaluate("document.querySelector('dialog[open]') !== null"):
            browser.press("Enter")
            browser.press("KeyT")
        if on_minute and not minute_done and time.monotonic() - start >= 60:
            minute_done = True
            on_minute()
        time.sleep(0.1)


def page_figures(server_dir, seconds, game):
    """One page for seconds: its first picture, frame intervals and tick costs."""
    server = PageServer(server_dir)
    browser = cdp.Browser(1000, 800)
    name = "corvanePage" if game else "floorPage"
    try:
        browser.navigate(server.url)
        browser.wait_for(f"typeof {name} !== 'undefined' && {name}.firstPicture !== null", 30)
        if game:
            time.sleep(3.5)  # the title
        frames_before = browser.evaluate(f"{name}.timing.filter((t) => t[0] === {TICK}).length")
        cpu_before = tree_cpu_seconds(browser.process.pid)
        if game:
            play(browser, seconds)
        else:
            time.sleep(seconds)
        cpu = tree_cpu_seconds(browser.process.pid) - cpu_before
        frames = browser.evaluate(f"{name}.timing.filter((t) => t[0] === {TICK}).length") - frames_before
        figures = browser.evaluate(f"({{timing: {name}.timing, boxes: {name}.boxTimes, "
                                   f"first: {name}.firstPicture, compiled: {name}.compiled}})")
    finally:
        browser.close()
        server.close()
    ticks = [(start, finish) for ident, start, finish in figures["timing"] if ident == TICK]
    boxes = figures["boxes"]

    def near_box(a, b):
        return any(open_ < b and (close is None or close + 2 * PERIOD_MS > a) for open_, close in boxes)

    # The first seconds of the floor are left out as the game's title is.
    ticks = ticks[10:]
    intervals = [b[0] - a[0] for a, b in zip(ticks, ticks[1:]) if not near_box(a[0], b[0])]
    spread = [abs(i - PERIOD_MS) for i in intervals]
    return {"first": figures["first"], "compiled": figures["compiled"],
            "cpu": cpu * 1000 / max(frames, 1),
            "cost": statistics.median(finish - start for start, finish in ticks),
            "median": statistics.median(intervals), "p95": percentile(spread, 95),
            "max": max(spread), "intervals": len(intervals), "boxes": len(boxes)}


def ratio_line(label, page, floor, unit="ms"):
    return f"  {label:34} page {page:8.2f} {unit}   floor {floor:8.2f} {unit}   ratio {page / floor:5.2f}"


def side_by_side(page_dir, sim, seconds, rounds):
    download_size(page_dir)
    floor_dir = floor_page(page_dir)
    rows = []
    try:
        for number in range(rounds):
            native, native_ticks = native_tick_ms(sim)
            floor = page_figures(floor_dir, seconds, game=False)
            page = page_figures(page_dir, seconds, game=True)
            rows.append((native, floor, page))
            print(f"round {number + 1}: native tick {native:.3f} ms ({native_ticks} ticks), "
                  f"page tick {page['cost']:.3f} ms; browser CPU per frame page {page['cpu']:.3f} ms, "
                  f"floor {floor['cpu']:.3f} ms; first picture page {page['first']:.0f} ms, "
                  f"floor compiled {floor['compiled']:.0f} ms; p95 spread page {page['p95']:.2f} ms, "
                  f"floor {floor['p95']:.2f} ms; median interval page {page['median']:.2f} ms, "
                  f"floor {floor['median']:.2f} ms ({page['intervals']} and {floor['intervals']} "
                  f"intervals, {page['boxes']} boxes)", flush=True)
    finally:
        shutil.rmtree(floor_dir, ignore_errors=True)

    def median(pick):
        return statistics.median(pick(row) for row in rows)

    native = median(lambda r: r[0])
    page_cost = median(lambda r: r[2]["cost"])
    first = median(lambda r: r[2]["first"])
    compiled = median(lambda r: r[1]["compiled"])
    page_p95, floor_p95 = median(lambda r: r[2]["p95"]), median(lambda r: r[1]["p95"])
    page_median, floor_median = median(lambda r: r[2]["median"]), median(lambda r: r[1]["median"])
    print(f"medians of {rounds} rounds of {seconds:.0f} s each:")
    print(ratio_line("tick cost (native as floor)", page_cost, native) +
          f"   goal <= 1.5: {'met' if page_cost <= 1.5 * native else 'NOT met'}")
    page_cpu, floor_cpu = median(lambda r: r[2]["cpu"]), median(lambda r: r[1]["cpu"])
    print(ratio_line("browser CPU per frame", page_cpu, floor_cpu))
    print(ratio_line("tick CPU: page - floor, native", page_cpu - floor_cpu, native) +
          f"   goal <= 1.5: {'met' if page_cpu - floor_cpu <= 1.5 * native else 'NOT met'}")
    print(ratio_line("first picture (floor: compiled)", first, compiled) +
          f"   goal <= 1.2 x floor + 40 ms = {1.2 * compiled + 40:.0f} ms: "
          f"{'met' if first <= 1.2 * compiled + 40 else 'NOT met'}")
    print(ratio_line("first picture (floor: its picture)", first, median(lambda r: r[1]["first"])))
    print(ratio_line("p95 |interval - 40 ms|", page_p95, floor_p95) +
          f"   goal <= 1.2: {'met' if page_p95 <= 1.2 * floor_p95 else 'NOT met'}")
    print(ratio_line("median interval", page_median, floor_median) +
          f"   goal within 0.5 ms of 40: {'met' if abs(page_median - PERIOD_MS) <= 0.5 else 'NOT met'}")


def memory(browser):
    browser.call("HeapProfiler.collectGarbage")
    heap = browser.call("Runtime.getHeapUsage")["usedSize"]
    module = browser.evaluate("wasmMemory.buffer.byteLength")
    return heap, module


def growth(page_dir, minutes):
    server = PageServer(page_dir)
    browser = cdp.Browser(1000, 800)
    readings = []
    try:
        browser.navigate(server.url)
        browser.wait_for("typeof corvanePage !== 'undefined' && corvanePage.firstPicture !== null", 30)
        time.sleep(3.5)  # the title
        play(browser, minutes * 60, on_minute=lambda: readings.append(memory(browser)))
        readings.append(memory(browser))
    finally:
        browser.close()
        server.close()
    (heap1, module1), (heap2, module2) = readings
    print(f"memory over {minutes:.0f} minutes of battles:")
    for label, first, last in (("JavaScript heap", heap1, heap2), ("module memory", module1, module2)):
        print(f"  {label:16} after 1 minute {first / 1e6:8.3f} MB, at the end {last / 1e6:8.3f} MB, "
              f"grew {(last - first) / 1e6:+.3f} MB (goal within 1 MB: "
              f"{'met' if abs(last - first) <= 1e6 else 'NOT met'})")


def main():
    if sys.argv[1] == "--growth":
        growth(sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 10)
        return
    page_dir, sim = sys.argv[1], os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    side_by_side(page_dir, sim, seconds, rounds)


if __name__ == "__main__":
    main()
