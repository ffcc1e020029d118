#!/usr/bin/env python3
"""A long simulated autoplay with SDK faults, under the sanitizer build.

    tools/soak_test.py --app build/asan/balloons [--hours 24] [--segment-hours 4] [--seed 1]

The simulated time is played in segments of one device (one data folder), each a run of
the game with its own faults: remote-config fetches that fail or never answer, the Firebase
dependency check failing, attribution never starting, the device offline or online, and a
low-memory notification at a random moment; within each run, scripted device events go
offline and back online, pause and resume, lose and regain focus and run low on memory. Reported: sanitizer reports (any fails the
soak), the memory the process holds (resident set) and how much it grew in each segment
after a warm-up, and the longest frame in wall time (from the game's quit line).
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Scripted device events within a run ("--event T:offline" and the like); None runs each
# segment with its start-up faults alone.
EVENT_OPTION = "--event"

# Fault profiles, used in turn: the --sdk file's behaviour and the device's reachability.
PROFILES = [
    {"name": "fetch fails, attribution never starts", "sdk": {"firebase": {"fetch": "failure_error", "fetchSeconds": 0.5},
                                                              "singular": {"start": "never"}}, "online": True},
    {"name": "offline, fetch never answers", "sdk": {"firebase": {"fetch": "never"}}, "online": False},
    {"name": "dependency check fails", "sdk": {"firebase": {"dependencyStatus": "UnavailableOther"}, "singular": {"start": "never"}},
     "online": True},
    {"name": "fetch throttled, token never", "sdk": {"firebase": {"fetch": "failure_throttled", "tokenNever": True}}, "online": True},
    {"name": "all well", "sdk": {}, "online": True},
    {"name": "offline, fetch invalid", "sdk": {"firebase": {"fetch": "failure_invalid", "fetchSeconds": 2}}, "online": False},
]

# Memory climbs until every mode has been played in every language the bot picks (about 75
# simulated minutes); growth after that is what a long session would pile up.
WARM_UP_SECONDS = 5400
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)")


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def scripted_events(rng, seconds):
    """Offline/online, pause/resume and focus pairs and low-memory moments spread over a run."""
    ends = {"offline": (5, 600, "online"), "pause": (1, 120, "resume"), "focus-lost": (1, 60, "focus")}
    events = []
    t = rng.uniform(30, 300)
    while t < seconds - 660:
        kind = rng.choice(["offline", "pause", "focus-lost", "lowmemory"])
        events.append((t, kind))
        if kind in ends:
            shortest, longest, back = ends[kind]
            events.append((t + rng.uniform(shortest, longest), back))
        t += rng.uniform(300, 1800)
    return sorted(events)


def run_segment(args, index, seconds, data, rng):
    profile = PROFILES[index % len(PROFILES)]
    folder = os.path.join(data, "segments")
    os.makedirs(folder, exist_ok=True)
    sdk = os.path.join(folder, f"sdk-{index}.json")
    with open(sdk, "w") as f:
        json.dump(profile["sdk"], f)
    settings = os.path.join(folder, f"settings-{index}.json")
    with open(settings, "w") as f:
        json.dump({"device": {"internetReachability": 2 if profile["online"] else 0}}, f)
    log = os.path.join(folder, f"run-{index}.log")
    low_memory = rng.uniform(60, max(61, seconds - 60))
    command = [args.app, "--headless", "--autoplay", "--seconds", f"{seconds:.0f}", "--data-dir", data, "--log", log,
               "--sdk", sdk, "--settings", settings, f"--low-memory-at={low_memory:.1f}", "--seed", str(args.seed * 1000 + index)]
    events = scripted_events(rng, seconds)
    if EVENT_OPTION:
        for t, kind in events:
            command += [EVENT_OPTION, f"{t:.1f}:{kind}"]
    env = dict(os.environ)
    # A small quarantine: freed memory is still checked for a while, and the resident set
    # shows what the game holds rather than the sanitizer's store of freed blocks.
    asan = env.get("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env["ASAN_OPTIONS"] = asan if "quarantine_size_mb" in asan else asan + ":quarantine_size_mb=16"
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    stderr_path = os.path.join(folder, f"run-{index}.stderr")
    samples = []
    started = time.monotonic()
    with open(stderr_path, "w") as err:
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err, env=env)
        while game.poll() is None:
            kb = rss_kb(game.pid)
            if kb:
                samples.append((time.monotonic() - started, kb))
            time.sleep(0.2)
    wall = time.monotonic() - started
    with open(stderr_path, errors="replace") as f:
        reports = [line.rstrip() for line in f if SANITIZER_REPORT.search(line)]
    longest_ms, longest_at, quit_seen = 0.0, 0.0, False
    if os.path.exists(log):
        with open(log, errors="replace") as f:
            for line in f:
                m = re.search(r"\[App\] quit after ([\d.]+) s(?:; longest frame ([\d.]+) ms at ([\d.]+) s)?", line)
                if m:
                    quit_seen = True
                    if m.group(2):
                        longest_ms, longest_at = float(m.group(2)), float(m.group(3))
    # Growth is judged after the warm-up; a segment too short to have one is measured over its
    # second half and only reported.
    judged = seconds >= 2 * WARM_UP_SECONDS
    warm = (WARM_UP_SECONDS if judged else seconds / 2) / seconds
    # The most held in a short window after the warm-up and one just before the quit (whose
    # teardown gives memory back).
    def held(start, end):
        return max((kb for t, kb in samples if wall * start <= t <= wall * end), default=0)
    start_kb = held(warm, warm + 0.05)
    end_kb = held(0.92, 0.97)
    return {
        "index": index, "profile": profile["name"], "seconds": seconds, "wall": wall, "code": game.returncode,
        "reports": reports, "quit": quit_seen, "longest_ms": longest_ms, "longest_at": longest_at,
        "peak_mb": max((kb for _, kb in samples), default=0) / 1024, "growth_mb": (end_kb - start_kb) / 1024,
        "measured_hours": seconds * (1 - warm) / 3600, "judged": judged,
        "events": len(events), "stderr": stderr_path,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--hours", type=float, default=24)
    parser.add_argument("--segment-hours", type=float, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data-dir")
    parser.add_argument("--max-growth-mb-per-hour", type=float, default=32,
                        help="fail when a segment's resident memory grows faster than this after its warm-up")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data = args.data_dir or tempfile.mkdtemp(prefix="balloons-soak-")
    if args.data_dir:
        shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data, exist_ok=True)

    total = args.hours * 3600
    segment = min(total, args.segment_hours * 3600)
    results, done, index = [], 0.0, 0
    while done < total - 1:
        seconds = min(segment, total - done)
        r = run_segment(args, index, seconds, data, rng)
        results.append(r)
        print(f"  segment {index}: {seconds / 3600:.2f} h simulated in {r['wall']:.0f} s ({r['profile']}); exit {r['code']}; "
              f"peak {r['peak_mb']:.0f} MB, growth {r['growth_mb']:+.1f} MB over its last {r['measured_hours']:.2f} h"
              f"{'' if r['judged'] else ' (reported only: no warm-up in so short a segment)'}; longest frame "
              f"{r['longest_ms']:.1f} ms at {r['longest_at']:.0f} s; {r['events']} scripted events; {len(r['reports'])} sanitizer reports", flush=True)
        done += seconds
        index += 1

    failures = {}
    for r in results:
        problems = []
        hours = r["measured_hours"]
        if r["code"] != 0:
            problems.append(f"ended with {r['code']} (see {r['stderr']})")
        if not r["quit"]:
            problems.append("did not reach its quit line")
        problems += r["reports"][:3]
        if r["judged"] and r["growth_mb"] / hours > args.max_growth_mb_per_hour:
            problems.append(f"grew {r['growth_mb']:.1f} MB in {hours:.2f} simulated hours")
        if problems:
            failures[r["index"]] = problems
    longest = max(results, key=lambda r: r["longest_ms"])
    print(f"soak: {done / 3600:.2f} simulated hours in {sum(r['wall'] for r in results):.0f} s wall, {len(results)} segments; "
          f"{sum(len(r['reports']) for r in results)} sanitizer reports; peak {max(r['peak_mb'] for r in results):.0f} MB; "
          f"largest growth {max(r['growth_mb'] for r in results):+.1f} MB; longest frame {longest['longest_ms']:.1f} ms "
          f"(segment {longest['index']}, at {longest['longest_at']:.0f} s)")
    for index, problems in failures.items():
        print(f"  segment {index}: " + "; ".join(problems))
    print(f"soak: {len(results) - len(failures)} passed, {len(failures)} failed")
    if not args.data_dir and not failures:
        shutil.rmtree(data, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
