#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of autoplay and checks what it left.

    tools/kill9_test.py --app build/release/balloons [--kills 30] [--longest 2.0] [--seed 1]

Every run uses the same data folder, as one device would. After each kill, before the next
start, the store must pass SQLite's integrity check and must not have been set aside as
damaged; no stored value may have gone back (a key once flushed stays, and the counters in
MONOTONIC never decrease); every analytics line but a last one cut by this very kill must be
one whole JSON object, and a cut last line must be gone once the next run has written. A
last clean run then leaves every line whole. Exit status 0 when every kill was survived.
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# Stored values that only ever grow. Add a key here when the game starts keeping one (the
# play time of the ad phases, session counters).
MONOTONIC = {
    "Rate_Popup": "the rate prompt's progress (0 new, 1 first session seen, 2 answered)",
}


def store_values(data):
    """The store's rows after an integrity check, as a restart would see them."""
    path = os.path.join(data, "prefs.sqlite")
    if not os.path.exists(path):
        return {}, None
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict((k, v) for k, _, v in db.execute("SELECT key, kind, value FROM prefs"))
    except sqlite3.DatabaseError as e:
        return {}, str(e)
    finally:
        db.close()
    return rows, None if verdict == "ok" else verdict


def analytics_lines(data):
    """(whole lines, cut last line or None, lines that are not whole JSON)."""
    path = os.path.join(data, "analytics.jsonl")
    if not os.path.exists(path):
        return 0, None, []
    with open(path, "rb") as f:
        text = f.read()
    lines = text.split(b"\n")
    last = lines.pop()  # after the final line break: empty, or a line cut short
    bad = []
    for i, line in enumerate(lines):
        try:
            if not isinstance(json.loads(line), dict):
                raise ValueError("not an object")
        except ValueError:
            bad.append((i + 1, line[:120]))
    return len(lines), (last if last else None), bad


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--longest", type=float, default=2.0, help="latest kill moment after a start, in wall seconds")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data-dir", help="keep the device's folder here (default: a fresh temporary one)")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    data = args.data_dir or tempfile.mkdtemp(prefix="balloons-kill9-")
    if args.data_dir:
        shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data, exist_ok=True)
    logs = os.path.join(data, "logs")
    os.makedirs(logs, exist_ok=True)

    failures = []
    previous = {}
    started = time.monotonic()
    seen_cut = 0

    def fail(kill, text):
        failures.append(f"kill {kill}: {text}")
        print(f"  kill {kill}: {text}", flush=True)

    for kill in range(1, args.kills + 1):
        log = os.path.join(logs, f"run-{kill:04d}.log")
        command = [args.app, "--headless", "--autoplay", "--data-dir", data, "--log", log, "--seed", str(args.seed * 100000 + kill)]
        with open(os.path.join(logs, f"run-{kill:04d}.stderr"), "w") as err:
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err)
            moment = rng.uniform(0.02, args.longest)
            try:
                game.wait(timeout=moment)
                fail(kill, f"the game ended by itself with {game.returncode} before the kill")
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()

        values, damage = store_values(data)
        if damage:
            fail(kill, f"the store fails its integrity check: {damage}")
        aside = glob.glob(os.path.join(data, "prefs.sqlite.damaged-*"))
        if aside:
            fail(kill, "the store was set aside as damaged: " + ", ".join(os.path.basename(a) for a in aside))
        for key, before in previous.items():
            if key not in values:
                fail(kill, f"the flushed key {key} is gone")
            elif key in MONOTONIC and values[key] < before:
                fail(kill, f"{key} went back from {before} to {values[key]}")
        previous = values

        whole, cut, bad = analytics_lines(data)
        for number, text in bad:
            fail(kill, f"analytics line {number} is not whole JSON: {text!r}")
        # A line cut by an earlier kill and not repaired would have the next record glued on:
        # it shows up above as a line that is not whole.
        if cut is not None:
            seen_cut += 1
        store_errors = []
        if os.path.exists(log):  # a kill right at the start comes before the log is opened
            with open(log, errors="replace") as f:
                store_errors = [line.strip() for line in f if "[PlayerPrefs]" in line or ("[AnalyticsLog]" in line and "cut short" not in line)]
        for line in store_errors:
            fail(kill, "the run logged: " + line)

    # A clean last run: its start repairs a cut last line, and its quit writes everything.
    final_log = os.path.join(logs, "final.log")
    result = subprocess.run([args.app, "--headless", "--autoplay", "--seconds", "20", "--data-dir", data, "--log", final_log],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    if result.returncode != 0:
        fail("final", f"the clean run ended with {result.returncode}")
    whole, cut, bad = analytics_lines(data)
    if cut is not None or bad:
        fail("final", f"after a clean run the analytics file still has {len(bad)} broken lines" + (" and a cut last line" if cut else ""))
    values, damage = store_values(data)
    if damage:
        fail("final", "the store fails its integrity check: " + damage)

    took = time.monotonic() - started
    print(f"kill9: {args.kills} kills in {took:.0f} s; store intact after each; {whole} analytics lines, all whole; "
          f"{seen_cut} kills cut a record mid-write; stored keys {sorted(values)}")
    print(f"kill9: {args.kills - len(set(f.split(':')[0] for f in failures))} passed, {len(set(f.split(':')[0] for f in failures))} failed")
    if not args.data_dir and not failures:
        shutil.rmtree(data, ignore_errors=True)
    elif failures:
        print("kill9: the device's folder is kept in " + data)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
