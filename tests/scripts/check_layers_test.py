#!/usr/bin/env python3
"""The layer check: passes on the project's own tree, and on a small tree of
its own fails on an include that goes up (naming file, line and the two
folders), accepts includes of the own folder, of lower folders and from
sub-folders, and refuses a tree whose order it cannot read."""
import pathlib
import sys
import unittest

import script_tree

SCRIPT = pathlib.Path(sys.argv[1]).resolve()
SOURCE = pathlib.Path(sys.argv[2]).resolve()

ARCHITECTURE = """# Architecture

- `src/core/` — the runtime.
- `src/shell/` — window shell:
  two lines.
- `src/ultrasonic/` — a window.
- `src/entries/` — entry modules.
"""


def run(root):
    return script_tree.run(SCRIPT, root)


class CheckLayers(script_tree.TreeCase):
    def setUp(self):
        super().setUp()
        (self.root / "ARCHITECTURE.md").write_text(ARCHITECTURE, encoding="utf-8")
        self.write("src/core/text.h", "#pragma once\n#include <string>\n")
        self.write("src/shell/windows.cpp", '#include "shell/windows.h"\n#include "core/text.h"\n')
        self.write("src/shell/windows.h", "#pragma once\n")
        self.write("src/ultrasonic/scan/deep.cpp",
                   '#include "ultrasonic/window.h"\n#include "shell/windows.h"\n  #  include "core/text.h"\n')
        self.write("src/ultrasonic/window.h", '#include "ultrasonic/scan/deep.h"\n#include "generated/x.h"\n')
        self.write("src/entries/main.cpp", '#include "ultrasonic/window.h"\n#include "shell/windows.h"\n')

    def test_the_project_tree_passes(self):
        r = run(SOURCE)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_downward_own_and_subfolder_includes_pass(self):
        r = run(self.root)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_an_upward_include_fails_naming_file_line_and_folders(self):
        self.write("src/shell/windows.cpp",
                   '#include "shell/windows.h"\n#include "core/text.h"\n#include "ultrasonic/scan/deep.h"\n')
        self.write("src/core/deep/x.cpp", '\n\n#include "entries/startup.h"\n')
        r = run(self.root)
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        lines = r.stdout.splitlines()
        self.assertEqual(lines, [
            'src/core/deep/x.cpp:3: core includes entries ("entries/startup.h")',
            'src/shell/windows.cpp:3: shell includes ultrasonic ("ultrasonic/scan/deep.h")',
        ])

    def test_a_folder_missing_from_the_order_or_no_order_refuses(self):
        self.write("src/plots/plot.cpp", '#include "core/text.h"\n')
        r = run(self.root)
        self.assertEqual(r.returncode, 2)
        self.assertIn("plots", r.stderr)
        (self.root / "ARCHITECTURE.md").write_text("# Architecture\n", encoding="utf-8")
        (self.root / "src/plots/plot.cpp").unlink()
        r = run(self.root)
        self.assertEqual(r.returncode, 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
