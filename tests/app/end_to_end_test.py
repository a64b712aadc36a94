#!/usr/bin/env python3
"""Drives the real Quillmend program as a user would, on a virtual X display.

Scenarios:
  repair_dropped_document  started with a damaged document, the Save dialog
                           appears proposing "Fixed - " and the document's
                           name beside it; confirming it saves the repaired
                           document there, and the program ends.
  repair_dropped_package   the same for a package (a folder
                           Sample.glyphspackage): the dialog proposes
                           "Fixed - Sample.glyphspackage", and confirming it
                           saves the repaired package there.
  refused_place_asks_again the document itself chosen as the copy's place:
                           refused, and the Save dialog comes again.
  replace_existing_package an existing package copy is replaced, after a
                           question, not saved into.
  signal_while_saving      the program ended by SIGTERM while it writes a
                           large copy: it ends by that signal, and no
                           unfinished copy is left.
  signal_while_replacing_package
                           SIGTERM while a replaced package copy is being
                           removed: the removal is finished first (no half
                           of it is left under a hidden name), then the
                           program ends by that signal.
  about_from_the_instructions
                           started alone, About shows in front of
                           everything, closes with Escape, and the
                           instructions come back; both windows have the
                           application's icon.
  instructions_then_quit   started alone, the instruction dialog appears;
                           its Quit button ends the program.
  open_from_the_instructions
                           started alone, Open… chooses a document and then
                           a package (a folder named as one), each repaired
                           as if dropped.
  cancel_a_long_repair     Cancel in the progress dialog of a large
                           document: the program ends, and no copy and no
                           unfinished file is left.
  gtk_dialogs_ask_once     with GTK's dialogs (Qt's GTK theme, as on GNOME),
                           replacing a copy, and a package copy, is asked
                           once, and the package is replaced whole.
  drop_on_the_instructions started alone under a window manager, with and
                           without GTK's theme: a document, a package, and
                           a document with a text file, each dragged from
                           another program (a Qt one, --drag-source, as
                           KDE's file manager is, and a GTK one,
                           drag_source.py, as GNOME's is) onto the
                           instruction dialog and dropped there through
                           X11's drag-and-drop protocol, are repaired as if
                           dropped on the icon; the text file is named.

The display is a private Xvfb server; keys and the pointer reach the program
through xdotool. Run with Debian's python3, which has python3-openstep-plist.
"""

import argparse
import itertools
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import openstep_plist

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from virtual_display import VirtualDisplay  # noqa: E402

# Generous bounds for a slow machine: they only keep a broken run from
# hanging, they measure nothing.
WINDOW_DEADLINE_SECONDS = 60
EXIT_DEADLINE_SECONDS = 60


class Failure(Exception):
    pass


class Program:
    """The application under test, with an environment of its own."""

    def __init__(self, app, display, home, arguments, language="C.UTF-8", theme=None, stderr=None,
                 faults=None):
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # A plain session: no desktop whose theme would swap Qt's dialogs
        # for its own, and English texts unless told otherwise.
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_RUNTIME_DIR": runtime,
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": language,
        }
        if theme:
            # A desktop's theme; its settings kept in memory, as no session
            # bus holds them here.
            self.env.update(QT_QPA_PLATFORMTHEME=theme, GSETTINGS_BACKEND="memory")
        # A sanitizer build is told the same as the tests that started it.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        if faults:
            # The fault shim (tests/tools/fault_injection.cc), preloaded as
            # the command line's fault tests preload it.
            shim, rules = faults
            self.env.update(LD_PRELOAD=shim, QUILLMEND_FAULTS=rules,
                            ASAN_OPTIONS=self.env.get("ASAN_OPTIONS", "") +
                            ":verify_asan_link_order=0")
        self.process = subprocess.Popen([app] + arguments, env=self.env, stderr=stderr)

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool"] + list(arguments), env=self.env,
                                capture_output=True, text=True)
        return result.stdout.split()

    def answer_and_expect_exit(self, window_name, key):
        """Presses `key` in the window (titled `window_name`, or any) as
        soon as it appears; the program must then end, with status 0."""
        try:
            self.press(window_name, key)
            self.expect_exit()
        finally:
            self.stop()

    def press(self, window_name, *keys, not_windows=()):
        """Presses `keys` in the window titled `window_name` (or, for None,
        any window of the program but a progress dialog: a message box,
        which has no title of its own), other than the windows
        `not_windows` (earlier ones, which may not have closed yet), once it
        appears; returns that window."""
        # --all: of the program, and so named (xdotool takes any by default).
        query = ["search", "--all", "--onlyvisible", "--pid", str(self.process.pid)]
        if window_name:
            query += ["--name", "^%s$" % re.escape(window_name)]
        deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
        while True:
            windows = [w for w in self.xdotool(*query) if w not in not_windows]
            if not window_name:
                # A progress dialog shows while a repair takes a moment,
                # which on a loaded machine may be any repair.
                windows = [w for w in windows
                           if not " ".join(self.xdotool("getwindowname", w)).startswith("Repairing ")]
            if windows:
                window = windows[-1]
                break
            if self.process.poll() is not None:
                raise Failure("the program ended (status %d) before showing %s"
                              % (self.process.returncode, window_name or "a window"))
            if time.monotonic() > deadline:
                raise Failure("no window %s appeared" % (window_name or ""))
            time.sleep(0.1)
        self.xdotool("windowfocus", "--sync", window)
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
        return window

    def windows(self):
        """The program's windows now on screen."""
        return self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.process.pid))

    def typed(self, text):
        """Types `text` into the focused field; returns the windows then on
        screen, a completion popup among them (untitled, as a message box
        is), for the caller to pass over."""
        self.xdotool("type", "--delay", "20", text)
        time.sleep(0.3)  # the popup, if any, is up
        return self.windows()

    def save_and_confirm(self, title):
        """Accepts the Save dialog titled `title` as it stands, then closes
        the message that says the copy was saved; the program must end."""
        try:
            dialog = self.press(title, "Return")
            self.press(None, "Return", not_windows=[dialog])  # saved: OK
            self.expect_exit()
        finally:
            self.stop()

    def expect_gone(self, window):
        """The window closes (in time)."""
        deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
        while window in self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)):
            if time.monotonic() > deadline:
                raise Failure("window %s did not close" % window)
            time.sleep(0.1)

    def expect_icon(self, window):
        """The window gets an icon (in time: Qt may set it after mapping)."""
        deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
        while True:
            # The first bytes tell whether there is one.
            icon = subprocess.run(["xprop", "-id", window, "-len", "8", "_NET_WM_ICON"],
                                  env=self.env, capture_output=True, text=True).stdout
            if icon.startswith("_NET_WM_ICON(CARDINAL) = "):
                return
            if time.monotonic() > deadline:
                raise Failure("window %s has no icon: %r" % (window, icon))
            time.sleep(0.1)

    def expect_exit(self):
        try:
            status = self.process.wait(timeout=EXIT_DEADLINE_SECONDS)
        except subprocess.TimeoutExpired:
            self.stop()
            raise Failure("the program did not end")
        if status != 0:
            raise Failure("the program ended with status %d" % status)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class WindowManager:
    """Openbox on the display, as a desktop has a window manager: it
    reparents and places the windows, which changes how a drop finds its
    target."""

    def __init__(self, display, home):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "DISPLAY": display,
               "XDG_CONFIG_HOME": os.path.join(home, "config")}
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Running once it has taken the root window's substructure, which
        # it announces on the root window.
        deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
        while "_NET_SUPPORTING_WM_CHECK(WINDOW)" not in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                capture_output=True, text=True).stdout:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure("the window manager did not start")
            time.sleep(0.1)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def drag_and_drop(program, drag_source, paths, target):
    """Drags `paths` from a program of their own (as from a file manager,
    `drag_source` its command) onto the middle of the window `target`, and
    drops them there; returns the drag source's verdict, "taken" or
    "refused"."""
    source = subprocess.Popen(drag_source + paths, env=program.env, stdout=subprocess.PIPE, bufsize=0)

    def line():
        # A program that dies on the drop leaves the drag source waiting
        # for the answer to it.
        deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
        while not select.select([source.stdout], [], [], 0.1)[0]:
            if program.process.poll() is not None:
                raise Failure("the program ended (status %d) on the drop" % program.process.returncode)
            if time.monotonic() > deadline:
                raise Failure("the drag source said nothing")
        return source.stdout.readline().decode().strip()

    try:
        if line() != "ready":
            raise Failure("the drag source did not start")
        deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
        while not (windows := program.xdotool("search", "--onlyvisible", "--pid", str(source.pid))):
            if time.monotonic() > deadline:
                raise Failure("the drag source has no window")
            time.sleep(0.1)
        geometry = dict(row.strip().split(": ", 1) for row in subprocess.run(
            ["xdotool", "getwindowgeometry", target], env=program.env, capture_output=True,
            text=True).stdout.splitlines()[1:])
        x, y = (int(n) for n in geometry["Position"].split(" ")[0].split(","))
        width, height = (int(n) for n in geometry["Geometry"].split("x"))
        program.xdotool("mousemove", "--window", windows[0], "20", "20")
        program.xdotool("mousedown", "1")
        # In steps, as a hand moves: each motion is a message of the drag.
        pointer = dict(item.split(":") for item in program.xdotool("getmouselocation"))
        start = int(pointer["x"]), int(pointer["y"])
        for step in range(1, 11):
            program.xdotool("mousemove", str(start[0] + (x + width // 2 - start[0]) * step // 10),
                            str(start[1] + (y + height // 2 - start[1]) * step // 10))
            time.sleep(0.05)
        program.xdotool("mouseup", "1")
        verdict = line()
        source.wait(timeout=EXIT_DEADLINE_SECONDS)
    finally:
        if source.poll() is None:
            source.kill()
            source.wait()
    return verdict.removeprefix("drag ended: ")


def drop_on_the_instructions(args, display, scratch):
    sources = {
        "Qt": [args.drag_source],  # as KDE's file manager
        "GTK": [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "drag_source.py")],
    }
    with WindowManager(display, scratch):
        for (toolkit, drag_source), theme in itertools.product(sources.items(), (None, "gtk3")):
            for case in ("document", "package", "document and text file"):
                # Each drop from a folder of its own, which then holds the
                # copy beside what was dropped.
                place = tempfile.mkdtemp(dir=scratch)
                if case == "package":
                    folder = os.path.join(place, "My Fonts")
                    dropped = [make_package(args, folder)]
                else:
                    folder, document, _ = damaged_sample(args, place)
                    dropped = [document]
                if case == "document and text file":
                    dropped.append(os.path.join(folder, "notes.txt"))
                    with open(dropped[-1], "w") as f:
                        f.write("not a document\n")
                program = Program(args.app, display, scratch, [], theme=theme)
                try:
                    instructions = program.press(None)
                    verdict = drag_and_drop(program, drag_source, dropped, instructions)
                    if verdict != "taken":
                        raise Failure("the drop was %s" % verdict)
                    title = save_dialog_title(os.path.basename(dropped[0]))
                    dialog = program.press(title, "Return", not_windows=[instructions])
                    shown = [instructions, dialog]
                    shown.append(program.press(None, "Return", not_windows=shown))  # saved: OK
                    if len(dropped) > 1:
                        # The text file is named once the batch is done
                        # (what the box says is TestDocumentIntake's).
                        program.press(None, "Return", not_windows=shown)
                    program.expect_exit()
                except Failure as failure:
                    raise Failure("%s from %s, theme %s: %s" % (case, toolkit, theme, failure))
                finally:
                    program.stop()
                if case == "package":
                    check_package_copy(args, folder)
                elif not os.path.isfile(os.path.join(folder, "Fixed - Sample.glyphs")):
                    raise Failure("the %s dropped from %s (theme %s) was not repaired" % (case, toolkit, theme))


def save_dialog_title(document):
    return 'Save the repaired copy of "%s"' % document


def damaged_sample(args, scratch):
    """The damaged sample in a folder "My Fonts" of its own: the folder,
    the document's path and its bytes."""
    folder = os.path.join(scratch, "My Fonts")
    os.mkdir(folder)
    document = os.path.join(folder, "Sample.glyphs")
    shutil.copyfile(args.sample, document)
    with open(document, "rb") as f:
        return folder, document, f.read()


def repair_dropped_document(args, display, scratch):
    folder, document, damaged = damaged_sample(args, scratch)

    # The Save dialog proposes the copy's name in the document's folder:
    # confirming it as it stands must save there.
    Program(args.app, display, scratch, [document]).save_and_confirm(save_dialog_title("Sample.glyphs"))

    copy = os.path.join(folder, "Fixed - Sample.glyphs")
    if sorted(os.listdir(folder)) != ["Fixed - Sample.glyphs", "Sample.glyphs"]:
        raise Failure("the folder holds %s" % sorted(os.listdir(folder)))
    with open(document, "rb") as f:
        if f.read() != damaged:
            raise Failure("the document itself was changed")
    with open(copy, encoding="utf-8") as f:
        repaired = openstep_plist.load(f)
    with open(args.intact, encoding="utf-8") as f:
        intact = openstep_plist.load(f)
    if repaired != intact:
        raise Failure("the saved copy does not read as the intact document")
    if repaired["familyName"] != "\u3086\u3081\u307f\u660e\u671d":
        raise Failure("familyName reads %r" % repaired["familyName"])


def make_package(args, folder):
    """A damaged package Sample.glyphspackage in `folder`: the sample as its
    fontinfo.plist, and a glyph file with a damaged note."""
    package = os.path.join(folder, "Sample.glyphspackage")
    os.makedirs(os.path.join(package, "glyphs"))
    shutil.copyfile(args.sample, os.path.join(package, "fontinfo.plist"))
    with open(os.path.join(package, "glyphs", "a.glyph"), "w", encoding="utf-8") as f:
        f.write('{\nglyphname = a;\nnote = "\\UFFE3\\UFF81\\UFF82";\n}\n')
    return package


def check_package_copy(args, folder):
    """The folder holds the package and its copy, which reads repaired."""
    copy = os.path.join(folder, "Fixed - Sample.glyphspackage")
    if sorted(os.listdir(folder)) != ["Fixed - Sample.glyphspackage", "Sample.glyphspackage"]:
        raise Failure("the folder holds %s" % sorted(os.listdir(folder)))
    with open(os.path.join(copy, "fontinfo.plist"), encoding="utf-8") as f:
        repaired = openstep_plist.load(f)
    with open(args.intact, encoding="utf-8") as f:
        if repaired != openstep_plist.load(f):
            raise Failure("the copy's fontinfo.plist does not read as the intact document")
    with open(os.path.join(copy, "glyphs", "a.glyph"), encoding="utf-8") as f:
        if openstep_plist.load(f)["note"] != "\u3042":
            raise Failure("the copy's glyph file was not repaired")


def repair_dropped_package(args, display, scratch):
    folder = os.path.join(scratch, "My Fonts")
    package = make_package(args, folder)
    Program(args.app, display, scratch, [package]).save_and_confirm(save_dialog_title("Sample.glyphspackage"))
    check_package_copy(args, folder)


def refused_place_asks_again(args, display, scratch):
    """The user picks the document itself as the copy's place: the program
    says, without asking first whether to replace it, that it never writes
    to the document, and the Save dialog comes back for another place;
    Cancel ends it."""
    folder, document, damaged = damaged_sample(args, scratch)
    program = Program(args.app, display, scratch, [document])
    try:
        program.press(save_dialog_title("Sample.glyphs"), "ctrl+a")
        before = program.typed("Sample.glyphs")
        program.xdotool("key", "Return")
        refusal = program.press(None, "Return", not_windows=before)  # OK
        program.press(save_dialog_title("Sample.glyphs"), "Escape", not_windows=before + [refusal])
        program.expect_exit()
    finally:
        program.stop()
    if sorted(os.listdir(folder)) != ["Sample.glyphs"]:
        raise Failure("the folder holds %s" % sorted(os.listdir(folder)))
    with open(document, "rb") as f:
        if f.read() != damaged:
            raise Failure("the document itself was changed")


def replace_existing_package(args, display, scratch):
    """A package copy that exists is a document to replace, not a folder to
    save into: asked first, then replaced whole."""
    folder = os.path.join(scratch, "My Fonts")
    package = make_package(args, folder)
    old = os.path.join(folder, "Fixed - Sample.glyphspackage")
    os.makedirs(os.path.join(old, "glyphs"))
    with open(os.path.join(old, "glyphs", "stale.glyph"), "w") as f:
        f.write("{}")
    program = Program(args.app, display, scratch, [package])
    try:
        dialog = program.press(save_dialog_title("Sample.glyphspackage"), "Return")
        question = program.press(None, "alt+r", not_windows=[dialog])  # Replace
        program.press(None, "Return", not_windows=[dialog, question])  # saved: OK
        program.expect_exit()
    finally:
        program.stop()
    if os.path.exists(os.path.join(old, "glyphs", "stale.glyph")):
        raise Failure("the replaced package was saved into, not replaced")
    check_package_copy(args, folder)


def interrupt(program, interrupted):
    """Sends SIGTERM as soon as `interrupted()` holds; the program must then
    end by it. False when the program ended first."""
    while program.process.poll() is None and not interrupted():
        time.sleep(0.0005)
    if program.process.poll() is not None:
        return False
    program.process.send_signal(signal.SIGTERM)
    try:
        status = program.process.wait(timeout=EXIT_DEADLINE_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end on SIGTERM")
    if status != -signal.SIGTERM:
        raise Failure("the program ended with status %d, not by SIGTERM" % status)
    return True


def signal_while_saving(args, display, scratch):
    """SIGTERM while a large copy is written: the program ends by it, and
    the unfinished copy goes with it."""
    folder = os.path.join(scratch, "My Fonts")
    os.mkdir(folder)
    document = os.path.join(folder, "Big.glyphs")
    # A copy that takes a while to write: many copies of the sample's glyphs.
    with open(args.sample, "rb") as f:
        sample = f.read()
    with open(document, "wb") as f:
        f.write(sample[:sample.rindex(b"}")] + b"extra = (\n")
        block = b'{glyphname = a; note = "\\UFFE3\\UFF81\\UFF82";},\n' * 4096
        for _ in range((128 << 20) // len(block)):
            f.write(block)
        f.write(b");\n}\n")

    def unfinished():
        return any(".unfinished-" in name for name in os.listdir(folder))

    # The copy may, rarely, be finished before the signal: then again.
    for _ in range(5):
        program = Program(args.app, display, scratch, [document])
        try:
            program.press(save_dialog_title("Big.glyphs"), "Return")
            if interrupt(program, unfinished):
                break
        finally:
            program.stop()
        os.unlink(os.path.join(folder, "Fixed - Big.glyphs"))
    else:
        raise Failure("the copy was always finished before it could be interrupted")
    if sorted(os.listdir(folder)) != ["Big.glyphs"]:
        raise Failure("the folder holds %s" % sorted(os.listdir(folder)))


def signal_while_replacing_package(args, display, scratch):
    """The signal comes once the copy has taken the old package's name, while
    the old package, now under the copy's hidden name, is removed: a step
    that holds the signals, during which they must wait however many threads
    the program has."""
    folder = os.path.join(scratch, "My Fonts")
    package = make_package(args, folder)
    old = os.path.join(folder, "Fixed - Sample.glyphspackage")
    stale = os.path.join(old, "glyphs", "stale0.glyph")

    def make_old_package():
        # Large enough that its removal takes a while.
        os.makedirs(os.path.join(old, "glyphs"))
        for i in range(20000):
            with open(os.path.join(old, "glyphs", "stale%d.glyph" % i), "w") as f:
                f.write("{}")

    for _ in range(5):
        make_old_package()
        program = Program(args.app, display, scratch, [package])
        try:
            dialog = program.press(save_dialog_title("Sample.glyphspackage"), "Return")
            program.press(None, "alt+r", not_windows=[dialog])  # Replace
            if interrupt(program, lambda: not os.path.exists(stale)):
                break
        finally:
            program.stop()
        shutil.rmtree(old)
    else:
        raise Failure("the old package was always removed before the signal")
    check_package_copy(args, folder)


def about_from_the_instructions(args, display, scratch):
    """Started alone: the instructions' About button shows the About window
    in front, Escape closes it, the instructions come back, Quit ends."""
    program = Program(args.app, display, scratch, [])
    try:
        # Both windows carry the application's icon, for the window
        # manager's title bar and task switcher.
        instructions = program.press(None)
        program.expect_icon(instructions)
        program.press(None, "Tab", "space")  # About Quillmend
        about = program.press("Quillmend", not_windows=[instructions])
        program.expect_icon(about)
        program.press("Quillmend", "Escape", not_windows=[instructions])
        program.expect_gone(about)
        program.press(None, "Return", not_windows=[instructions, about])  # Quit
        program.expect_exit()
    finally:
        program.stop()


def instructions_then_quit(args, display, scratch):
    # Quit is the dialog's default button (beside About where, as here, no
    # global menu bar shows).
    Program(args.app, display, scratch, []).answer_and_expect_exit(None, "Return")


def open_from_the_instructions(args, display, scratch):
    folder, document, _ = damaged_sample(args, scratch)
    package = make_package(args, folder)
    for chosen, title in ((document, "Sample.glyphs"), (package, "Sample.glyphspackage")):
        program = Program(args.app, display, scratch, [])
        try:
            instructions = program.press(None, "alt+o")  # Open…
            program.press("Choose the Glyphs Documents to Repair", "ctrl+a", not_windows=[instructions])
            before = program.typed(chosen)
            program.xdotool("key", "Return")
            dialog = program.press(save_dialog_title(title), "Return", not_windows=before)
            program.press(None, "Return", not_windows=before + [dialog])  # saved: OK
            program.expect_exit()
        finally:
            program.stop()
    if not os.path.exists(os.path.join(folder, "Fixed - Sample.glyphs")):
        raise Failure("the document chosen was not repaired")
    os.unlink(os.path.join(folder, "Fixed - Sample.glyphs"))
    os.unlink(document)
    check_package_copy(args, folder)


def write_large_document(path, size):
    """A document of about `size` bytes, damaged all through, whose copy
    takes a while to write."""
    with open(path, "wb") as f:
        f.write(b"{\nextra = (\n")
        block = b'{glyphname = a; note = "\\UFFE3\\UFF81\\UFF82";},\n' * 4096
        for _ in range(size // len(block)):
            f.write(block)
        f.write(b");\n}\n")


def cancel_a_long_repair(args, display, scratch):
    folder = os.path.join(scratch, "My Fonts")
    os.mkdir(folder)
    document = os.path.join(folder, "Big.glyphs")
    write_large_document(document, 256 << 20)
    # Each block of the copy (1 MiB) is written 20 ms late, so that the copy
    # takes seconds however fast the disk is, and the progress dialog is
    # there to cancel (it shows after 400 ms); the windows go on meanwhile.
    program = Program(args.app, display, scratch, [document],
                      faults=(args.fault_injection, "write:file=slow"))
    try:
        program.press(save_dialog_title("Big.glyphs"), "Return")
        program.press('Repairing "Big.glyphs"\u2026', "Escape")
        program.expect_exit()
    finally:
        program.stop()
    if sorted(os.listdir(folder)) != ["Big.glyphs"]:
        raise Failure("the folder holds %s" % sorted(os.listdir(folder)))


def gtk_dialogs_ask_once(args, display, scratch):
    folder, document, _ = damaged_sample(args, scratch)
    package = make_package(args, folder)
    old_copy = os.path.join(folder, "Fixed - Sample.glyphs")
    with open(old_copy, "w") as f:
        f.write("{}")
    old_package = os.path.join(folder, "Fixed - Sample.glyphspackage")
    os.makedirs(os.path.join(old_package, "glyphs"))
    with open(os.path.join(old_package, "glyphs", "stale.glyph"), "w") as f:
        f.write("{}")
    for chosen, title in ((document, "Sample.glyphs"), (package, "Sample.glyphspackage")):
        program = Program(args.app, display, scratch, [chosen], theme="gtk3")
        try:
            # A second question, GTK's before ours, would take this alt+r
            # and leave ours to the Return meant for the last message,
            # where it cancels: the program would not end.
            dialog = program.press(save_dialog_title(title), "Return")
            question = program.press(None, "alt+r", not_windows=[dialog])  # Replace
            program.press(None, "Return", not_windows=[dialog, question])  # saved: OK
            program.expect_exit()
        finally:
            program.stop()
    with open(old_copy, encoding="utf-8") as f:
        if openstep_plist.load(f)["familyName"] != "\u3086\u3081\u307f\u660e\u671d":
            raise Failure("the copy was not replaced")
    os.unlink(old_copy)
    os.unlink(document)
    if os.path.exists(os.path.join(old_package, "glyphs", "stale.glyph")):
        raise Failure("the package copy was saved into, not replaced")
    check_package_copy(args, folder)


SCENARIOS = {
    "open_from_the_instructions": open_from_the_instructions,
    "cancel_a_long_repair": cancel_a_long_repair,
    "gtk_dialogs_ask_once": gtk_dialogs_ask_once,
    "drop_on_the_instructions": drop_on_the_instructions,
    "about_from_the_instructions": about_from_the_instructions,
    "repair_dropped_document": repair_dropped_document,
    "refused_place_asks_again": refused_place_asks_again,
    "replace_existing_package": replace_existing_package,
    "repair_dropped_package": repair_dropped_package,
    "instructions_then_quit": instructions_then_quit,
    "signal_while_saving": signal_while_saving,
    "signal_while_replacing_package": signal_while_replacing_package,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the quillmend executable")
    parser.add_argument("--sample", required=True, help="a damaged document")
    parser.add_argument("--intact", required=True, help="the same document intact")
    parser.add_argument("--drag-source", help="the program that drags files (drag_source)")
    parser.add_argument("--fault-injection", help="the fault shim (fault_injection)")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
        try:
            SCENARIOS[args.scenario](args, display.name, scratch)
        except Failure as failure:
            print("FAIL: %s: %s" % (args.scenario, failure), file=sys.stderr)
            return 1
    print("PASS: %s" % args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
