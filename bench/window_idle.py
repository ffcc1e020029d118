#!/usr/bin/env python3
"""What the windowed game costs a machine without a GPU, measured under Xvfb.

Two cases, each run several times (medians printed):
  menu   straight to the menu, left alone; CPU and frames over 30 s, resident memory at 30 s
  round  the bot plays from the menu into a round (seed 5: balloons from about 32 s); the same
         figures over 30 s of play
  rate   (with xdotool) the menu with its star tapped: the rating invitation open, left alone

  bench/window_idle.py [--binary build/release/balloons] [--runs 5] [--seconds 30]
                       [--cases menu,round] [--baseline OTHER_BINARY] [--warmup S]

With --baseline the runs alternate between the two programs (so load on the machine hits both
alike) and both columns are printed. CPU is user + system time of the game's process (all its
threads) over wall time, in percent of one core. Frames presented come from the game's own
count, logged when its window closes ("[Render] frames presented ..."); a program that does not
log it is shown as '-'.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
WARMUP = {"menu": 3.0, "round": 33.0, "rate": 6.0}  # start-up, and for the round the way through menu and intro, not measured
FRAMES = re.compile(r"^\[([0-9.]+)\] INFO \[Render\] frames presented (\d+) of (\d+) stepped in ([0-9.]+) s", re.M)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            break
        display += chunk
    os.close(r)
    return xvfb, ":" + display.decode().strip()


def one_run(binary, case, seconds, display, warmup=None):
    data = tempfile.mkdtemp(prefix="balloons-window-")
    log = os.path.join(data, "log.txt")
    warm = WARMUP[case] if warmup is None else warmup
    args = [binary, "--data-dir", data, "--log", log, "--seconds", str(warm + seconds + 5)]
    args += ["--autoplay", "--seed", "5"] if case == "round" else ["--scene", "01_Menu"]
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    game = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if case == "rate":
            # The star beside "For parents" in a 1280x720 window filling the screen.
            time.sleep(3)
            subprocess.run(["xdotool", "mousemove", "335", "52", "click", "1"], env=env, check=False)
            time.sleep(max(0.0, warm - 3))
        else:
            time.sleep(warm)
        t0, c0 = time.monotonic(), cpu_seconds(game.pid)
        time.sleep(seconds)
        t1, c1 = time.monotonic(), cpu_seconds(game.pid)
        rss = rss_mb(game.pid)
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=20)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    fps = None
    try:
        with open(log, errors="replace") as f:
            m = FRAMES.findall(f.read())
        # The game counts every 10 s; counts that began after the start-up are the measured ones.
        counted = [(int(n), float(span)) for at, n, _stepped, span in m if float(at) - float(span) >= warm - 0.5]
        if counted:
            fps = sum(n for n, _ in counted) / max(1e-6, sum(span for _, span in counted))
    except OSError:
        pass
    shutil.rmtree(data, ignore_errors=True)
    return {"cpu": 100.0 * (c1 - c0) / (t1 - t0), "rss": rss, "fps": fps}


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", default="build/release/balloons")
    p.add_argument("--baseline")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--seconds", type=float, default=30)
    p.add_argument("--cases", default="menu,round")
    p.add_argument("--warmup", type=float, help="seconds before measuring (default: 3 for the menu, 33 for the round, 6 with the rating invitation)")
    a = p.parse_args()
    programs = [("this", a.binary)] + ([("baseline", a.baseline)] if a.baseline else [])
    cases = a.cases.split(",")
    results = {(name, case): [] for name, _ in programs for case in cases}
    xvfb, display = start_xvfb()
    try:
        for i in range(a.runs):
            for case in cases:
                for name, binary in (programs if i % 2 == 0 else programs[::-1]):
                    r = one_run(binary, case, a.seconds, display, a.warmup)
                    results[(name, case)].append(r)
                    fps = "-" if r["fps"] is None else f"{r['fps']:.1f}"
                    print(f"run {i + 1} {case:5} {name:8} cpu {r['cpu']:6.1f} %  frames/s {fps:>5}  rss {r['rss']:6.1f} MB", file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()
    print(f"medians of {a.runs} runs, {a.seconds:.0f} s each (CPU in % of one core)")
    print(f"{'case':6} {'program':9} {'cpu %':>7} {'frames/s':>9} {'rss MB':>7}")
    for case in cases:
        for name, _ in programs:
            rs = results[(name, case)]
            fps = median([r["fps"] for r in rs])
            print(f"{case:6} {name:9} {median([r['cpu'] for r in rs]):7.1f} {'-' if fps is None else f'{fps:.1f}':>9} {median([r['rss'] for r in rs]):7.1f}")


if __name__ == "__main__":
    main()
