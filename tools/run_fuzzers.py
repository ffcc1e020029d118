#!/usr/bin/env python3
"""Runs every built libFuzzer target for a set time and reports what each did.

    tools/run_fuzzers.py BUILD_DIR [--seconds S] [--jobs N] [--only NAME]

Each target BUILD_DIR/fuzzers/<Name>Fuzz starts from the checked-in seeds in
fuzz/corpus/<Name>/ and keeps what it finds in BUILD_DIR/corpus/<Name>/ (the checked-in
seeds are never written to). A crash, a leak, a sanitizer report, a time-out or running out
of memory fails the target; its input is kept as BUILD_DIR/artifacts/<Name>-... to replay
with `BUILD_DIR/fuzzers/<Name>Fuzz FILE`.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Targets whose known library leaks are only recognised on full allocation stacks (slower).
FULL_STACKS = {"Image"}


def run_one(build, binary, seconds):
    name = os.path.basename(binary)[: -len("Fuzz")]
    seeds = os.path.join(ROOT, "fuzz", "corpus", name)
    work = os.path.join(build, "corpus", name)
    artifacts = os.path.join(build, "artifacts")
    os.makedirs(work, exist_ok=True)
    os.makedirs(artifacts, exist_ok=True)
    command = [binary, f"-max_total_time={seconds}", "-timeout=20", "-rss_limit_mb=2560", "-max_len=262144",
               "-print_final_stats=1", f"-artifact_prefix={artifacts}/{name}-", work]
    if os.path.isdir(seeds):
        command.append(seeds)
    env = dict(os.environ)
    asan = "detect_leaks=1:allocator_may_return_null=1"
    if name in FULL_STACKS:
        asan += ":fast_unwind_on_malloc=0"
    env.setdefault("ASAN_OPTIONS", asan)
    env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(ROOT, "fuzz", "lsan-suppressions.txt"))
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    started = time.monotonic()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                            env=env, timeout=seconds * 3 + 300)
    took = time.monotonic() - started
    out = result.stdout
    execs = re.search(r"stat::number_of_executed_units:\s*(\d+)", out)
    cov = re.findall(r"\bcov: (\d+) ft: (\d+)", out)
    crash = re.search(r"Test unit written to (\S+)", out)
    log_file = os.path.join(build, "logs", name + ".log")
    os.makedirs(os.path.dirname(log_file), exist_ok=True)
    with open(log_file, "w") as f:
        f.write(out)
    return {
        "name": name,
        "ok": result.returncode == 0,
        "seconds": took,
        "execs": int(execs.group(1)) if execs else 0,
        "cov": cov[-1][0] if cov else "?",
        "corpus": len(os.listdir(work)),
        "artifact": crash.group(1) if crash else None,
        "log": log_file,
        "tail": "\n".join(out.splitlines()[-40:]),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    folder = os.path.join(args.build, "fuzzers")
    binaries = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith("Fuzz")) if os.path.isdir(folder) else []
    if args.only:
        binaries = [b for b in binaries if os.path.basename(b).startswith(args.only)]
    if not binaries:
        print("fuzz: no targets built in " + folder)
        return 1
    print(f"fuzz: {len(binaries)} targets, {args.seconds} s each", flush=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda b: run_one(args.build, b, args.seconds), binaries))
    failed = 0
    for r in results:
        state = "clean" if r["ok"] else "FAILED"
        print(f"  {r['name']:<16} {state:<7} {r['seconds']:6.0f} s  {r['execs']:>10} runs  cov {r['cov']:>5}  corpus {r['corpus']}")
        if not r["ok"]:
            failed += 1
            print(f"    input: {r['artifact'] or '(none written)'}; log: {r['log']}")
            print("    " + r["tail"].replace("\n", "\n    "))
    print(f"fuzz: {len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
