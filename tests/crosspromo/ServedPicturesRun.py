"""End to end: a --remote-config catalogue whose icons are on a local web server. The first run
downloads and keeps them; a second run with the same data folder and the server stopped shows
them again from the cache, and its menu looks the same. Every file written lies in the cache
folder under a hashed name.
    python3 ServedPicturesRun.py <balloons> <scratch folder>"""
import functools
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import threading
import zlib

app, folder = sys.argv[1], sys.argv[2]
shutil.rmtree(folder, ignore_errors=True)
pictures = os.path.join(folder, "pictures")
os.makedirs(pictures)


def png(path, rgb, size=128):
    """A square of one colour with a white frame, written as a PNG."""
    rows = b""
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y) < 10
            row += bytes((255, 255, 255) if edge else rgb)
        rows += bytes(row)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


colours = [(229, 57, 53), (30, 136, 229), (67, 160, 71), (251, 140, 0)]
for i, rgb in enumerate(colours):
    png(os.path.join(pictures, "game%d.png" % i), rgb)

class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


handler = functools.partial(Quiet, directory=pictures)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
base = "http://127.0.0.1:%d/" % server.server_address[1]

games = [{"Android_Bundle": "com.served.game%d" % i, "Icon": [base + "game%d.png" % i],
          "Titles": [["EN", "Served %d" % i]], "CrossPromoBannerPosition": i + 1, "Color": "#5C6BC0"} for i in range(4)]
remote = os.path.join(folder, "remote.json")
with open(remote, "w") as f:
    json.dump({"CrossPromoOffer": {"GameName": "balloons", "GameInfoList": games}}, f)
data = os.path.join(folder, "data")


def run(name):
    log = os.path.join(folder, name + ".log")
    shot = os.path.join(folder, name + ".png")
    # Downloads take real time while a headless run races through game time (thousands of
    # game seconds a wall second): the run holds still for two wall seconds well after they
    # were asked for, and the menu is looked at after that.
    result = subprocess.run([app, "--headless", "--seed", "7", "--seconds", "30", "--remote-config", remote, "--data-dir", data, "--log", log,
                             "--event", "25:stall:2", "--screenshot", "28:" + shot], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        sys.exit("the %s run ended with %d:\n%s" % (name, result.returncode, result.stderr[-4000:]))
    with open(log) as f:
        return f.read(), shot


first, first_shot = run("served")
for i in range(4):
    if "[ImageCache] downloaded and kept %sgame%d.png" % (base, i) not in first:
        sys.exit("the first run did not download game%d.png:\n%s" % (i, first))
if "not retrieved" in first:
    sys.exit("the first run missed a picture:\n" + first)
cache = os.path.join(data, "image_cache")
kept = sorted(os.listdir(cache))
if len(kept) != 4 or not all(re.fullmatch("[0-9a-f]{64}", name) for name in kept):
    sys.exit("the cache holds %r, not four pictures under hashed names" % kept)

server.shutdown()
server.server_close()
# A later run, but with the settings store of a first one, so the menu is the same menu.
for name in os.listdir(data):
    if name.startswith("prefs.sqlite"):
        os.remove(os.path.join(data, name))
second, second_shot = run("cached")
if "downloaded and kept" in second or "not retrieved" in second:
    sys.exit("the second run did not show the kept pictures:\n" + second)
with open(first_shot, "rb") as a, open(second_shot, "rb") as b:
    if a.read() != b.read():
        sys.exit("the menu with the kept pictures differs from the menu with the served ones: %s %s" % (first_shot, second_shot))

outside = [os.path.relpath(os.path.join(root, name), data) for root, _, names in os.walk(data) for name in names
           if not os.path.join(root, name).startswith(cache)]
unexpected = [p for p in outside if not re.fullmatch(r"(analytics\.jsonl|ad_requests\.jsonl|messaging_token|prefs\.sqlite.*|.*\.sqlite.*)", p)]
if unexpected:
    sys.exit("files outside the cache folder: %r" % unexpected)
print("served pictures kept and shown again without the server: %s, %s" % (first_shot, second_shot))
