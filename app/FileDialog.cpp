/*
 * Shows the Save and Open dialogs, built on a QFileDialog subclass that treats a package folder as
 * a document to choose rather than a folder to browse. Each public call first checks its test
 * responder, a function-local static; when one is set, it answers and no dialog is built.
 * Otherwise the call creates the dialog, runs it modally and returns the selection.
 */
#include "app/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/localize/LocalizedTexts.h"
#include "repair/document/document_name.h"

namespace
{
    bool isPackage(const QFileInfo& entry)
    {
        return entry.isDir()
               && repair::DocumentKindOf(entry.fileName().toStdString()) == repair::DocumentKind::kPackage;
    }

    // Qt's own dialog, where the platform has none, with a package (a
    // folder named as one) taken as a document: chosen, not opened, when
    // the user accepts it or tries to enter it. (The platform's dialogs
    // call accept() too, once they are closed: the choice then stands.)
    class DocumentDialog : public QFileDialog
    {
    public:
        DocumentDialog(const QString& title, const QString& directory, const QString& filter)
            : QFileDialog(nullptr, title, directory, filter)
        {
            // Entering a package, by double-click or typed path, goes back to its parent folder,
            // selects the package there and closes the dialog with it as the choice.
            connect(this, &QFileDialog::directoryEntered, this, [this](const QString& entered) {
                const QFileInfo folder(entered);
                // m_choosing keeps any directoryEntered that setDirectory or selectFile may raise
                // while backing out from acting on it again.
                if (isPackage(folder) && !m_choosing) {
                    // Back out of it, and choose it.
                    m_choosing = true;
                    setDirectory(folder.absolutePath());
                    selectFile(folder.fileName());
                    m_choosing = false;
                    // QDialog::accept closes the dialog directly; QFileDialog::accept would check
                    // the selection again.
                    QDialog::accept();
                }
            });
        }

        void accept() override
        {
            const QStringList files = selectedFiles();
            // A selection counts as documents when each entry is a package, or, in Open mode, an
            // existing file; a new name typed into Save is neither.
            const bool allDocuments
                = !files.isEmpty() && std::all_of(files.cbegin(), files.cend(), [this](const QString& file) {
                      const QFileInfo chosen(file);
                      return isPackage(chosen) || (acceptMode() == AcceptOpen && chosen.isFile());
                  });
            // Several documents, or one package, are accepted directly, since QFileDialog::accept
            // would enter a selected folder instead of choosing it; every other case, such as one
            // plain file, gets Qt's usual checks.
            if (allDocuments && files.size() > 1) {
                QDialog::accept();
            } else if (allDocuments && isPackage(QFileInfo(files.constFirst()))) {
                QDialog::accept();
            } else {
                QFileDialog::accept();
            }
        }

    private:
        bool m_choosing = false;
    };

    // An empty std::function here means no responder, so dialogs are shown.
    std::function<QString(const SaveDialogOptions&)>& testResponder()
    {
        static std::function<QString(const SaveDialogOptions&)> responder;
        return responder;
    }

    std::function<QStringList()>& openTestResponder()
    {
        static std::function<QStringList()> responder;
        return responder;
    }
} // namespace

QString FileDialog::getSaveFileName(const SaveDialogOptions& options)
{
    if (testResponder()) {
        return testResponder()(options);
    }
    const std::unique_ptr<QFileDialog> dialog = createSaveDialog(options);
    // Cancelling, or accepting with nothing selected, gives the empty string that callers read as
    // cancelled.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

QStringList FileDialog::getOpenFileNames(const QString& title)
{
    if (openTestResponder()) {
        return openTestResponder()();
    }
    const std::unique_ptr<QFileDialog> dialog = createOpenDialog(title);
    if (dialog->exec() != QDialog::Accepted) {
        return {};
    }
    return dialog->selectedFiles();
}

std::unique_ptr<QFileDialog> FileDialog::createSaveDialog(const SaveDialogOptions& options)
{
    auto dialog = std::make_unique<DocumentDialog>(options.title, options.directory, options.nameFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDefaultSuffix(options.defaultSuffix);
    // Selecting the full path starts the dialog in options.directory with the proposed name filled
    // in.
    dialog->selectFile(QDir(options.directory).filePath(options.proposedName));
    return dialog;
}

std::unique_ptr<QFileDialog> FileDialog::createOpenDialog(const QString& title)
{
    auto dialog = std::make_unique<DocumentDialog>(
        title, QDir::homePath(), QStringLiteral("Glyphs (*.glyphs *.glyphspackage)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFiles allows several files to be chosen at once, and accept() above passes such a
    // selection on directly.
    dialog->setFileMode(QFileDialog::ExistingFiles);
#ifndef Q_OS_MACOS
    // Other platforms' dialogs choose files or folders, never both.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
#endif
    return dialog;
}

void FileDialog::setTestResponder(std::function<QString(const SaveDialogOptions&)> responder)
{
    testResponder() = std::move(responder);
}

void FileDialog::setOpenTestResponder(std::function<QStringList()> responder)
{
    openTestResponder() = std::move(responder);
}
