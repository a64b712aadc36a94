// The Save dialog, behind a call that tests can answer in advance instead of
// showing a dialog.
//
// It is Qt's file dialog, which is the platform's own on macOS and Windows
// and on Linux desktops that offer one. It asks before it lets the user
// choose a file that exists.

#ifndef QUILLMEND_APP_FILEDIALOG_H
#define QUILLMEND_APP_FILEDIALOG_H

#include <QString>

#include <functional>
#include <memory>

#include "app/SaveDialogOptions.h"

class QFileDialog;

class FileDialog
{
public:
    /// Shows a modal Save dialog; the chosen path, or an empty string when
    /// the user cancelled.
    static QString getSaveFileName(const SaveDialogOptions& options);

    /// The dialog that getSaveFileName shows.
    static std::unique_ptr<QFileDialog> createSaveDialog(const SaveDialogOptions& options);

    /// Tests: from now on the responder answers instead of a dialog. An
    /// empty function shows dialogs again.
    static void setTestResponder(std::function<QString(const SaveDialogOptions&)> responder);
};

#endif // QUILLMEND_APP_FILEDIALOG_H
