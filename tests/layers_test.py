"""The layers of the code include only downwards: the repair pass nothing
but itself, the file layer the pass, the document layer both, and each
front end the core and itself, never another front end. The build keeps
the layers apart too (cmake/QuillmendLayers.cmake); this says which include
crosses which line, and catches a path that climbs out of its folder."""

import pathlib
import re
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORE = ["repair/pass", "repair/files", "repair/document"]
# What each layer may include, besides itself.
ALLOWED = {
    "repair/pass": [],
    "repair/files": CORE[:1],
    "repair/document": CORE[:2],
    "cli": CORE,
    "app": CORE,
    "web": CORE,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = ("*.h", "*.cc", "*.cpp", "*.mm")


def layer_of(path):
    """The layer that a path (inside the tree) belongs to, or None."""
    return next((layer for layer in sorted(ALLOWED, key=len, reverse=True)
                 if path == layer or path.startswith(layer + "/")), None)


class Layers(unittest.TestCase):
    def test_every_include_goes_down(self):
        crossings = []
        checked = 0
        for layer in ALLOWED:
            for pattern in SOURCES:
                for source in (ROOT / layer).rglob(pattern):
                    checked += 1
                    for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
                        name = f"{source.relative_to(ROOT)}: \"{included}\""
                        if ".." in pathlib.PurePosixPath(included).parts:
                            crossings.append(name + " climbs out of its folder")
                            continue
                        target = layer_of(included)
                        if target not in (None, layer) and target not in ALLOWED[layer]:
                            crossings.append(f"{name}: {layer} may not include {target}")
        self.assertGreater(checked, 0, "no sources found under " + str(ROOT))
        self.assertEqual(crossings, [])


if __name__ == "__main__":
    unittest.main()
