#!/usr/bin/env python3
"""Audit.py: a page audit of the served page with Lighthouse 12.2.3, mobile and desktop.

usage: Audit.py PAGE_DIR [ROUNDS]    (3 rounds by default)

Lighthouse comes from npm (npm i -E lighthouse@12.2.3, into ~/.cache/corvane-lighthouse
once) and runs headless Chromium on the page as its own server sends it
(scripts/webserver.py). It prints the median score of each category for each form
factor (goal: performance at least 0.95; accessibility, best practices and SEO 1.00),
and every audit that fell short in any round. A benchmark, not a test."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import webserver  # noqa: E402

VERSION = "12.2.3"
TOOLS = os.path.join(os.path.expanduser("~"), ".cache", "corvane-lighthouse")


def lighthouse():
    binary = os.path.join(TOOLS, "node_modules", ".bin", "lighthouse")
    if not os.path.exists(binary):
        os.makedirs(TOOLS, exist_ok=True)
        subprocess.run(["npm", "i", "-E", f"lighthouse@{VERSION}", "--no-audit", "--no-fund",
                        "--prefix", TOOLS], check=True)
    return binary


def chromium():
    for name in ("chromium-headless-shell", "chromium"):
        if shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no Chromium found (install chromium-headless-shell)")


def audit(binary, url, form_factor, out):
    command = [binary, url, "--output=json", f"--output-path={out}", "--quiet",
               "--chrome-flags=--headless --no-sandbox"]
    if form_factor == "desktop":
        command.append("--preset=desktop")
    else:
        command.append("--form-factor=mobile")
    subprocess.run(command, check=True, env={**os.environ, "CHROME_PATH": chromium()})
    with open(out, encoding="utf-8") as f:
        report = json.load(f)
    scores = {key: category["score"] for key, category in report["categories"].items()}
    short = sorted(f"{a['id']} ({a.get('displayValue', '')})".replace(" ()", "")
                   for a in report["audits"].values()
                   if a.get("score") is not None and a["score"] < 1
                   and a.get("scoreDisplayMode") in ("binary", "numeric", "metricSavings"))
    return scores, short


def main():
    page_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    binary = lighthouse()
    server = webserver.make_server(page_dir)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    work = tempfile.mkdtemp(prefix="corvane-audit-")
    try:
        for form_factor in ("mobile", "desktop"):
            runs, short = [], set()
            for number in range(rounds):
                scores, fell_short = audit(binary, url, form_factor,
                                           os.path.join(work, f"{form_factor}-{number}.json"))
                runs.append(scores)
                short.update(fell_short)
            medians = {key: statistics.median(run[key] for run in runs) for key in runs[0]}
            print(f"{form_factor}: " + ", ".join(f"{key} {value:.2f}" for key, value in medians.items()))
            met = medians["performance"] >= 0.95 and all(
                medians[key] == 1 for key in ("accessibility", "best-practices", "seo"))
            print(f"  goal (performance >= 0.95, the others 1.00): {'met' if met else 'NOT met'}")
            for entry in sorted(short):
                print(f"  short of full marks in a round: {entry}")
    finally:
        server.shutdown()
        server.server_close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
