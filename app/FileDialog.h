// The file dialogs: Save, for a repaired copy, and Open, for the documents
// to repair; behind calls that tests can answer in advance instead of
// showing a dialog.
//
// Save is Qt's file dialog, which is the platform's own on macOS and
// Windows and on Linux desktops that offer one (GTK's, through Qt's GTK
// theme). It never asks before a file is replaced: the application asks,
// once, whichever dialog was shown, after it has made sure that the place
// is one the copy may go to. Open takes documents and packages in one
// chooser: the platform's where it treats a package as a document (macOS,
// where the package type is declared), else Qt's own, where a package is
// chosen like a file rather than opened like a folder.

#ifndef QUILLMEND_APP_FILEDIALOG_H
#define QUILLMEND_APP_FILEDIALOG_H

#include <QString>
#include <QStringList>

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
    /// Shows a modal Open dialog titled `title`; the chosen paths, or none
    /// when the user cancelled.
    static QStringList getOpenFileNames(const QString& title);

    /// The dialogs that the calls above show.
    static std::unique_ptr<QFileDialog> createSaveDialog(const SaveDialogOptions& options);
    static std::unique_ptr<QFileDialog> createOpenDialog(const QString& title);

    /// Tests: from now on the responders answer instead of a dialog. An
    /// empty function shows dialogs again.
    static void setTestResponder(std::function<QString(const SaveDialogOptions&)> responder);
    static void setOpenTestResponder(std::function<QStringList()> responder);
};

#endif // QUILLMEND_APP_FILEDIALOG_H
