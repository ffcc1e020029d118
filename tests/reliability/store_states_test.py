#!/usr/bin/env python3
"""The game started over a store in bad shape, as a person would meet it: `--print-prefs`
prints what could be kept and exits 0, a headless run says what happened in one line (never
blaming the data folder) and the next run is quiet again.

    store_states_test.py --app build/release/balloons --tmp DIR
"""
import argparse
import glob
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

SCHEMA = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
ROWS = [("Audio", 0, 1), ("Rate_Popup", 0, 2), ("Language", 0, 9)]


def make_store(folder, rows=ROWS, schema=SCHEMA, filler=0):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(schema)
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
    db.executemany("INSERT INTO prefs VALUES (?, 2, ?)", [(f"filler{i}", f"VALUE-{i}-" + "v" * 150) for i in range(filler)])
    db.commit()
    db.close()
    return os.path.join(folder, "prefs.sqlite")


def null_key(folder):
    path = make_store(folder, ROWS + [(None, 0, 5)], schema=SCHEMA.replace("PRIMARY KEY NOT NULL", "PRIMARY KEY"))
    db = sqlite3.connect(path)  # the rule back over the damaged row
    db.execute("PRAGMA writable_schema=ON")
    db.execute("UPDATE sqlite_master SET sql = ? WHERE name = 'prefs'", (SCHEMA,))
    db.commit()
    db.close()


def damaged_page(folder):
    path = make_store(folder, filler=300)
    data = bytearray(open(path, "rb").read())
    at = data.find(b"VALUE-150-") // 4096 * 4096
    data[at:at + 4096] = b"\xa5" * 4096
    open(path, "wb").write(data)


def truncated(folder):
    path = make_store(folder, filler=100)
    os.truncate(path, os.path.getsize(path) // 2)


def random_bytes(folder):
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, "prefs.sqlite"), "wb").write(random.Random(3).randbytes(8192))


def a_folder(folder):
    os.makedirs(os.path.join(folder, "prefs.sqlite", "inside"))


def run(app, *args, read_only=None):
    """Runs the game; with `read_only`, that folder cannot be written by the run, even as root."""
    command = [app, *args]
    if read_only and os.geteuid() == 0:
        if mount_namespace_works():
            # A read-only bind mount in a mount namespace of the run's own binds root too, and
            # needs no other user to reach the build folder.
            script = 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"'
            command = ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, read_only, *command]
        else:
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", *command]
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)


def mount_namespace_works():
    probe = ["unshare", "--mount", "--propagation", "private", "sh", "-c", 'mount --bind "$0" "$0"', tempfile.gettempdir()]
    try:
        return subprocess.run(probe, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--tmp", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.tmp, ignore_errors=True)
    os.makedirs(args.tmp)
    failures = []

    def check(name, ok, detail=""):
        if not ok:
            failures.append(f"{name}: {detail}")
            print(f"  FAILED {name}: {detail}", flush=True)

    cases = [
        # name, how the store is spoilt, keys --print-prefs must still show, a line the log must hold
        ("null-key", null_key, {"Audio", "Rate_Popup", "Language"}, "was damaged"),
        ("damaged-page", damaged_page, {"Audio", "Rate_Popup", "Language", "filler0", "filler299"}, "was damaged"),
        ("truncated", truncated, set(), "was damaged"),
        ("random-bytes", random_bytes, set(), "was damaged"),
        ("folder-in-place", a_folder, set(), "was damaged"),
    ]
    for name, spoil, keys, says in cases:
        folder = os.path.join(args.tmp, name)
        spoil(folder)
        log = os.path.join(args.tmp, name + ".log")
        printed = run(args.app, "--print-prefs", "--data-dir", folder, "--log", log)
        check(name, printed.returncode == 0, f"--print-prefs ended with {printed.returncode}: {printed.stderr[-300:]}")
        shown = {line.split("\t")[0] for line in printed.stdout.splitlines()}
        check(name, keys <= shown, f"--print-prefs lacks {sorted(keys - shown)}")
        if name == "damaged-page":
            check(name, "filler150" not in shown, "a row of the damaged page was printed")
        text = open(log, errors="replace").read()
        store_lines = [l for l in text.splitlines() if "prefs.sqlite" in l or "not usable" in l]
        check(name, len(store_lines) == 1 and says in store_lines[0], f"expected one line saying '{says}', got {store_lines}")
        check(name, len(glob.glob(os.path.join(folder, "prefs.sqlite.damaged-*"))) >= 1, "the damaged file was not kept aside")
        # The game plays on the new store and keeps what it writes; the next start is quiet.
        played = run(args.app, "--headless", "--autoplay", "--seconds", "8", "--data-dir", folder, "--log", log)
        check(name, played.returncode == 0, f"the run ended with {played.returncode}")
        text = open(log, errors="replace").read()
        check(name, "prefs.sqlite" not in text and "not usable" not in text, "the next run spoke of the store again")
        after = run(args.app, "--print-prefs", "--data-dir", folder)
        check(name, "Rate_Popup" in after.stdout, "the new store did not keep the run's values")

    # A folder nobody may write into (the game runs as an ordinary user): the values are read
    # and one line says changes will not be saved.
    folder = os.path.join(args.tmp, "read-only")
    make_store(folder)
    if os.geteuid() == 0 and not mount_namespace_works():
        os.chmod(args.tmp, 0o755)  # the run goes as an ordinary user
    os.chmod(os.path.join(folder, "prefs.sqlite"), 0o644)
    os.chmod(folder, 0o555)
    logs = os.path.join(args.tmp, "logs")
    os.makedirs(logs, mode=0o777)
    os.chmod(logs, 0o777)
    log = os.path.join(logs, "read-only.log")
    before = open(os.path.join(folder, "prefs.sqlite"), "rb").read()
    printed = run(args.app, "--print-prefs", "--data-dir", folder, "--log", log, read_only=folder)
    shown = {line.split("\t")[0] for line in printed.stdout.splitlines()}
    check("read-only", printed.returncode == 0 and {"Audio", "Rate_Popup"} <= shown, f"printed {sorted(shown)}, {printed.stderr[-300:]}")
    played = run(args.app, "--headless", "--autoplay", "--seconds", "8", "--data-dir", folder, "--log", log, read_only=folder)
    text = open(log, errors="replace").read()
    lines = [l for l in text.splitlines() if "[PlayerPrefs]" in l or "not usable" in l]
    check("read-only", played.returncode == 0, f"the run ended with {played.returncode}")
    check("read-only", len(lines) == 1 and "changes will not be saved" in lines[0], f"expected one line, got {lines}")
    os.chmod(folder, 0o755)
    check("read-only", open(os.path.join(folder, "prefs.sqlite"), "rb").read() == before, "the read-only store was changed")

    print(f"store states: {len(cases) + 1 - len({f.split(':')[0] for f in failures})} passed, {len({f.split(':')[0] for f in failures})} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
