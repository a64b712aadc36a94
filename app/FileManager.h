// The desktop's file manager, asked to show saved copies: on Linux through
// the freedesktop FileManager1 D-Bus interface, which file managers offer
// on the session bus (the copies are then selected in their folders); on
// macOS, Finder. Elsewhere, or with no such file manager running, nothing
// offers to show them.

#ifndef QUILLMEND_APP_FILEMANAGER_H
#define QUILLMEND_APP_FILEMANAGER_H

#include <QStringList>

namespace FileManager
{
    /// Whether showItems can be asked on this desktop now.
    bool canShowItems();
    /// Shows the files or folders at `paths`, selected, in the file manager.
    void showItems(const QStringList& paths);
} // namespace FileManager

#endif // QUILLMEND_APP_FILEMANAGER_H
