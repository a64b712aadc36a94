#!/usr/bin/env python3
"""Drags files onto another program as GNOME's file manager does (drag_source
is the same as a Qt program, as KDE's is): a small
GTK window which, when a button is pressed in it and the pointer moves,
starts a drag of text/uri-list holding a file:// URL for each argument.
The test moves the pointer and releases the button with xdotool, so that
the drop goes through X11's drag-and-drop protocol (XDND) to whatever
window is under the pointer.

Prints "ready" once its window is up, and "drag ended: taken" or "drag
ended: refused" when the drag is over; ends then."""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def main():
    uris = [GLib.filename_to_uri(path, None) for path in sys.argv[1:]]
    window = Gtk.Window(title="Drag source")
    window.set_default_size(120, 80)
    area = Gtk.EventBox()
    window.add(area)
    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK,
                         [Gtk.TargetEntry.new("text/uri-list", 0, 0)], Gdk.DragAction.COPY)
    refused = []

    def data_get(widget, context, selection, info, time):
        selection.set_uris(uris)

    def drag_failed(widget, context, result):
        refused.append(result)
        return True  # no animation of the icon flying back

    def drag_end(widget, context):
        print("drag ended: %s" % ("refused" if refused else "taken"), flush=True)
        Gtk.main_quit()

    area.connect("drag-data-get", data_get)
    area.connect("drag-failed", drag_failed)
    area.connect("drag-end", drag_end)
    window.connect("map-event", lambda *_: print("ready", flush=True))
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
