#!/usr/bin/env python3
"""check-sim-cases.py: runs scripts with expected dumps through a build of corvane-sim
(the native one, corvane-sim.exe under Wine, the WebAssembly one under node) and fails
unless every dump holds what its script expects.

usage: check-sim-cases.py RUNNER... -- SCRIPT...
  RUNNER... is the program's command line, for example: build/test/tools/sim/corvane-sim,
  or wine corvane-sim.exe, or node --no-experimental-fetch corvane-sim.js.

A script is an ordinary corvane-sim script (tests/sim/timer-cases): its comments say
what it shows, and each line "#= KEY VALUE" after its Nth dump line says that the Nth
dump's top-level KEY holds VALUE, written as JSON. Each script runs named on the command
line, in a folder of its own; it must end with status 0 and print one line per dump.
Prints a line per script and a summary.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile


def expectations(path):
    """The expected values of each dump, in order: a list of (line number, key, value)."""
    dumps = []
    with open(path, encoding="utf-8") as script:
        for number, line in enumerate(script, start=1):
            line = line.rstrip("\r\n")
            if line.split("#", 1)[0].split() == ["dump"]:
                dumps.append([])
            elif line.startswith("#= "):
                key, _, value = line[3:].partition(" ")
                if not dumps:
                    raise ValueError(f"{path}:{number}: an expectation before any dump")
                dumps[-1].append((number, key, json.loads(value)))
    return dumps


def check(runner, path, work):
    """What is wrong with the script's run, as lines of text; none when it is right."""
    expected = expectations(path)
    folder = tempfile.mkdtemp(dir=work)
    name = os.path.basename(path)
    shutil.copy(path, os.path.join(folder, name))
    run = subprocess.run(runner + [name], cwd=folder, capture_output=True, timeout=120)
    if run.returncode != 0:
        return [f"status {run.returncode}: {run.stderr.decode(errors='replace').strip()}"]
    dumps = run.stdout.decode("utf-8").splitlines()
    if len(dumps) != len(expected):
        return [f"{len(dumps)} dumps printed, {len(expected)} expected"]
    wrong = []
    for index, (dump, wanted) in enumerate(zip(dumps, expected), start=1):
        state = json.loads(dump)
        for number, key, value in wanted:
            got = state.get(key, f"<no key {key}>")
            if got != value:
                wrong.append(f"line {number}, dump {index}: {key} is "
                             f"{json.dumps(got, ensure_ascii=False)}, expected "
                             f"{json.dumps(value, ensure_ascii=False)}")
    return wrong


def main(argv):
    if "--" not in argv or argv.index("--") == 0 or argv.index("--") == len(argv) - 1:
        print("usage: check-sim-cases.py RUNNER... -- SCRIPT...", file=sys.stderr)
        return 2
    split = argv.index("--")
    runner, scripts = argv[:split], argv[split + 1:]
    # Each script runs in a folder of its own: a program named by a relative path is
    # found from here.
    runner = [os.path.abspath(word) if os.path.exists(word) else word for word in runner]
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for path in scripts:
            wrong = check(runner, os.path.abspath(path), work)
            name = os.path.basename(path)
            if wrong:
                failures += 1
                print(f"WRONG: {name}")
                for line in wrong:
                    print(f"  {line}")
            else:
                print(f"right: {name}")
    print(f"corvane-sim cases through {' '.join(runner)}: "
          f"{len(scripts) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
