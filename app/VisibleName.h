// Names of files and folders as the application's messages, titles and
// questions show them: with nothing hidden in them. A name may hold a
// character that turns the text after it round (U+202E, so that
// "invoice<U+202E>gnp.glyphs" reads as a PNG image) or that cannot be seen;
// each such character is shown as its code point, <U+202E>, as the
// findings of a report show theirs (repair::VisibleText). A name the user
// edits (the Save dialog's) stays the real one.

#ifndef QUILLMEND_APP_VISIBLENAME_H
#define QUILLMEND_APP_VISIBLENAME_H

#include <QString>

/// `name` (a file's name or a path) as a message shows it.
QString visibleName(const QString& name);

#endif // QUILLMEND_APP_VISIBLENAME_H
