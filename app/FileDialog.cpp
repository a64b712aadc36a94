#include "app/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/localize/LocalizedTexts.h"
#include "repair/document/document_name.h"

namespace
{
    // Qt's own dialog, where the platform has none, with two changes: a
    // package (a folder named as one) is a document to replace, not a
    // folder to open, and the question before a replacement says what its
    // buttons do.
    class SaveDialog : public QFileDialog
    {
    public:
        SaveDialog(const QString& title, const QString& directory, const QString& filter)
            : QFileDialog(nullptr, title, directory, filter)
        {
        }

        void accept() override
        {
            const QStringList files = selectedFiles();
            if (!files.isEmpty()) {
                const QFileInfo chosen(files.constFirst());
                const bool package = chosen.isDir()
                                     && repair::DocumentKindOf(chosen.fileName().toStdString())
                                            == repair::DocumentKind::kPackage;
                if (package || (chosen.exists() && !chosen.isDir())) {
                    if (confirmReplace(chosen.fileName())) {
                        QDialog::accept();
                    }
                    return;
                }
            }
            QFileDialog::accept();
        }

    private:
        bool confirmReplace(const QString& name)
        {
            QMessageBox question(QMessageBox::Warning, QString(), Localize::Replace_question(name),
                                 QMessageBox::Cancel, this);
            QPushButton* replace = question.addButton(Localize::kReplace(), QMessageBox::AcceptRole);
            question.setDefaultButton(QMessageBox::Cancel);
            question.exec();
            return question.clickedButton() == replace;
        }
    };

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
    auto dialog = std::make_unique<SaveDialog>(options.title, options.directory, options.nameFilter);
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
