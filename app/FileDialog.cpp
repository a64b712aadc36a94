#include "app/FileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace
{
    std::function<QString(const SaveDialogOptions&)>& testResponder()
    {
        static std::function<QString(const SaveDialogOptions&)> responder;
        return responder;
    }
} // namespace

QString FileDialog::getSaveFileName(const SaveDialogOptions& options)
{
    if (testResponder()) {
        return testResponder()(options);
    }
    const std::unique_ptr<QFileDialog> dialog = createSaveDialog(options);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

std::unique_ptr<QFileDialog> FileDialog::createSaveDialog(const SaveDialogOptions& options)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString(), options.directory, options.nameFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(options.defaultSuffix);
    dialog->selectFile(QDir(options.directory).filePath(options.proposedName));
    return dialog;
}

void FileDialog::setTestResponder(std::function<QString(const SaveDialogOptions&)> responder)
{
    testResponder() = std::move(responder);
}
