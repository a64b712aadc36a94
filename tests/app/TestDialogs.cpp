// The real dialogs that the wrappers show: the message boxes, the
// instruction dialog with its one button, and the Save dialog with what it
// proposes.

#include <QtTest>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/FileDialog.h"
#include "app/MessageBox.h"

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instructionDialogHasOneButton()
    {
        const auto box = MessageBox::create(
            {MessageBox::Kind::Instructions, "Quillmend v1.0.0", "First sentence. Second sentence.", "Quit", {}});
        QCOMPARE(box->text(), QStringLiteral("Quillmend v1.0.0"));
        QCOMPARE(box->informativeText(), QStringLiteral("First sentence. Second sentence."));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("Quit"));
        QCOMPARE(box->defaultButton(), box->buttons().first());
        QVERIFY(box->windowTitle().isEmpty());

        const auto withAbout = MessageBox::create(
            {MessageBox::Kind::Instructions, "Quillmend v1.0.0", "Sentence.", "Quit", "About Quillmend"});
        QCOMPARE(withAbout->buttons().size(), 2);
        QCOMPARE(withAbout->defaultButton()->text(), QStringLiteral("Quit"));
        QCOMPARE(withAbout->escapeButton()->text(), QStringLiteral("Quit"));
    }

    void messageBoxes_data()
    {
        QTest::addColumn<MessageBox::Kind>("kind");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("information") << MessageBox::Kind::Information << QMessageBox::Information;
        QTest::newRow("warning") << MessageBox::Kind::Warning << QMessageBox::Warning;
    }

    void messageBoxes()
    {
        QFETCH(MessageBox::Kind, kind);
        QFETCH(QMessageBox::Icon, icon);
        const auto box = MessageBox::create({kind, "This is not a Glyphs file.", {}, {}, {}});
        QCOMPARE(box->text(), QStringLiteral("This is not a Glyphs file."));
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    }

    void saveDialogProposesTheCopy()
    {
        const QString folder = QDir::tempPath();
        const auto dialog
            = FileDialog::createSaveDialog({folder, "Fixed - Font.glyphs", "glyphs (*.glyphs)", "glyphs",
                                            "Save the repaired copy of \"Font.glyphs\""});
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save the repaired copy of \"Font.glyphs\""));
        QCOMPARE(dialog->directory().absolutePath(), QDir(folder).absolutePath());
        QCOMPARE(dialog->selectedFiles(), QStringList{QDir(folder).filePath("Fixed - Font.glyphs")});
        QCOMPARE(dialog->nameFilters(), QStringList{"glyphs (*.glyphs)"});
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("glyphs"));
        // The dialog asks before an existing file is replaced, and is the
        // platform's own where Qt has one.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!dialog->testOption(QFileDialog::DontUseNativeDialog));
    }
};

QTEST_MAIN(TestDialogs)
#include "TestDialogs.moc"
