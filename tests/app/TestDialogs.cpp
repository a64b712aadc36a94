// The real dialogs that the wrappers show: the message boxes, the
// instruction dialog with its buttons and as a drop target, the question
// before a replacement, and the Save and Open dialogs.

#include <QtTest>

#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "app/FileDialog.h"
#include "app/MessageBox.h"

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instructionDialogHasOneButton()
    {
        const auto box = MessageBox::create(
            {MessageBox::Kind::Instructions, "Quillmend v1.0.0", "First sentence. Second sentence.", "Quit", {}, {}});
        QCOMPARE(box->text(), QStringLiteral("Quillmend v1.0.0"));
        QCOMPARE(box->informativeText(), QStringLiteral("First sentence. Second sentence."));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("Quit"));
        QCOMPARE(box->defaultButton(), box->buttons().first());
        QVERIFY(box->windowTitle().isEmpty());

        const auto withAbout = MessageBox::create(
            {MessageBox::Kind::Instructions, "Quillmend v1.0.0", "Sentence.", "Quit", "About Quillmend", "Open…"});
        QCOMPARE(withAbout->buttons().size(), 3);
        QCOMPARE(withAbout->defaultButton()->text(), QStringLiteral("Quit"));
        QCOMPARE(withAbout->escapeButton()->text(), QStringLiteral("Quit"));
        QVERIFY(withAbout->acceptDrops());
    }

    // A drag is taken when it holds a document, and its drop closes the
    // dialog with everything dropped (what is no document is named later),
    // once the drop event has returned: the platform's drag-and-drop code
    // goes on using the window's native window after it (the real drop
    // from another program: end_to_end_test.py drop_on_the_instructions).
    void instructionDialogTakesDroppedDocuments_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("taken");
        // Whether the drop event carries the drag's data: a drag from
        // another Qt program over X11 gives it while it moves, not on the
        // drop.
        QTest::addColumn<bool>("dataOnDrop");
        QTest::newRow("a document") << QStringList{"Font.glyphs"} << true << true;
        QTest::newRow("a package") << QStringList{"Font.glyphspackage"} << true << true;
        QTest::newRow("a document among others") << QStringList{"notes.txt", "Font.glyphs"} << true << true;
        QTest::newRow("no document") << QStringList{"notes.txt", "Font.ufo"} << false << true;
        QTest::newRow("data withheld on the drop") << QStringList{"notes.txt", "Font.glyphs"} << true << false;
    }

    void instructionDialogTakesDroppedDocuments()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, taken);
        QFETCH(bool, dataOnDrop);
        QList<QUrl> urls;
        QStringList paths;
        for (const QString& name : names) {
            paths << QDir::temp().filePath(name);
            urls << QUrl::fromLocalFile(paths.last());
        }
        QMimeData data;
        data.setUrls(urls);
        const auto box = MessageBox::create(
            {MessageBox::Kind::Instructions, "Quillmend v1.0.0", "Sentence.", "Quit", {}, "Open…"});
        box->show();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.get(), &enter);
        QCOMPARE(enter.isAccepted(), taken);
        if (taken) {
            const QMimeData withheld;
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, dataOnDrop ? &data : &withheld, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(box.get(), &drop);
            QVERIFY(drop.isAccepted());
            QVERIFY(box->windowHandle() != nullptr && box->windowHandle()->handle() != nullptr);
            QVERIFY(box->isVisible());
            QTRY_VERIFY(!box->isVisible());
            QCOMPARE(box->property("dropped").toStringList(), paths);
        }
    }

    // Before a replacement: Cancel is what Enter and Escape do.
    void replaceQuestionDefaultsToCancel()
    {
        const auto box
            = MessageBox::create({MessageBox::Kind::Question, "\"A.glyphs\" already exists.", {}, "&Replace", {}, {}});
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->buttons().size(), 2);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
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
        const auto box = MessageBox::create({kind, "This is not a Glyphs file.", {}, {}, {}, {}});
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
        // The platform's own where Qt has one; none asks before a file is
        // replaced, as the application asks once itself.
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!dialog->testOption(QFileDialog::DontUseNativeDialog));
    }

    // In Qt's own dialog a package is a document: accepted, or entered as
    // a folder would be, it is chosen, in the Open and the Save dialog.
    void packagesAreChosenNotOpened_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("enter");
        QTest::newRow("open, accepted") << false << false;
        QTest::newRow("open, entered") << false << true;
        QTest::newRow("save, accepted") << true << false;
        QTest::newRow("save, entered") << true << true;
    }

    void packagesAreChosenNotOpened()
    {
        QFETCH(bool, save);
        QFETCH(bool, enter);
        QTemporaryDir folder;
        const QString package = folder.filePath("Fixed - Font.glyphspackage");
        QVERIFY(QDir().mkpath(package + "/glyphs"));
        const auto dialog
            = save ? FileDialog::createSaveDialog({folder.path(), "Fixed - Font.glyphspackage",
                                                   "glyphspackage (*.glyphspackage)", "glyphspackage", "Save"})
                   : FileDialog::createOpenDialog("Open");
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(folder.path());
        dialog->selectFile(package);
        if (enter) {
            dialog->setDirectory(package);
            Q_EMIT dialog->directoryEntered(package);
        } else {
            QMetaObject::invokeMethod(dialog.get(), "accept"); // as its button does
        }
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{package});
    }

    void openDialogTakesDocumentsAndPackages()
    {
        const auto dialog = FileDialog::createOpenDialog("Choose");
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose"));
        QVERIFY(dialog->nameFilters().constFirst().contains("*.glyphspackage"));
    }
};

QTEST_MAIN(TestDialogs)
#include "TestDialogs.moc"
