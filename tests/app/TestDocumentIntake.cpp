// Which documents of a list are repaired, what is said when none is, the
// quit requests of every path, the instruction dialog and the documents
// chosen or dropped there, and a second list that arrives while the first
// is being repaired.

#include <QtTest>

#include <QTemporaryDir>

#include "RecordingApp.h"
#include "app/ApplicationVersion.h"
#include "app/FileDialog.h"
#include "app/localize/LocalizedTexts.h"
#include "app/localize/Translator.h"

namespace
{
    // Expected log entry when a list holds no document: the kind, a colon, then the message, as
    // RecordingApp records each message box.
    const QString kNotGlyphs = QStringLiteral("information:This is not a Glyphs file.");
    // Expected log entry for the instruction dialog, with fields joined by '|': the title carrying
    // the current short version, the text, the quit button and the open button. It is built from
    // ApplicationVersion, so no row has to change when the version does.
    const QString kInstructions
        = QStringLiteral("instructions:Quillmend v%1|Drop the Glyphs file to App icon. This App fixes the Glyphs file "
                         "which saved a mojibake text.\nYou can also drop them on this window, or choose them with "
                         "Open….|Quit|&Open…")
              .arg(ApplicationVersion::current().shortText());
} // namespace

// Each test drives a RecordingApp and compares its log of repairs, message boxes and quit requests
// with an expected list.
class TestDocumentIntake : public QObject
{
    Q_OBJECT

private:
    // One folder shared by every test function, filled once in initTestCase. The tests only read
    // it, so their order does not matter.
    QTemporaryDir m_folder;

    // Names in the folder; "-" is an absent entry.
    FileReferenceList documents(const QStringList& names) const
    {
        FileReferenceList list;
        for (const QString& name : names) {
            // "-" becomes a default FileReference, the absent entry. Any other name is joined to
            // the folder whether it exists or not, so {"-", "a.glyphs"} gives {absent,
            // <folder>/a.glyphs}.
            list << (name == QLatin1String("-") ? FileReference() : FileReference(m_folder.filePath(name)));
        }
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Empty files are enough, as only the names are judged. The names probe the edges: a whole
        // name ".glyphs", a doubled extension and an extension in capitals.
        for (const char* name : {"a.glyphs", "b.txt", "c.glyphs", ".glyphs", "a.glyphs.txt", "CAPITALS.GLYPHS"}) {
            QFile file(m_folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder named like a document, which must still be refused.
        QVERIFY(QDir(m_folder.path()).mkdir("x.glyphs"));
        // Package folders in both cases, which must be accepted, and a plain "Folder", which must
        // not.
        QVERIFY(QDir(m_folder.path()).mkdir("Font.glyphspackage"));
        QVERIFY(QDir(m_folder.path()).mkdir("Font.GLYPHSPACKAGE"));
        QVERIFY(QDir(m_folder.path()).mkdir("Folder"));
        // A plain file with a package name, which shows that the name alone does not make a
        // package.
        QFile flat(m_folder.filePath("flat.glyphspackage"));
        QVERIFY(flat.open(QIODevice::WriteOnly));
        // The expected texts are English; instructionsInJapanese puts this language back after it
        // switches.
        Translator::install(QStringLiteral("en"));
    }

    void openDocument_data()
    {
        // names are handed to OpenDocument; log is what RecordingApp records; dropItems are the
        // file names DropItems() keeps; isEnd is the expected end state.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("dropItems");
        QTest::addColumn<bool>("isEnd");

        // What is not repaired is named once the batch is done.
        QTest::newRow("a.glyphs, b.txt, c.glyphs")
            << QStringList{"a.glyphs", "b.txt", "c.glyphs"}
            << QStringList{"fix:a.glyphs", "fix:c.glyphs",
                           "information:1 file was not repaired, as it is not a Glyphs document: b.txt", "quit"}
            << QStringList{"a.glyphs", "c.glyphs"} << true;
        // Two groups in one message, the not-a-document names and then the missing ones, parted by
        // a blank line. Each count picks its own singular or plural sentence.
        QTest::newRow("documents, others and one gone")
            << QStringList{"a.glyphs", "b.txt", "gone.glyphs", "Folder"}
            << QStringList{"fix:a.glyphs",
                           "information:2 files were not repaired, as they are not Glyphs documents: b.txt, "
                           "Folder\n\n1 document was not found, so it was not repaired: gone.glyphs",
                           "quit"}
            << QStringList{"a.glyphs"} << true;
        // Absent entries are passed over without being named.
        QTest::newRow("absent entry among accepted ones")
            << QStringList{"-", "a.glyphs", "-"} << QStringList{"fix:a.glyphs", "quit"} << QStringList{"a.glyphs"}
            << true;
        // Duplicates are not merged: each one is repaired and kept.
        QTest::newRow("the same document twice")
            << QStringList{"a.glyphs", "a.glyphs"} << QStringList{"fix:a.glyphs", "fix:a.glyphs", "quit"}
            << QStringList{"a.glyphs", "a.glyphs"} << true;
        QTest::newRow("whole name .glyphs")
            << QStringList{".glyphs"} << QStringList{"fix:.glyphs", "quit"} << QStringList{".glyphs"} << true;
        QTest::newRow("extension in capitals")
            << QStringList{"CAPITALS.GLYPHS"} << QStringList{"fix:CAPITALS.GLYPHS", "quit"}
            << QStringList{"CAPITALS.GLYPHS"} << true;
        // An empty list gets the plain not-a-document message and leaves isEnd false.
        QTest::newRow("empty list") << QStringList{} << QStringList{kNotGlyphs, "quit"} << QStringList{} << false;
        QTest::newRow("folder named x.glyphs")
            << QStringList{"x.glyphs"} << QStringList{kNotGlyphs, "quit"} << QStringList{} << false;
        // The trailing slash a file manager adds is gone from the logged name.
        QTest::newRow("packages: folders named as one, as a file manager hands them")
            << QStringList{"Font.glyphspackage", "Font.GLYPHSPACKAGE/", "Folder", "flat.glyphspackage"}
            << QStringList{"fix:Font.glyphspackage", "fix:Font.GLYPHSPACKAGE",
                           "information:2 files were not repaired, as they are not Glyphs documents: Folder, "
                           "flat.glyphspackage",
                           "quit"}
            << QStringList{"Font.glyphspackage", "Font.GLYPHSPACKAGE"} << true;
        // A document that is gone is said to be, not to be no Glyphs file.
        QTest::newRow("file that does not exist")
            << QStringList{"gone.glyphs"}
            << QStringList{"warning:1 document was not found, so it was not repaired: gone.glyphs", "quit"}
            << QStringList{} << false;
        // Handed over with others, a file that is no document is named.
        QTest::newRow("no document, one gone")
            << QStringList{"b.txt", "gone.glyphs"}
            << QStringList{kNotGlyphs + "\n\n1 file was not repaired, as it is not a Glyphs document: b.txt\n\n1 "
                                        "document was not found, so it was not repaired: gone.glyphs",
                           "quit"}
            << QStringList{} << false;
        // The names are listed in the order they were handed over.
        QTest::newRow("no document among several")
            << QStringList{"b.txt", "Folder", "a.glyphs.txt"}
            << QStringList{kNotGlyphs + "\n\n3 files were not repaired, as they are not Glyphs documents: b.txt, "
                                        "Folder, a.glyphs.txt",
                           "quit"}
            << QStringList{} << false;
        QTest::newRow("a.glyphs.txt") << QStringList{"a.glyphs.txt"} << QStringList{kNotGlyphs, "quit"} << QStringList{}
                                      << false;
        // A list of absent entries only is treated as an empty list.
        QTest::newRow("only absent entries")
            << QStringList{"-", "-"} << QStringList{kNotGlyphs, "quit"} << QStringList{} << false;
    }

    void openDocument()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, log);
        QFETCH(QStringList, dropItems);
        QFETCH(bool, isEnd);

        RecordingApp app;
        app.OpenDocument(documents(names));
        QCOMPARE(app.log, log);
        QStringList kept;
        // Every kept path must lie in the folder; only file names are compared, so the temporary
        // path stays out of the data.
        for (const QString& path : app.DropItems()) {
            QCOMPARE(QFileInfo(path).path(), m_folder.path());
            kept << QFileInfo(path).fileName();
        }
        QCOMPARE(kept, dropItems);
        QCOMPARE(app.isEnd(), isEnd);
    }

    void quitRequests_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");

        // Started without documents: the instructions are shown, then quit is requested.
        QTest::newRow("started alone") << QStringList{"NewDocument"} << QStringList{kInstructions, "quit"};
        // A second call after the end has been reached shows the instructions again, and two quits
        // follow it.
        QTest::newRow("started alone, isEnd already set")
            << QStringList{"NewDocument", "NewDocument"}
            << QStringList{kInstructions, "quit", kInstructions, "quit", "quit"};
        // Here the second list's log opens with two quits before its repairs start.
        QTest::newRow("documents, isEnd already set")
            << QStringList{"a.glyphs", "c.glyphs,a.glyphs"}
            << QStringList{"fix:a.glyphs", "quit", "quit", "fix:c.glyphs", "fix:a.glyphs", "quit"};
        // Unlike the rows above, a list without a document after the end logs just one quit.
        QTest::newRow("no Glyphs document, isEnd already set")
            << QStringList{"NewDocument", "b.txt"} << QStringList{kInstructions, "quit", kNotGlyphs, "quit"};
    }

    // Each call is NewDocument or a comma-separated list for OpenDocument.
    void quitRequests()
    {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, log);

        RecordingApp app;
        for (const QString& call : calls) {
            if (call == QLatin1String("NewDocument")) {
                app.NewDocument();
            } else {
                app.OpenDocument(documents(call.split(QLatin1Char(','))));
            }
        }
        QCOMPARE(app.log, log);
        // Whatever the sequence, the application ends.
        QVERIFY(app.isEnd());
    }

    void instructionsInJapanese()
    {
        // Installed before the RecordingApp is made, so the instructions are built in this
        // language.
        Translator::install(QStringLiteral("ja"));
        RecordingApp app;
        app.NewDocument();
        // English is restored before any check, because a failing QCOMPARE returns at once and
        // would leave this language for later tests.
        Translator::install(QStringLiteral("en"));

        // The instruction dialog and the quit that follows it.
        QCOMPARE(app.log.size(), 2);
        const QStringList parts = app.log.first().split(QLatin1Char('|'));
        // The '|' split must still give four fields after translation.
        QCOMPARE(parts.size(), 4);
        // The title with the version is not translated.
        QCOMPARE(parts[0], "instructions:Quillmend v" + ApplicationVersion::current().shortText());
        QVERIFY(parts[1].startsWith(QStringLiteral(u"Glyphs\u30D5\u30A1\u30A4\u30EB")));
        // The translated text must hold none of the English words.
        QVERIFY(!parts[1].contains(QLatin1String("Drop")));
        QVERIFY(!parts[1].contains(QLatin1String("Open")));
        QCOMPARE(parts[2], QStringLiteral(u"\u7D42\u4E86"));
        QVERIFY(parts[3].startsWith(QStringLiteral(u"\u958B\u304F")));
    }

    // Documents chosen with Open… or dropped on the instruction dialog are
    // taken as documents dropped on the application are; a chooser that is
    // cancelled brings the instructions back.
    void documentsFromTheInstructions_data()
    {
        // Scripted answers for the instruction dialog, one taken each time it is shown.
        QTest::addColumn<QList<MessageBox::Answer>>("answers");
        QTest::addColumn<QStringList>("chosen"); // what Open… gives, in turn
        QTest::addColumn<QStringList>("log");

        // The Open answer carries no dropped paths; the chooser's result comes from the responder.
        const MessageBox::Answer open{MessageBox::Answer::Choice::Open, {}};
        QTest::newRow("opened") << QList<MessageBox::Answer>{open} << QStringList{"a.glyphs,Font.glyphspackage"}
                                << QStringList{kInstructions, "fix:a.glyphs", "fix:Font.glyphspackage", "quit"};
        // An empty entry is a cancelled chooser: the instructions come back. When no scripted
        // answer is left, the next showing ends in quit.
        QTest::newRow("chooser cancelled, then quit")
            << QList<MessageBox::Answer>{open} << QStringList{""}
            << QStringList{kInstructions, kInstructions, "quit"};
        QTest::newRow("chooser cancelled, then opened")
            << QList<MessageBox::Answer>{open, open} << QStringList{"", "c.glyphs"}
            << QStringList{kInstructions, kInstructions, "fix:c.glyphs", "quit"};
        // Dropped paths go through the same sorting as an OpenDocument list, including the message
        // naming b.txt.
        QTest::newRow("dropped, with a file that is no document")
            << QList<MessageBox::Answer>{{MessageBox::Answer::Choice::Drop, {"c.glyphs", "b.txt"}}} << QStringList{}
            << QStringList{kInstructions, "fix:c.glyphs",
                           "information:1 file was not repaired, as it is not a Glyphs document: b.txt", "quit"};
    }

    void documentsFromTheInstructions()
    {
        QFETCH(QList<MessageBox::Answer>, answers);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, log);
        // Dropped names become folder paths before the answers are installed.
        for (MessageBox::Answer& answer : answers) {
            for (QString& path : answer.dropped) {
                path = m_folder.filePath(path);
            }
        }
        MessageBox::setTestInstructionsAnswers(answers);
        // Each chooser call takes the next entry of chosen. SkipEmptyParts turns "" into an empty
        // list, which is how a cancelled chooser is scripted.
        FileDialog::setOpenTestResponder([&] {
            QStringList paths;
            for (const QString& name : chosen.takeFirst().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                paths << m_folder.filePath(name);
            }
            return paths;
        });
        RecordingApp app;
        app.NewDocument();
        // Cleared right after use: the responder captures locals by reference, and a failing
        // compare below would otherwise leave it dangling for other tests.
        FileDialog::setOpenTestResponder({});
        QCOMPARE(app.log, log);
        // Every scripted chooser result was used, no more and no fewer.
        QVERIFY(chosen.isEmpty());
        QVERIFY(app.isEnd());
    }

    void secondListWaitsForTheFirst_data()
    {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("log");

        // The second list is repaired only after the first one's quit, and an extra quit comes
        // before its repair.
        QTest::newRow("with a Glyphs document")
            << QStringList{".glyphs"}
            << QStringList{"fix:a.glyphs", "fix:c.glyphs", "quit", "quit", "fix:.glyphs", "quit"};
        // A second list without a document gets its message after the first list's quit, with a
        // single quit.
        QTest::newRow("without one") << QStringList{"b.txt"}
                                     << QStringList{"fix:a.glyphs", "fix:c.glyphs", "quit", kNotGlyphs, "quit"};
    }

    void secondListWaitsForTheFirst()
    {
        QFETCH(QStringList, second);
        QFETCH(QStringList, log);

        RecordingApp app;
        QStringList dropItemsWhileRepairingC;
        // Called for each repair. While a.glyphs is repaired, the second list arrives in the
        // middle of the first.
        app.onFix = [&](const QString& document) {
            if (QFileInfo(document).fileName() == QLatin1String("a.glyphs")) {
                app.OpenDocument(documents(second));
            } else if (QFileInfo(document).fileName() == QLatin1String("c.glyphs")) {
                // Taken while the first list is still running, after the second list has arrived.
                dropItemsWhileRepairingC = app.DropItems();
            }
        };
        app.OpenDocument(documents({"a.glyphs", "c.glyphs"}));
        QCOMPARE(app.log, log);
        // Two items means DropItems still holds the first list; the second list has not replaced
        // it.
        QCOMPARE(dropItemsWhileRepairingC.size(), 2);
    }

    void quitRequestBeforeEventLoopRuns()
    {
        RecordingApp app;
        // The quit request reaches the real event loop instead of only the log.
        app.realQuit = true;
        // Called before exec(), so the request must be queued and wait for the loop.
        app.NewDocument();
        // Returns only if the request made before it ran reaches it.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void quitRequestWaitsWhileAListIsRepaired()
    {
        RecordingApp app;
        app.realQuit = true;
        bool dialogOpenAtUsersClick = false;
        app.onFix = [&](const QString& document) {
            if (QFileInfo(document).fileName() == QLatin1String("a.glyphs")) {
                app.OpenDocument(documents({"c.glyphs"}));
                return;
            }
            // A modal dialog's own event loop: the quit requests queued by
            // the first list reach it before the user's click does, and must
            // not end it.
            QEventLoop dialog;
            // Queued, this stands for the user's click: it runs only after every event already
            // queued, including the first list's quit requests.
            QMetaObject::invokeMethod(
                &dialog,
                [&] {
                    dialogOpenAtUsersClick = dialog.isRunning();
                    dialog.quit();
                },
                Qt::QueuedConnection);
            // If a queued quit ended this nested loop, the click would find it no longer running.
            dialog.exec();
        };
        // Queued so that the first list is handled inside exec(), as a real delivery would be.
        QMetaObject::invokeMethod(
            &app, [&] { app.OpenDocument(documents({"a.glyphs"})); }, Qt::QueuedConnection);
        // exec() returns 0 only once the last quit request has reached the main loop.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(dialogOpenAtUsersClick);
        QCOMPARE(app.log, (QStringList{"fix:a.glyphs", "quit", "quit", "fix:c.glyphs", "quit"}));
    }
};

// Makes a QCoreApplication only; the two tests that call exec() need one.
QTEST_GUILESS_MAIN(TestDocumentIntake)
#include "TestDocumentIntake.moc"
