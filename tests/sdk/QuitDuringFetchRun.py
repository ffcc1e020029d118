"""End to end: quitting never waits on the network. The app fetches its remote configuration
from a local server that accepts the connection and never answers (over https, so the TLS
handshake is in flight) with the longest time-out; the run must end at its --seconds, as
usual, and leave no leak report under the sanitizers.
    python3 QuitDuringFetchRun.py <balloons> <scratch folder>"""
import json
import os
import shutil
import socket
import subprocess
import sys
import threading

app, folder = sys.argv[1], sys.argv[2]
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)

server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(8)
held = []


def accept():
    while True:
        try:
            connection, _ = server.accept()
        except OSError:
            return
        held.append(connection)  # read nothing, answer nothing


threading.Thread(target=accept, daemon=True).start()
url = "https://127.0.0.1:%d/remote-config.json" % server.getsockname()[1]
settings = os.path.join(folder, "settings.json")
with open(settings, "w") as f:
    json.dump({"sdk": {"firebase": {"remoteConfigUrl": url, "remoteConfigTimeoutSeconds": 60}}}, f)

log = os.path.join(folder, "run.log")
try:
    # Without the stop the exit joined the fetch for its whole 60 s time-out; 45 s marks a hang.
    run = subprocess.run([app, "--headless", "--seconds", "3", "--settings", settings, "--data-dir", os.path.join(folder, "data"),
                          "--log", log], capture_output=True, text=True, timeout=45)
except subprocess.TimeoutExpired:
    sys.exit("the app did not quit: it waited for the fetch in flight")
if run.returncode != 0:
    sys.exit("the app ended with %d:\n%s" % (run.returncode, run.stderr[-4000:]))
if not held:
    sys.exit("the app never connected to the server, so no fetch was in flight")
with open(log) as f:
    text = f.read()
if "[App] quit after" not in text:
    sys.exit("the run did not reach its end:\n" + text)
if "RemoteConfig" in text and "fetch failed" in text:
    sys.exit("the fetch ended before the quit, so it was not in flight:\n" + text)
for connection in held:
    connection.close()
server.close()
