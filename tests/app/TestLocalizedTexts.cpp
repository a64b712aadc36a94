// The localized texts: which language is chosen from the user's preferences,
// the English defaults, the Japanese set, and the fallback for a missing
// value.

#include <QtTest>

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

        QTest::newRow("Japanese, as Qt lists it") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << "ja";
        QTest::newRow("Japanese with underscore") << QStringList{"ja_JP"} << "ja";
        QTest::newRow("French, then Japanese") << QStringList{"fr", "fr-FR", "ja", "ja-JP"} << "ja";
        QTest::newRow("English before Japanese") << QStringList{"en-US", "ja-JP"} << "en";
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

        // English itself, and a language the application does not carry.
        for (const QString& language : {QStringLiteral("en"), Translator::chooseLanguage({"de-DE"})}) {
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
        Translator::install(language);
        QCOMPARE(text(), expected);
    }

    void keysNameTheModule()
    {
        const auto texts = Localize::allTexts();
        const auto named = [&](const char* name) {
            return *std::find_if(texts.begin(), texts.end(),
                                 [&](const auto& text) { return qstrcmp(text.name, name) == 0; });
        };
        // The module name is six katakana, three bytes each in UTF-8.
        QCOMPARE(Localize::keyOf(named("kQuit")).size(), 24);
        QCOMPARE(Localize::keyOf(named("kLocal")).size(), 25);
        QVERIFY(Localize::keyOf(named("kQuit")).endsWith(".kQuit"));
    }

    void japaneseTranslatesEveryText()
    {
        Translator::install(QStringLiteral("ja"));
        for (const Localize::LocalizedText& text : Localize::allTexts()) {
            const QString value = Localize::lookup(text, 2);
            QVERIFY2(!value.isEmpty() && value != QString::fromUtf8(text.englishDefault).replace("%n", "2"), text.name);
            // The placeholders survive translation.
            for (const QString& placeholder : {QStringLiteral("%1"), QStringLiteral("%2")}) {
                QCOMPARE(value.contains(placeholder), QString::fromUtf8(text.englishDefault).contains(placeholder));
            }
        }
        QCOMPARE(Localize::kLocal(), QStringLiteral("ja"));
        QCOMPARE(Localize::kQuit(), QStringLiteral(u"\u7D42\u4E86"));
    }

    void missingValueFallsBackToEnglishDefault()
    {
        Translator::install(QStringLiteral("ja"));
        const Localize::LocalizedText untranslated{"No_translation_has_this", "Only %n in English.", true};
        QCOMPARE(Localize::lookup(untranslated, 3), QStringLiteral("Only 3 in English."));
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

    void qtDialogsSpeakTheLanguageToo()
    {
        Translator::install(QStringLiteral("ja"));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
        Translator::install(QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

QTEST_GUILESS_MAIN(TestLocalizedTexts)
#include "TestLocalizedTexts.moc"
