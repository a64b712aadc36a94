// App::fix on real files, with the Save dialog and the message boxes
// answered by the test: what the dialog proposes, what is written, and
// what the user is told for each outcome.

#include <QtTest>

#include <QTemporaryDir>

#include "RecordingApp.h"
#include "app/App.h"
#include "app/FileDialog.h"
#include "app/MessageBox.h"
#include "app/localize/LocalizedTexts.h"
#include "app/localize/Translator.h"
#include "repair/document/file_types.h"

namespace
{
    // One damaged run: U+3042 written byte by byte.
    const QByteArray kDamaged = "{\nname = \"\\UFFE3\\UFF81\\UFF82\";\n}\n";
    // Damaged text with a fullwidth ! typed after it: it may be genuine text,
    // and is left as it is (U+FFE3 U+FF81 U+FF82 U+FF01 as an editor shows it).
    const QByteArray kBadRun = "{\nnote = \"\\UFFE3\\UFF81\\UFF82\\UFF01\";\n}\n";
    const QString kBadRunShown = QString::fromUtf8("\xEF\xBF\xA3\xEF\xBE\x81\xEF\xBE\x82\xEF\xBC\x81");
    const QByteArray kIntact = "{\nname = \"\\U3042\";\n}\n";

    QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
} // namespace

class TestFix : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QStringList m_shown; // message boxes, as RecordingApp::describe writes them
    QList<SaveDialogOptions> m_saveDialogs;
    // What the Save dialogs answer, in turn, relative to m_folder; an empty
    // one, or none left, cancels.
    QStringList m_answers;
    App* m_app = nullptr;

    QString path(const QString& name) const
    {
        return m_folder.filePath(name);
    }

    QStringList filesInFolder() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Translator::install(QStringLiteral("en"));
        MessageBox::setTestResponder(
            [this](const MessageBox::Content& box) { m_shown << RecordingApp::describe(box); });
        FileDialog::setTestResponder([this](const SaveDialogOptions& options) {
            m_saveDialogs << options;
            const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
            return answer.isEmpty() ? QString() : m_folder.filePath(answer);
        });
    }

    void cleanupTestCase()
    {
        MessageBox::setTestResponder({});
        FileDialog::setTestResponder({});
    }

    void init()
    {
        QVERIFY(m_folder.isValid());
        m_shown.clear();
        m_saveDialogs.clear();
        m_app = new App;
    }

    void cleanup()
    {
        delete m_app;
        Translator::install(QStringLiteral("en"));
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("document"); // in the folder
        QTest::addColumn<QByteArray>("contents"); // "<folder>": make a folder; "<none>": no file
        QTest::addColumn<QString>("answer"); // the Save dialog's; empty: cancel
        QTest::addColumn<int>("saveDialogs"); // how many are shown: a refused answer is asked again
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("saved"); // contents of the answer afterwards

        const QString quote = QStringLiteral("\"");
        QTest::newRow("missing") << "Missing.glyphs" << QByteArray("<none>") << "" << 0 << QStringList{}
                                 << QByteArray("<missing>");
        QTest::newRow("unreadable (a folder)")
            << "Folder.glyphs" << QByteArray("<folder>") << "" << 0
            << QStringList{"warning:Error accessing file.\n\n\"Folder.glyphs\" could not be read: it is a folder, not "
                           "a document."}
            << QByteArray("<missing>");
        QTest::newRow("no mojibake") << "Intact.glyphs" << kIntact << "" << 0
                                     << QStringList{"information:This file does not have the mojibake."}
                                     << QByteArray("<missing>");
        // Nothing in it to have mojibake or not: it is said to be empty.
        QTest::newRow("empty") << "Empty.glyphs" << QByteArray() << "" << 0
                               << QStringList{"information:\"Empty.glyphs\" is empty: there is nothing to repair."}
                               << QByteArray("<missing>");
        // One byte is not empty.
        QTest::newRow("a line feed alone") << "Newline.glyphs" << QByteArray("\n") << "" << 0
                                           << QStringList{"information:This file does not have the mojibake."}
                                           << QByteArray("<missing>");
        QTest::newRow("escapes in lower case")
            << "Lower.glyphs" << QByteArray("{\nname = \"\\uffe3\\uff81\\uff82\";\n}\n") << "" << 0
            << QStringList{"information:This file does not have the mojibake."} << QByteArray("<missing>");
        QTest::newRow("UTF-16")
            << "Wide.glyphs" << QByteArray("\xFF\xFE{\0\n\0}\0\n\0", 10) << "" << 0
            << QStringList{"warning:\"Wide.glyphs\" was not repaired: it is UTF-16 text, and Glyphs documents are "
                           "UTF-8 text."}
            << QByteArray("<missing>");
        QTest::newRow("zeros") << "Zeros.glyphs" << QByteArray(4096, '\0') << "" << 0
                               << QStringList{"warning:\"Zeros.glyphs\" was not repaired: it is not text, and "
                                              "Glyphs documents are UTF-8 text."}
                               << QByteArray("<missing>");
        QTest::newRow("cancelled") << "Cancelled.glyphs" << kDamaged << "" << 1 << QStringList{}
                                   << QByteArray("<missing>");
        // The copy ends in one more line feed, the writer's line delimiter.
        QTest::newRow("saved") << "Font.glyphs" << kDamaged << "Fixed - Font.glyphs" << 1
                               << QStringList{"information:The repaired copy \"Fixed - Font.glyphs\" was saved."}
                               << kIntact + "\n";
        // Asked once, after the dialog, whichever dialog it was.
        QTest::newRow("saved over a file the user agreed to replace")
            << "Again.glyphs" << kDamaged << "Existing.glyphs" << 1
            << QStringList{"question:\"Existing.glyphs\" already exists. Do you want to replace it?|&Replace",
                           "information:The repaired copy \"Existing.glyphs\" was saved."}
            << kIntact + "\n";
        QTest::newRow("saved, one run left")
            << "Partly.glyphs" << kDamaged + kBadRun << "Fixed - Partly.glyphs" << 1
            << QStringList{"warning:The repaired copy \"Fixed - Partly.glyphs\" was saved, but 1 text that looks "
                           "damaged was left as it was, as it may be genuine text: 5 (note): "
                           + kBadRunShown}
            << QByteArray(kIntact + kBadRun + "\n");
        // Text that font tools refuse is said, with its line, whatever else
        // is said; the copy keeps it as it is.
        QTest::newRow("saved, with a warning")
            << "Warned.glyphs" << kDamaged + QByteArray("\\UD83D") << "Fixed - Warned.glyphs" << 1
            << QStringList{"warning:The repaired copy \"Fixed - Warned.glyphs\" was saved.\n\n1 place holds text "
                           "that font tools refuse (a control character, half of a surrogate pair, a byte order "
                           "mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (\u00c3\u00a9 "
                           "for \u00e9). Quillmend never changes it; mend it in the font editor: 4: \\UD83D"}
            << QByteArray(kIntact + "\\UD83D\n");
        QTest::newRow("no mojibake, with warnings")
            << "Bell.glyphs" << QByteArray("{\nname = \"a\x07\xE9\";\nnote = \"contrase\xC3\x83\xC2\xB1" "a\";\n}\n")
            << "" << 0
            << QStringList{"warning:This file does not have the mojibake.\n\n3 places hold text that font tools "
                           "refuse (a control character, half of a surrogate pair, a byte order mark, bytes that "
                           "are not UTF-8) or that may be UTF-8 read in a code page (\u00c3\u00a9 for \u00e9). "
                           "Quillmend never changes it; mend it in the font editor: 2 (name): <U+0007>, "
                           "2 (name): <E9>, 3 (note): \u00c3\u00b1 -> \u00f1 (Latin-1)"}
            << QByteArray("<missing>");
        QTest::newRow("nothing repaired")
            << "Hopeless.glyphs" << kBadRun << "" << 0
            << QStringList{"warning:The text that looks damaged in \"Hopeless.glyphs\" may be genuine text, so it "
                           "was left as it was and nothing was saved: 2 (note): "
                           + kBadRunShown}
            << QByteArray("<missing>");
        QTest::newRow("the document itself chosen")
            << "Self.glyphs" << kDamaged << "Self.glyphs" << 2
            << QStringList{"warning:The repaired copy was not saved: " + quote + path("Self.glyphs") + quote
                           + " is the document itself, which is never written to."}
            << kDamaged;
        // Named as a package, the copy would be taken for one: the dialog comes again.
        QTest::newRow("a package's name chosen")
            << "Named.glyphs" << kDamaged << "Copy.glyphspackage" << 2
            << QStringList{"warning:The repaired copy could not be saved as " + quote + path("Copy.glyphspackage")
                           + quote + ": a name that ends in .glyphspackage is a package's, and the copy of a "
                                     "document is a file"}
            << QByteArray("<missing>");
        QTest::newRow("copy cannot be written")
            << "Stuck.glyphs" << kDamaged << "no such folder/Fixed - Stuck.glyphs" << 2
            << QStringList{"warning:The repaired copy could not be saved as " + quote
                           + path("no such folder/Fixed - Stuck.glyphs") + quote + ": No such file or directory"}
            << QByteArray("<missing>");
    }

    void outcomes()
    {
        QFETCH(QString, document);
        QFETCH(QByteArray, contents);
        QFETCH(QString, answer);
        QFETCH(int, saveDialogs);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, saved);

        if (contents == "<folder>") {
            QVERIFY(QDir(m_folder.path()).mkdir(document));
        } else if (contents != "<none>") {
            QVERIFY(write(path(document), contents));
        }
        if (answer == QLatin1String("Existing.glyphs")) {
            QVERIFY(write(path(answer), "an older copy"));
        }
        m_answers = QStringList{answer};
        const QStringList before = filesInFolder();

        m_app->fix(path(document));

        QCOMPARE(m_saveDialogs.size(), saveDialogs);
        QCOMPARE(m_shown, shown);
        if (!answer.isEmpty()) {
            QCOMPARE(contentsOf(path(answer)), saved);
        }
        if (contents != "<folder>" && contents != "<none>") {
            QCOMPARE(contentsOf(path(document)), contents);
        }
        // Nothing else is left behind, a temporary file in particular.
        QStringList added = filesInFolder();
        for (const QString& file : before) {
            added.removeOne(file);
        }
        const bool newCopy = saved != "<missing>" && !before.contains(answer);
        QCOMPARE(added, newCopy ? QStringList{answer} : QStringList{});
    }

    // Documents dropped together: a copy never replaces another of them, or
    // the copy saved for one of them, even where the user agreed to replace
    // the file in the Save dialog.
    void aBatchNeverWritesOverItsOwnFiles()
    {
        QVERIFY(write(path("A.glyphs"), kDamaged));
        QVERIFY(write(path("Fixed - A.glyphs"), kDamaged));
        // Each refused answer brings the dialog back, which is then cancelled.
        m_answers = QStringList{"Fixed - A.glyphs", "", "Fixed - A.glyphs"};
        m_app->OpenDocument(FileReferenceList{FileReference(path("A.glyphs")),
                                              FileReference(path("Fixed - A.glyphs"))});
        const QString refused = QStringLiteral("warning:The repaired copy was not saved: \"%1\" is another of the "
                                               "documents dropped together, or the copy just saved for one of "
                                               "them, and is not replaced.")
                                    .arg(QDir::toNativeSeparators(path("Fixed - A.glyphs")));
        // The second document's own dialog answers the same file: itself.
        const QString itself = QStringLiteral("warning:The repaired copy was not saved: \"%1\" is the document "
                                              "itself, which is never written to.")
                                   .arg(QDir::toNativeSeparators(path("Fixed - A.glyphs")));
        QCOMPARE(m_shown, (QStringList{refused, itself}));
        QCOMPARE(contentsOf(path("Fixed - A.glyphs")), kDamaged);

        // The copy saved for the first is not replaced by the second's.
        QVERIFY(write(path("B.glyphs"), kDamaged));
        QVERIFY(write(path("C.glyphs"), QByteArray(kDamaged).replace("name", "other")));
        m_shown.clear();
        m_answers = QStringList{"Copy.glyphs", "Copy.glyphs"};
        m_app->OpenDocument(FileReferenceList{FileReference(path("B.glyphs")), FileReference(path("C.glyphs"))});
        // Refused without a question, then the copy that was saved named.
        QCOMPARE(m_shown.size(), 2);
        QVERIFY(m_shown.first().contains(QLatin1String("is another of the documents dropped together")));
        QCOMPARE(m_shown.last(), QStringLiteral("information:The repaired copy \"Copy.glyphs\" was saved."));
        QCOMPARE(contentsOf(path("Copy.glyphs")), kIntact + "\n");
        for (const char* name : {"A.glyphs", "Fixed - A.glyphs", "B.glyphs", "C.glyphs", "Copy.glyphs"}) {
            QFile::remove(path(name));
        }
    }

    void saveDialogProposesFixedCopyBesideDocument()
    {
        QVERIFY(write(path("Font Name.glyphs"), kDamaged));
        m_answers.clear();
        m_app->fix(path("Font Name.glyphs"));

        QCOMPARE(m_saveDialogs.size(), 1);
        const SaveDialogOptions& options = m_saveDialogs.first();
        QCOMPARE(options.directory, m_folder.path());
        QCOMPARE(options.proposedName, QStringLiteral("Fixed - Font Name.glyphs"));
        QCOMPARE(options.nameFilter, QStringLiteral("glyphs (*.glyphs)"));
        QCOMPARE(options.defaultSuffix, QStringLiteral("glyphs"));
    }

    // A package is one document: the dialog proposes a package, the copy is
    // a package, and the texts left name the file inside.
    void aPackageIsRepairedIntoAPackage()
    {
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Pkg.glyphspackage/glyphs")));
        QVERIFY(write(path("Pkg.glyphspackage/fontinfo.plist"), kDamaged));
        QVERIFY(write(path("Pkg.glyphspackage/glyphs/a.glyph"), kBadRun));
        m_answers = QStringList{"Fixed - Pkg.glyphspackage"};
        m_app->OpenDocument(FileReferenceList{FileReference(path("Pkg.glyphspackage/"))});

        QCOMPARE(m_saveDialogs.size(), 1);
        const SaveDialogOptions& options = m_saveDialogs.first();
        QCOMPARE(options.proposedName, QStringLiteral("Fixed - Pkg.glyphspackage"));
        QCOMPARE(options.nameFilter, QStringLiteral("glyphspackage (*.glyphspackage)"));
        QCOMPARE(options.defaultSuffix, QStringLiteral("glyphspackage"));
        QCOMPARE(m_shown, (QStringList{"warning:The repaired copy \"Fixed - Pkg.glyphspackage\" was saved, but 1 "
                                       "text that looks damaged was left as it was, as it may be genuine text: "
                                       "glyphs/a.glyph:2 (note): "
                                       + kBadRunShown}));
        QCOMPARE(contentsOf(path("Fixed - Pkg.glyphspackage/fontinfo.plist")), kIntact + "\n");
        QCOMPARE(contentsOf(path("Fixed - Pkg.glyphspackage/glyphs/a.glyph")), kBadRun);

        // Nothing goes inside the package itself, or inside any other.
        m_shown.clear();
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Other.glyphspackage")));
        const QString inside = QStringLiteral("Pkg.glyphspackage/glyphs/Fixed - Pkg.glyphspackage");
        const QString insideOther = QStringLiteral("Other.glyphspackage/Fixed - Pkg.glyphspackage");
        m_answers = QStringList{inside, insideOther};
        m_app->fix(path("Pkg.glyphspackage"));
        const QString refused = QStringLiteral("warning:The repaired copy was not saved: \"%1\" is inside a package, "
                                               "or holds a document being repaired, and documents are never written "
                                               "to.");
        QCOMPARE(m_shown, (QStringList{refused.arg(QDir::toNativeSeparators(path(inside))),
                                       refused.arg(QDir::toNativeSeparators(path(insideOther)))}));
        QVERIFY(QDir(path("Other.glyphspackage")).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
        QCOMPARE(QDir(path("Pkg.glyphspackage/glyphs")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{"a.glyph"});

        // A dialog that entered the existing copy when its name was given,
        // and gives that name inside it: the copy is meant, and replaced
        // once the user agrees; declined, the dialog comes again.
        m_shown.clear();
        m_saveDialogs.clear();
        const QString copyInItself = QStringLiteral("Fixed - Pkg.glyphspackage/Fixed - Pkg.glyphspackage");
        MessageBox::setTestInstructionsAnswers({{MessageBox::Answer::Choice::OtherButton, {}}});
        m_answers = QStringList{copyInItself, copyInItself};
        m_app->fix(path("Pkg.glyphspackage"));
        const QString question = QStringLiteral("question:\"Fixed - Pkg.glyphspackage\" already exists. Do you want "
                                                "to replace it?|&Replace");
        QCOMPARE(m_saveDialogs.size(), 2);
        QCOMPARE(m_shown.mid(0, 2), (QStringList{question, question}));
        QVERIFY(m_shown.last().startsWith(QLatin1String("warning:The repaired copy \"Fixed - Pkg.glyphspackage\" was saved")));
        QCOMPARE(QDir(path("Fixed - Pkg.glyphspackage")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 (QStringList{"fontinfo.plist", "glyphs"}));
    }

    void nameFilterOfSeveralExtensions()
    {
        const repair::FileType type{"fonts", ".glyphs;.ufo"};
        QCOMPARE(nameFilterFor(type), QStringLiteral("fonts (*.glyphs *.ufo)"));
    }

    void messagesInJapanese()
    {
        Translator::install(QStringLiteral("ja"));
        QVERIFY(write(path("Japanese.glyphs"), kIntact));
        QVERIFY(write(path("JapanesePartly.glyphs"), kDamaged + kBadRun));
        m_answers = QStringList{"Fixed - JapanesePartly.glyphs"};
        m_app->fix(path("Japanese.glyphs"));
        m_app->fix(path("JapanesePartly.glyphs"));

        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0], "information:" + Localize::This_file_does_not_have_the_mojibake());
        QVERIFY(!m_shown[0].contains(QLatin1String("mojibake")));
        QVERIFY(m_shown[1].startsWith(QLatin1String("warning:")));
        QVERIFY(m_shown[1].contains(QLatin1String("Fixed - JapanesePartly.glyphs")));
        QVERIFY(!m_shown[1].contains(QLatin1String("damaged")));
        QVERIFY(m_shown[1].contains(kBadRunShown));

        // Why a file could not be read, in Japanese too, after the fixed
        // English text.
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("JapaneseFolder.glyphs")));
        m_app->fix(path("JapaneseFolder.glyphs"));
        QCOMPARE(m_shown.size(), 3);
        QCOMPARE(m_shown[2],
                 QStringLiteral("warning:Error accessing file.\n\n")
                     + Localize::The_document_could_not_be_read(QStringLiteral("JapaneseFolder.glyphs"),
                                                                Localize::Reason_is_a_folder()));
        QVERIFY(!m_shown[2].contains(QLatin1String("folder, not")));
    }

    // An empty document is said to be empty in every language, with its
    // name, and never to have no mojibake.
    void anEmptyDocumentInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en") << "en" << "\"Void.glyphs\" is empty: there is nothing to repair.";
        QTest::newRow("ja") << "ja" << QString::fromUtf8("「Void.glyphs」は空のため、修復するものはありません。");
        QTest::newRow("zh-Hans") << "zh-Hans" << QString::fromUtf8("“Void.glyphs”是空文件，没有需要修复的内容。");
        QTest::newRow("zh-Hant") << "zh-Hant" << QString::fromUtf8("「Void.glyphs」是空檔案，沒有需要修復的內容。");
        QTest::newRow("ko") << "ko" << QString::fromUtf8("“Void.glyphs”은(는) 비어 있어 복구할 것이 없습니다.");
    }

    void anEmptyDocumentInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        Translator::install(language);
        QVERIFY(write(path("Void.glyphs"), QByteArray()));
        m_app->fix(path("Void.glyphs"));
        QCOMPARE(m_shown, QStringList{"information:" + shown});
        QVERIFY(!m_shown.first().contains(Localize::This_file_does_not_have_the_mojibake()));
    }

    // In a batch, a message that does not name its document gets a line
    // that does, and one that names it (an empty document's) none; alone, a
    // document's message is the fixed text.
    void messagesOfABatchNameTheirDocument()
    {
        QVERIFY(write(path("One.glyphs"), kIntact));
        QVERIFY(write(path("Two.glyphs"), kIntact));
        QVERIFY(write(path("Blank.glyphs"), QByteArray()));
        // An image saved under a document's name: no text at all.
        QVERIFY(write(path("Picture.glyphs"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
        m_app->OpenDocument(FileReferenceList{FileReference(path("One.glyphs")), FileReference(path("Two.glyphs")),
                                              FileReference(path("Blank.glyphs")),
                                              FileReference(path("Picture.glyphs"))});
        m_app->OpenDocument(FileReferenceList{FileReference(path("One.glyphs"))});
        m_app->OpenDocument(FileReferenceList{FileReference(path("Picture.glyphs"))});
        QCOMPARE(m_shown,
                 (QStringList{"information:This file does not have the mojibake.\n\nDocument: One.glyphs",
                              "information:This file does not have the mojibake.\n\nDocument: Two.glyphs",
                              "information:\"Blank.glyphs\" is empty: there is nothing to repair.",
                              "information:This is not a Glyphs file.\n\nDocument: Picture.glyphs",
                              "information:This file does not have the mojibake.",
                              "information:This is not a Glyphs file."}));
    }

    // A name may hold a character that turns the text after it round
    // (U+202E: "invoice<U+202E>gnp.glyphs" would read "invoiceshpylg.png")
    // or that cannot be seen: each message, title and question shows it as
    // its code point, as findings are shown; the name the Save dialog
    // proposes, which the user may edit, stays the real one.
    void namesShowTheirHiddenCharacters()
    {
        const QString override = QString(QChar(0x202E));
        const QString document = "invoice" + override + "gnp.glyphs";
        const QString copy = "Fixed - " + document;
        const QString other = "photo" + override + "gnp.txt";
        const QString gone = "gone" + QString(QChar(0x200B)) + ".glyphs"; // a zero-width space
        QVERIFY(write(path(document), kDamaged));
        QVERIFY(write(path(other), "text"));
        QVERIFY(write(path(copy), "an older copy"));
        m_answers = QStringList{copy};
        m_app->OpenDocument(FileReferenceList{FileReference(path(document)), FileReference(path(other)),
                                              FileReference(path(gone))});

        QCOMPARE(m_saveDialogs.size(), 1);
        QCOMPARE(m_saveDialogs.first().title, "Save the repaired copy of \"invoice<U+202E>gnp.glyphs\"");
        QCOMPARE(m_saveDialogs.first().proposedName, copy);
        QCOMPARE(m_shown, (QStringList{"question:\"Fixed - invoice<U+202E>gnp.glyphs\" already exists. Do you want "
                                       "to replace it?|&Replace",
                                       "information:The repaired copy \"Fixed - invoice<U+202E>gnp.glyphs\" was saved.",
                                       "information:1 file was not repaired, as it is not a Glyphs document: "
                                       "photo<U+202E>gnp.txt\n\n1 document was not found, so it was not "
                                       "repaired: gone<U+200B>.glyphs"}));
        QCOMPARE(contentsOf(path(copy)), kIntact + "\n");

        // A message about the document itself names it so too.
        m_shown.clear();
        QVERIFY(write(path(document), kIntact));
        m_app->OpenDocument(FileReferenceList{FileReference(path(document)), FileReference(path(document))});
        QCOMPARE(m_shown.first(), "information:This file does not have the mojibake.\n\nDocument: "
                                  "invoice<U+202E>gnp.glyphs");
        for (const QString& name : {document, copy, other}) {
            QFile::remove(path(name));
        }
    }
};

QTEST_MAIN(TestFix)
#include "TestFix.moc"
