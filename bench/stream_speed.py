#!/usr/bin/env python3
"""Times kinbox-tool against CPython's C pickle on a large chart.

  stream_speed.py [--tool PATH] [--runs N] [--keep DIR]

Builds the fixture of make_chart_fixture.py (10,000 boxes, 5,000 lines,
2,000 memos), then times whole processes, alternating the two sides so that
the machine's load falls on both alike:

  read:  kinbox-tool check FILE      against  pickle.load(FILE)
  write: kinbox-tool resave FILE OUT against  pickle.load(FILE) + pickle.dump(OUT)

and prints the medians and the ratios (CPython's time over ours).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
STAND_INS = "import pickle, sys\n" + "".join(
    "class %s:\n    pass\n" % name for name in ("Kinbox", "Setsuzoku", "MemoText"))
LOAD = STAND_INS + "with open(sys.argv[1], 'rb') as f:\n    pickle.load(f)\n"
LOAD_DUMP = STAND_INS + (
    "with open(sys.argv[1], 'rb') as f:\n    chart = pickle.load(f)\n"
    "with open(sys.argv[2], 'wb') as f:\n    pickle.dump(chart, f, protocol=2)\n")


def run_timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def compare(name, ours, theirs, runs):
    mine, cpython = [], []
    for _ in range(runs):
        mine.append(run_timed(ours))
        cpython.append(run_timed(theirs))
    a, b = statistics.median(mine), statistics.median(cpython)
    print("%-6s kinbox-tool %7.1f ms   CPython pickle %7.1f ms   ratio %.2f"
          % (name, a * 1e3, b * 1e3, b / a))
    return b / a


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default=os.path.join(HERE, "..", "build", "tools", "kinbox-tool"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--keep", help="folder for the fixture and outputs (default: temporary)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as temporary:
        folder = args.keep or temporary
        os.makedirs(folder, exist_ok=True)
        fixture = os.path.join(folder, "chart-10000.sav")
        subprocess.run([PYTHON, os.path.join(HERE, "make_chart_fixture.py"), fixture], check=True)
        print("fixture %s: %d bytes" % (fixture, os.path.getsize(fixture)))
        check = subprocess.run([args.tool, "check", fixture], check=True, capture_output=True,
                               text=True)
        print("kinbox-tool check: " + check.stdout.strip())

        # One untimed round of each warms the file cache and the libraries.
        out_ours = os.path.join(folder, "resaved-ours.sav")
        out_cpython = os.path.join(folder, "resaved-cpython.sav")
        read_ours = [args.tool, "check", fixture]
        read_cpython = [PYTHON, "-c", LOAD, fixture]
        write_ours = [args.tool, "resave", fixture, out_ours]
        write_cpython = [PYTHON, "-c", LOAD_DUMP, fixture, out_cpython]
        for command in (read_ours, read_cpython, write_ours, write_cpython):
            run_timed(command)

        read = compare("read", read_ours, read_cpython, args.runs)
        write = compare("write", write_ours, write_cpython, args.runs)
        print("read ratio %.2f (target: at least 4), write ratio %.2f (target: at least 5)"
              % (read, write))
    return 0


if __name__ == "__main__":
    sys.exit(main())
