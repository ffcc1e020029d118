#!/usr/bin/env python3
"""Fails when a source file includes a header, or a library links a library, of a higher layer,
and when a CMakeLists.txt waits for a target or a source folder (if(TARGET), if(EXISTS) of the
tree, return()).

    check_layers.py [ROOT]

The layers run from the engine up to main(); a folder may use its own layer and the layers
before it, never one after it. Folders in one group may use each other. tests/, bench/ and
fuzz/ may use anything and nothing may use them. A folder with C++ sources that is in no layer
is an error too, so a new folder gets its place here when it is created.

Prints one line per offence and exits 1 when there is one; exits 0 with a one-line summary.
"""
import os
import re
import sys

# The engine layer, ordered as its libraries link: the core library (objects, sequences, pools,
# store, resources, device services, the JSON reader), then what draws, simulates, sounds or
# downloads, then the interface toolkit (ray casts reach world colliders) and the SDK stand-ins
# (over the downloader), then tweens (they animate interface and sprites), then the ordered
# list of engine modules that the app and the test harness register.
PLATFORM = [
    ["platform/core", "platform/routine", "platform/pool", "platform/prefs", "platform/resources",
     "platform/device", "platform/json"],
    ["platform/render", "platform/physics", "platform/audio", "platform/net"],
    ["platform/ui", "platform/sdk"],
    ["platform/tween"],
    ["platform/modules"],
]
# The system itself, in the house plan's order, then the scene builders and main().
FRAMEWORKS = ["foundation", "audio", "localization", "widgets", "ads", "ads/adapters", "analytics",
              "popups", "parental", "crosspromo"]
GAME = ["game/main", "game/classic", "game/menu"]
TOP = [["scenes"], ["app"]]
FREE = ["tests", "bench", "fuzz"]

LAYERS = PLATFORM + [[f] for f in FRAMEWORKS] + [[g] for g in GAME] + TOP + [FREE]

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx")
SKIPPED_DIRS = {".git", "build", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_index():
    index = {}
    for i, group in enumerate(LAYERS):
        for folder in group:
            index[folder] = i
    return index


INDEX = layer_index()


def folder_of(path):
    """The layer folder a tree path belongs to (the longest listed prefix), or None."""
    parts = path.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in INDEX:
            return candidate
        parts.pop()
    return None


def kind(folder):
    if folder.startswith("platform/"):
        return "engine"
    if folder in FRAMEWORKS:
        return "framework"
    if folder in GAME:
        return "game"
    return folder


def offence(user, used):
    """Why `user` may not use `used`, or None when it may."""
    if INDEX[used] <= INDEX[user]:
        return None
    if used in FREE:
        return "only tests, benchmarks and fuzzers use %s/" % used
    if kind(user) == "engine" and kind(used) != "engine":
        return "the engine layer never uses a framework, game or scene"
    if kind(user) == "framework" and kind(used) in ("game", "scenes", "app"):
        return "frameworks never use the game or the scenes"
    return "%s/ comes after %s/" % (used, user)


def walk(root):
    """The tree's folders, without build folders (any folder CMake configured), dependencies
    and hidden folders."""
    for top, dirs, files in os.walk(root):
        if "CMakeCache.txt" in files:
            dirs[:] = []
            continue
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("."))
        yield top, files


def sources(root):
    for top, files in walk(root):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(top, name), root).replace(os.sep, "/")


def resolve(root, source, quote, name):
    """The tree path an include names (as the compiler finds it: next to the file for quotes,
    then from the root), or None for a header from outside the tree."""
    candidates = [os.path.join(os.path.dirname(source), name)] if quote == '"' else []
    candidates.append(name)
    for c in candidates:
        path = os.path.normpath(c).replace(os.sep, "/")
        if not path.startswith("../") and os.path.isfile(os.path.join(root, path)):
            return path
    return None


def check_includes(root):
    problems = []
    homeless = set()
    for source in sources(root):
        user = folder_of(source)
        if user is None:
            homeless.add(os.path.dirname(source) or ".")
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = resolve(root, source, m.group(1), m.group(2))
                used = folder_of(header) if header else None
                why = offence(user, used) if used else None
                if why:
                    problems.append("%s:%d: includes %s: %s" % (source, number, header, why))
    for folder in sorted(homeless):
        problems.append("%s/: C++ sources in a folder with no layer (add it to tools/check_layers.py)"
                        % folder)
    return problems


COMMAND = re.compile(r"\b(add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "MODULE"}


def cmake_files(root):
    for top, files in walk(root):
        if "CMakeLists.txt" in files:
            yield os.path.relpath(os.path.join(top, "CMakeLists.txt"), root).replace(os.sep, "/")


def check_links(root):
    """Libraries are checked as their folders are: a target belongs to the folder of the
    CMakeLists.txt that adds it, and may link only targets of its own or earlier layers."""
    home = {}
    links = []
    for path in cmake_files(root):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for command, args in COMMAND.findall(text):
            words = args.split()
            if not words:
                continue
            if command in ("add_library", "add_executable"):
                home[words[0]] = path
            else:
                links.append((path, words[0], [w for w in words[1:] if w not in KEYWORDS]))
    problems = []
    for path, target, libs in links:
        user = folder_of(home.get(target, path))
        for lib in libs:
            if lib not in home or user is None:
                continue
            used = folder_of(home[lib])
            why = offence(user, used) if used else None
            if why:
                problems.append("%s: %s links %s: %s" % (path, target, lib, why))
    return problems


# Every library of the tree is built and linked whatever else exists: a target or a source folder
# is never waited for (the order of the CMakeLists decides nothing), and nothing is skipped quietly.
GUARD = re.compile(r"\bif\s*\((?=[^)]*\b(?:TARGET\b|EXISTS\s+\"?\$\{CMAKE_(?:CURRENT_)?SOURCE_DIR\}))"
                   r"|^\s*return\s*\(\s*\)", re.M)


def check_guards(root):
    problems = []
    for path in cmake_files(root):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for m in GUARD.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            problems.append("%s:%d: a library or folder is waited for or skipped; build and link it "
                            "unconditionally" % (path, line))
    return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = check_includes(root) + check_links(root) + check_guards(root)
    for p in problems:
        print(p)
    if problems:
        print("layer check: %d offence(s); the order and the rules are in tools/check_layers.py" % len(problems))
        return 1
    print("layer check: includes and links follow the layer order; no library is waited for")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
