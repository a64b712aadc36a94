// What the Save dialog for a repaired copy proposes: the document's folder,
// the name "Fixed - " and the document's name, and the Glyphs document type
// as its filter.

#ifndef QUILLMEND_APP_SAVEDIALOGOPTIONS_H
#define QUILLMEND_APP_SAVEDIALOGOPTIONS_H

#include <QString>

#include "repair/document/file_types.h"
#include "repair/document/fix.h"

struct SaveDialogOptions
{
    QString directory; // where the dialog opens
    QString proposedName; // the file name it proposes
    QString nameFilter; // "glyphs (*.glyphs)"; empty: every file
    QString defaultSuffix; // added to a name typed without one; "glyphs"
    QString title; // names the document the copy is of

    bool operator==(const SaveDialogOptions&) const = default;
};

/// The options for the copy that `request` asks a place for.
SaveDialogOptions saveDialogOptionsFor(const repair::SaveRequest& request);

/// Qt's name filter for a file type: its name and the patterns of its
/// extensions, as in "glyphs (*.glyphs)".
QString nameFilterFor(const repair::FileType& type);

#endif // QUILLMEND_APP_SAVEDIALOGOPTIONS_H
