// The localized texts: which language is chosen from the user's preferences,
// English for English and beneath a language that lacks a text, what each
// language shows (the instructions, the About item, a message, Qt's own
// buttons), and counted texts. That the translation files hold every text
// of the sources is translations_test.py's; that the real program reads the
// preferences from the environment, language_choice_test.py's.

#include <QtTest>

#include <cerrno>

#include "RecordingApp.h"
#include "app/AboutPanel.h"
#include "app/ApplicationVersion.h"
#include "app/FixMessages.h"
#include "app/localize/LocalizedTexts.h"
#include "app/localize/Translator.h"

using TextFunction = QString (*)();
Q_DECLARE_METATYPE(TextFunction)

class TestLocalizedTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Translator::install(QStringLiteral("en"));
    }

    void chooseLanguage_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("language");

        // As Qt lists the preferences on Linux (LANGUAGE=zh_TW:en gives the
        // first row) and on macOS (script tags).
        QTest::newRow("Japanese, as Qt lists it") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << "ja";
        QTest::newRow("Japanese with underscore") << QStringList{"ja_JP"} << "ja";
        QTest::newRow("French, then Japanese") << QStringList{"fr", "fr-FR", "ja", "ja-JP"} << "ja";
        QTest::newRow("English before Japanese") << QStringList{"en-US", "ja-JP"} << "en";
        QTest::newRow("Taiwan, then English")
            << QStringList{"zh-TW", "zh-Hant-TW", "en", "en-Latn-US", "en-US"} << "zh-Hant";
        QTest::newRow("Hong Kong") << QStringList{"zh-HK", "zh-Hant-HK"} << "zh-Hant";
        QTest::newRow("Macao") << QStringList{"zh_MO"} << "zh-Hant";
        QTest::newRow("Traditional, by script") << QStringList{"zh-Hant"} << "zh-Hant";
        QTest::newRow("Traditional in mainland China") << QStringList{"zh-Hant-CN"} << "zh-Hant";
        QTest::newRow("mainland China") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << "zh-Hans";
        QTest::newRow("Singapore") << QStringList{"zh-SG", "zh-Hans-SG"} << "zh-Hans";
        QTest::newRow("Simplified, by script") << QStringList{"zh-Hans"} << "zh-Hans";
        QTest::newRow("Simplified in Hong Kong") << QStringList{"zh-Hans-HK"} << "zh-Hans";
        QTest::newRow("Chinese alone") << QStringList{"zh"} << "zh-Hans";
        QTest::newRow("Korean") << QStringList{"ko-KR", "ko-Kore-KR", "ko"} << "ko";
        QTest::newRow("French, then Taiwan") << QStringList{"fr", "fr-FR", "zh-TW", "zh-Hant-TW"} << "zh-Hant";
        QTest::newRow("English before Korean") << QStringList{"en-US", "ko-KR"} << "en";
        QTest::newRow("French only") << QStringList{"fr-FR", "fr"} << "en";
        QTest::newRow("C locale") << QStringList{"C"} << "en";
        QTest::newRow("nothing") << QStringList{} << "en";
    }

    void chooseLanguage()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, language);
        QCOMPARE(Translator::chooseLanguage(preferred), language);
    }

    void englishDefaults_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<TextFunction>("text");
        QTest::addColumn<QString>("expected");

        // English itself, and a language installed without texts of its
        // own, which English answers for from beneath.
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
            const QByteArray prefix = language.toLatin1() + ": ";
            QTest::newRow(prefix + "This_is_not_a_Glyphs_file")
                << language << &Localize::This_is_not_a_Glyphs_file << "This is not a Glyphs file.";
            QTest::newRow(prefix + "Drop_the_Glyphs_file_to_App_icon")
                << language << &Localize::Drop_the_Glyphs_file_to_App_icon << "Drop the Glyphs file to App icon.";
            QTest::newRow(prefix + "kQuit") << language << &Localize::kQuit << "Quit";
            QTest::newRow(prefix + "This_file_does_not_have_the_mojibake")
                << language << &Localize::This_file_does_not_have_the_mojibake
                << "This file does not have the mojibake.";
            QTest::newRow(prefix + "This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text")
                << language << &Localize::This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text
                << "This App fixes the Glyphs file which saved a mojibake text.";
            QTest::newRow(prefix + "kLocal") << language << &Localize::kLocal << "en";
        }
    }

    void englishDefaults()
    {
        QFETCH(QString, language);
        QFETCH(TextFunction, text);
        QFETCH(QString, expected);
        if (language != QLatin1String("en")) {
            QTest::ignoreMessage(QtWarningMsg, "Translator: no texts for language de");
        }
        Translator::install(language);
        QCOMPARE(text(), expected);
    }

    // What each language shows first: the instruction dialog, the About
    // item built from kLocal, and the words of Qt's own dialogs from the
    // right one of Qt's translations (Simplified and Traditional Chinese
    // word Save differently). The sources' IDs are the translation files'
    // own, so a text found is the language's, never the English beneath.
    void eachLanguageSpeaksItself_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("instructions"); // how the first line starts
        QTest::addColumn<QString>("quit");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("qtSave");

        QTest::newRow("en") << "en" << "Drop the Glyphs file" << "Quit" << "&Open…"
                            << "About Quillmend" << "Save";
        QTest::newRow("ja") << "ja" << QString::fromUtf8("Glyphsファイルを") << QString::fromUtf8("終了")
                            << QString::fromUtf8("開く(&O)…") << QString::fromUtf8("Quillmend について")
                            << QString::fromUtf8("保存");
        QTest::newRow("zh-Hans") << "zh-Hans" << QString::fromUtf8("请将 Glyphs 文件") << QString::fromUtf8("退出")
                                 << QString::fromUtf8("打开(&O)…") << QString::fromUtf8("关于 Quillmend")
                                 << QString::fromUtf8("保存");
        QTest::newRow("zh-Hant") << "zh-Hant" << QString::fromUtf8("請將 Glyphs 檔案") << QString::fromUtf8("結束")
                                 << QString::fromUtf8("開啟(&O)…") << QString::fromUtf8("關於 Quillmend")
                                 << QString::fromUtf8("儲存");
        QTest::newRow("ko") << "ko" << QString::fromUtf8("Glyphs 파일을") << QString::fromUtf8("종료")
                            << QString::fromUtf8("열기(&O)…") << QString::fromUtf8("Quillmend 정보")
                            << QString::fromUtf8("저장");
    }

    void eachLanguageSpeaksItself()
    {
        QFETCH(QString, language);
        QFETCH(QString, instructions);
        QFETCH(QString, quit);
        QFETCH(QString, open);
        QFETCH(QString, about);
        QFETCH(QString, qtSave);

        Translator::install(language);
        QCOMPARE(Localize::kLocal(), language);
        QCOMPARE(AboutPanel::itemText(QStringLiteral("Quillmend"), Localize::kLocal()), about);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), qtSave);

        RecordingApp app;
        app.NewDocument();
        QCOMPARE(app.log.size(), 2);
        const QStringList parts = app.log.first().split(QLatin1Char('|'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], "instructions:Quillmend v" + ApplicationVersion::current().shortText());
        QVERIFY2(parts[1].startsWith(instructions), qPrintable(parts[1]));
        QCOMPARE(parts[2], quit);
        QCOMPARE(parts[3], open);
        // The instructions name the Open button as it reads, without its "&".
        QVERIFY2(parts[1].contains(QString(open).remove(QLatin1Char('&')).remove(QStringLiteral("(O)"))),
                 qPrintable(parts[1]));
    }

    void countedTextsFollowPluralRules()
    {
        Translator::install(QStringLiteral("en"));
        QCOMPARE(Localize::Some_damaged_texts_were_left_as_they_were("Fixed - A.glyphs", 1, "2: x"),
                 QStringLiteral("The repaired copy \"Fixed - A.glyphs\" was saved, but 1 text that looks damaged was "
                                "left as it was, as it may be genuine text: 2: x"));
        QCOMPARE(Localize::Some_damaged_texts_were_left_as_they_were("Fixed - A.glyphs", 3, "2: x"),
                 QStringLiteral("The repaired copy \"Fixed - A.glyphs\" was saved, but 3 texts that look damaged were "
                                "left as they were, as they may be genuine text: 2: x"));

        Translator::install(QStringLiteral("ja"));
        const QString japanese = Localize::Some_damaged_texts_were_left_as_they_were("Fixed - A.glyphs", 3, "2: x");
        QVERIFY(japanese.contains("Fixed - A.glyphs"));
        QVERIFY(japanese.contains("3"));
    }

    // Where a text is, in a message, reads in the user's language; the
    // document's own names stay as they are.
    void placesAreWordedInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("named");
        QTest::newRow("en") << "en" << QString::fromUtf8("5 (glyph a, layer Bold, code of liga): x");
        QTest::newRow("ja") << "ja" << QString::fromUtf8("5 (グリフ a、レイヤー Bold、liga の code): x");
        QTest::newRow("zh-Hans") << "zh-Hans" << QString::fromUtf8("5 (字形 a、图层 Bold、liga 的 code): x");
        QTest::newRow("zh-Hant") << "zh-Hant" << QString::fromUtf8("5 (字符 a、圖層 Bold、liga 的 code): x");
        QTest::newRow("ko") << "ko" << QString::fromUtf8("5 (글리프 a, 레이어 Bold, liga의 code): x");
    }

    void placesAreWordedInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, named);
        Translator::install(language);
        repair::FixResult result;
        result.document = "A.glyphs";
        result.outcome = repair::Outcome::kNothingRepaired;
        result.read = true;
        result.report.runs_found = result.report.runs_left = 1;
        result.report.left_runs.push_back({"", 5, {"code", "liga", "a", "Bold"}, "x"});
        const std::optional<FixMessage> message = fixMessage(result, false);
        QVERIFY(message);
        QVERIFY2(message->text.endsWith(named), qPrintable(message->text));
        Translator::install(QStringLiteral("en"));
    }

    // A file that may not be read is said to be so; a place that may not be
    // written to, so: never "permission to read" for a copy not written.
    void permissionIsSaidForWhatWasRefused_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read") << static_cast<int>(repair::Outcome::kUnreadable)
                              << "you do not have permission to read it";
        QTest::newRow("write") << static_cast<int>(repair::Outcome::kNotSaved)
                               << "you do not have permission to write there";
    }

    void permissionIsSaidForWhatWasRefused()
    {
        QFETCH(int, outcome);
        QFETCH(QString, reason);
        Translator::install(QStringLiteral("en"));
        repair::FixResult result;
        result.document = "A.glyphs";
        result.target = "/locked/Fixed - A.glyphs";
        result.outcome = static_cast<repair::Outcome>(outcome);
        result.status = repair::Status::FromErrno(EACCES);
        const std::optional<FixMessage> message = fixMessage(result, false);
        QVERIFY(message);
        QVERIFY2(message->text.contains(reason), qPrintable(message->text));
    }

    void qtDialogsSpeakEnglishAgain()
    {
        Translator::install(QStringLiteral("zh-Hant"));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
        Translator::install(QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

QTEST_GUILESS_MAIN(TestLocalizedTexts)
#include "TestLocalizedTexts.moc"
