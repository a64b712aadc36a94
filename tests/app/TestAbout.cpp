// The version texts, the About panel's options, the About handler's answer,
// and the About window shown where there is no standard panel.

#include <QtTest>

#include <QLabel>

#include "RecordingApp.h"
#include "app/AboutDialog.h"
#include "app/ApplicationVersion.h"
#include "app/MainMenuBar.h"
#include "app/MessageBox.h"
#include "app/localize/Translator.h"

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionTexts_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("bug");
        QTest::addColumn<int>("nonRelease");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("aboutText");

        QTest::newRow("1.2.0 (5)") << 1 << 2 << 0 << 5 << "1.2.0"
                                   << "1.2.0 (5)";
        QTest::newRow("0.0.0 (0)") << 0 << 0 << 0 << 0 << "0.0.0"
                                   << "0.0.0 (0)";
        QTest::newRow("1.0.2") << 1 << 0 << 2 << 0 << "1.0.2"
                               << "1.0.2 (0)";
        QTest::newRow("no digit grouping") << 12 << 0 << 1000 << 12345 << "12.0.1000"
                                           << "12.0.1000 (12345)";
    }

    void versionTexts()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, bug);
        QFETCH(int, nonRelease);
        QFETCH(QString, shortText);
        QFETCH(QString, aboutText);

        // A locale that groups digits must not change the texts.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const ApplicationVersion version{major, minor, bug, nonRelease, {}};
        QCOMPARE(version.shortText(), shortText);
        QCOMPARE(version.aboutText(), aboutText);
        QLocale::setDefault(QLocale::c());
    }

    void aboutOptions_data()
    {
        QTest::addColumn<QString>("longVersion");
        QTest::newRow("copyright") << "Copyright (c) 2026 The Quillmend developers";
        QTest::newRow("empty long version") << "";
    }

    void aboutOptions()
    {
        QFETCH(QString, longVersion);
        const AboutOptions options = AboutPanel::options({1, 2, 0, 5, longVersion});
        QCOMPARE(options, (AboutOptions{{"Version", "1.2.0 (5)"}, {"Copyright", longVersion}}));
    }

    void aboutHandlerAnswers_data()
    {
        QTest::addColumn<bool>("panelWorks");
        QTest::addColumn<bool>("answer");
        QTest::newRow("panel shown") << true << false;
        QTest::newRow("panel failed") << false << true;
    }

    void aboutHandlerAnswers()
    {
        QFETCH(bool, panelWorks);
        QFETCH(bool, answer);

        RecordingApp app;
        app.aboutPanelWorks = panelWorks;
        QCOMPARE(app.AppAbout_Action(), answer);
        QCOMPARE(app.aboutPanels, QList<AboutOptions>{AboutPanel::options(ApplicationVersion::current())});
        // A failure is passed over in silence.
        QCOMPARE(app.log, QStringList{});
    }

    // Without a global menu bar the About item cannot be reached: the
    // instruction dialog offers it, in the user's language, and comes back.
    void aboutFromTheInstructionsWhereNoMenuBarShows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("button");
        QTest::newRow("en") << "en" << "About Quillmend";
        QTest::newRow("ja") << "ja" << QString::fromUtf8("Quillmend \xE3\x81\xAB\xE3\x81\xA4\xE3\x81\x84\xE3\x81\xA6");
    }

    void aboutFromTheInstructionsWhereNoMenuBarShows()
    {
        QFETCH(QString, language);
        QFETCH(QString, button);
        Translator::install(language);
        RecordingApp app;
        app.globalMenuBar = false;
        MessageBox::setTestOtherButtonAnswers(1);
        app.NewDocument();
        Translator::install(QStringLiteral("en"));
        QCOMPARE(app.aboutPanels, QList<AboutOptions>{AboutPanel::options(ApplicationVersion::current())});
        QCOMPARE(app.log.size(), 3);  // the dialog, again after the panel, and the quit request
        QVERIFY(app.log[0].contains(QLatin1Char('|') + button + QLatin1Char('|')));
        QCOMPARE(app.log[1], app.log[0]);
        QCOMPARE(app.log[2], QStringLiteral("quit"));

        RecordingApp withMenuBar;  // as on macOS: Quit and Open
        withMenuBar.NewDocument();
        QCOMPARE(withMenuBar.log.first().count(QLatin1Char('|')), 3);
    }

    void aboutWindowShowsBothTexts()
    {
        AboutDialog dialog({{"Version", "1.2.0 (5)"}, {"Copyright", "Copyright (c) 2026 Someone"}});
        QCOMPARE(dialog.findChild<QLabel*>("Version")->text(), QStringLiteral("Version 1.2.0 (5)"));
        QCOMPARE(dialog.findChild<QLabel*>("Copyright")->text(), QStringLiteral("Copyright (c) 2026 Someone"));
        // The copyright once: no label says "Copyright" before it.
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        QCOMPARE(std::count_if(labels.begin(), labels.end(),
                               [](QLabel* label) { return label->text().contains(QLatin1String("Copyright")); }),
                 1);
    }

    // From the instructions, the panel is shown until it is closed (then the
    // instructions come back); from the menu, beside whatever is open.
    void howThePanelIsShown()
    {
        RecordingApp app;
        app.globalMenuBar = false;
        MessageBox::setTestOtherButtonAnswers(1);
        app.NewDocument();
        app.AppAbout_Action();
        QCOMPARE(app.aboutShowings,
                 (QList<AboutPanel::Showing>{AboutPanel::Showing::UntilClosed, AboutPanel::Showing::Beside}));
    }

    // Outside macOS a menu bar is never seen (the application has no window
    // to hold it, and a global menu shows only a window's), so the
    // instructions always offer About.
    void theInstructionsOfferAboutOutsideMacOS()
    {
        QList<MessageBox::Content> shown;
        MessageBox::setTestResponder([&](const MessageBox::Content& box) { shown << box; });
        MainMenuBar menuBar;
        App app;
        app.setMenuBar(&menuBar);
        app.NewDocument();
        MessageBox::setTestResponder({});
        QCOMPARE(shown.size(), 1);
#ifdef Q_OS_MACOS
        QVERIFY(shown.first().otherButton.isEmpty());
#else
        QCOMPARE(shown.first().otherButton, QStringLiteral("About Quillmend"));
#endif
    }
};

QTEST_MAIN(TestAbout)
#include "TestAbout.moc"
