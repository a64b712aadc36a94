"""GNOME Files (Nautilus): "Open with Quillmend" for Glyphs packages.

A package is a folder named *.glyphspackage, and GNOME Files types every
folder as inode/directory whatever its name, so the MIME type that the
desktop entry lists cannot offer Quillmend for packages there. This
extension (nautilus-python, Debian's python3-nautilus, loads it) offers it
in the menu of a selection made of packages and documents (*.glyphs files)
only, with at least one package among them, and starts quillmend with them,
as a file manager hands documents over.
"""

from gi.repository import GLib, GObject, Nautilus

PACKAGE_EXTENSION = ".glyphspackage"
DOCUMENT_EXTENSION = ".glyphs"

# The item's label by language, as the desktop entry words its names;
# Chinese by the script of its region, as the program chooses it ("zh"
# alone is Simplified). GLib lists "ja" and "zh" after "ja_JP" and "zh_TW".
SIMPLIFIED = "\u7528 Quillmend \u6253\u5f00"
TRADITIONAL = "\u4ee5 Quillmend \u958b\u555f"
LABELS = {
    "ja": "Quillmend\u3067\u958b\u304f",
    "ko": "Quillmend\ub85c \uc5f4\uae30",
    "zh_TW": TRADITIONAL,
    "zh_HK": TRADITIONAL,
    "zh_MO": TRADITIONAL,
    "zh": SIMPLIFIED,
}
LABEL = "Open with Quillmend"


def label():
    """The label in the first of the user's languages that has one."""
    for name in GLib.get_language_names():
        language = name.split(".")[0].split("@")[0]
        if language in LABELS:
            return LABELS[language]
        if language == "en" or language.startswith("en_"):
            break
    return LABEL


def local_path(item):
    """The item's local path, or None for one elsewhere (a network share
    the program cannot read as a folder, the trash)."""
    if item.get_uri_scheme() != "file":
        return None
    return item.get_location().get_path()


def documents_of(items):
    """The paths of `items` when they are all packages (folders) and
    documents (files), at least one a package; else None. Names are
    compared as the program compares them, without regard to case."""
    paths = []
    for item in items:
        path = local_path(item)
        if path is None:
            return None
        name = path.rstrip("/").lower()
        if item.is_directory() != name.endswith(PACKAGE_EXTENSION):
            return None
        if not item.is_directory() and not name.endswith(DOCUMENT_EXTENSION):
            return None
        paths.append(path)
    if not any(item.is_directory() for item in items):
        return None  # documents alone: their own type opens them
    return paths


def open_with_quillmend(paths):
    # "--": every path is a document, even one that starts with "-". GLib
    # reaps the program when it ends.
    GLib.spawn_async(["quillmend", "--"] + paths, flags=GLib.SpawnFlags.SEARCH_PATH)


class QuillmendMenu(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, *arguments):
        # The files last: nautilus-python 4 gives them alone, older
        # versions after the window.
        paths = documents_of(arguments[-1])
        if paths is None:
            return []
        item = Nautilus.MenuItem(name="Quillmend::OpenPackages", label=label(), icon="quillmend")
        item.connect("activate", lambda _item: open_with_quillmend(paths))
        return [item]
