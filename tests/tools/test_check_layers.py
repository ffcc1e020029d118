"""The layer check on small trees written for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import check_layers  # noqa: E402

# Headers every case may include; each case adds the file under test.
BASE = {
    "platform/core/World.h": "",
    "platform/ui/Canvas.h": "",
    "platform/tween/Tween.h": "",
    "foundation/Singleton.h": "",
    "ads/AdsManager.h": "",
    "ads/adapters/Adapter.h": "",
    "game/main/Balloon.h": "",
    "game/menu/Menu.h": "",
    "scenes/Scenes.h": "",
    "tests/support/Harness.h": "",
}

# (file, text, what the offence line says or None when the include is allowed)
INCLUDES = [
    ("platform/core/Time.cpp", '#include "ads/AdsManager.h"', "engine layer never uses a framework"),
    ("platform/ui/Canvas.cpp", '  #  include <game/main/Balloon.h>', "engine layer never uses"),
    ("platform/core/Time.cpp", '#include "../../ads/AdsManager.h"', "engine layer never uses"),
    ("platform/core/Time.cpp", '#include "platform/ui/Canvas.h"', "platform/ui/ comes after platform/core/"),
    ("platform/tween/Tween.cpp", '#include "platform/ui/Canvas.h"', None),
    ("platform/ui/Button.cpp", '#include "Canvas.h"', None),
    ("foundation/Utils.cpp", '#include "game/main/Balloon.h"', "frameworks never use the game"),
    ("ads/Banner.cpp", '#include "scenes/Scenes.h"', "frameworks never use the game or the scenes"),
    ("foundation/Utils.cpp", '#include "ads/AdsManager.h"', "ads/ comes after foundation/"),
    ("ads/Banner.cpp", '#include "ads/adapters/Adapter.h"', "ads/adapters/ comes after ads/"),
    ("ads/adapters/Other.cpp", '#include "ads/AdsManager.h"', None),
    ("game/main/Spawner.cpp", '#include "game/menu/Menu.h"', "game/menu/ comes after game/main/"),
    ("game/menu/Flow.cpp", '#include "game/main/Balloon.h"', None),
    ("scenes/Main.cpp", '#include "tests/support/Harness.h"', "only tests, benchmarks and fuzzers"),
    ("tests/game/T.cpp", '#include "scenes/Scenes.h"\n#include "game/menu/Menu.h"', None),
    ("platform/core/Time.cpp", '#include <vector>\n#include "SDL.h"\n// #include "ads/AdsManager.h"', None),
    ("newfolder/Thing.cpp", "int x;", "newfolder/: C++ sources in a folder with no layer"),
    ("out/CMakeCache.txt", "", None),  # a build folder: its generated sources are not the tree's
]

# (CMakeLists.txt files, what the offence line says or None)
LINKS = [
    ({"platform/core/CMakeLists.txt": "add_library(engine_core STATIC a.cpp)\n"
                                      "target_link_libraries(engine_core PUBLIC quillfen_ads)",
      "ads/CMakeLists.txt": "add_library(quillfen_ads STATIC a.cpp)"},
     "engine_core links quillfen_ads: the engine layer never uses"),
    ({"platform/core/CMakeLists.txt": "add_library(engine_core STATIC a.cpp)",
      "ads/CMakeLists.txt": "add_library(quillfen_ads STATIC a.cpp)\n"
                            "# target_link_libraries(quillfen_ads PUBLIC game_main)\n"
                            "target_link_libraries(quillfen_ads\n  PUBLIC engine_core SQLite::SQLite3)"},
     None),
    ({"tests/CMakeLists.txt": "add_library(test_support STATIC a.cpp)",
      "app/CMakeLists.txt": "add_executable(balloons main.cpp)\n"
                            "target_link_libraries(balloons PRIVATE test_support)"},
     "balloons links test_support: only tests"),
]


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text + "\n")


# (CMakeLists.txt text, whether it is a guard)
GUARDS = [
    ("if(TARGET engine_ui)\n  target_sources(t PRIVATE a.cpp)\nendif()", True),
    ("if(EXISTS ${CMAKE_SOURCE_DIR}/platform/physics/CMakeLists.txt)\nendif()", True),
    ('if(NOT BALLOONS_CONTENT_DIR AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/x")\nendif()', True),
    ("foreach(lib a b)\n  if(NOT TARGET ${lib})\n    return()\n  endif()\nendforeach()", True),
    ("if(BALLOONS_WERROR)\n  add_compile_options(-Werror)\nendif()", False),
    ("if(IS_DIRECTORY ${dir})\nendif()\n# if(TARGET old) was here", False),
]


class LayerCheckTests(unittest.TestCase):
    def check(self, files, expected, run):
        with tempfile.TemporaryDirectory() as root:
            write(root, files)
            problems = run(root)
        if expected is None:
            self.assertEqual(problems, [])
        else:
            self.assertEqual(len(problems), 1, problems)
            self.assertIn(expected, problems[0])

    def test_includes_follow_the_layer_order(self):
        for path, text, expected in INCLUDES:
            with self.subTest(path=path, text=text):
                files = dict(BASE, **{path: text})
                if path.endswith("CMakeCache.txt"):
                    files[os.path.join(os.path.dirname(path), "CMakeFiles/CompilerIdCXX/Id.cpp")] = "int main() {}"
                self.check(files, expected, check_layers.check_includes)

    def test_links_follow_the_layer_order(self):
        for files, expected in LINKS:
            with self.subTest(files=sorted(files)):
                self.check(files, expected, check_layers.check_links)

    def test_cmake_never_waits_for_a_library_or_a_folder(self):
        for text, guard in GUARDS:
            with self.subTest(text=text):
                with tempfile.TemporaryDirectory() as root:
                    write(root, {"audio/CMakeLists.txt": text})
                    problems = check_layers.check_guards(root)
                self.assertEqual(bool(problems), guard, problems)
                if guard:
                    self.assertIn("audio/CMakeLists.txt:", problems[0])

    def test_the_command_fails_with_the_offending_line(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, dict(BASE, **{"platform/core/Time.cpp": '\n#include "ads/AdsManager.h"'}))
            bad = subprocess.run([sys.executable, os.path.join(TOOLS, "check_layers.py"), root],
                                 capture_output=True, text=True)
            os.remove(os.path.join(root, "platform/core/Time.cpp"))
            good = subprocess.run([sys.executable, os.path.join(TOOLS, "check_layers.py"), root],
                                  capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1)
        self.assertIn("platform/core/Time.cpp:2: includes ads/AdsManager.h", bad.stdout)
        self.assertEqual(good.returncode, 0, good.stdout)


if __name__ == "__main__":
    unittest.main()
