// The version texts, the About panel's options, the About handler's answer,
// and the About window shown where there is no standard panel.

#include <QtTest>

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include "RecordingApp.h"
#include "app/AboutDialog.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationVersion.h"
#include "app/MainMenuBar.h"
#include "app/MessageBox.h"
#include "app/localize/Translator.h"

// Receives the addresses that the application asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url)
    {
        opened << url;
    }
};

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Translator::install(QStringLiteral("en"));
    }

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
        QCOMPARE(options,
                 (AboutOptions{{"Description", "Repairs Glyphs files whose text was saved as mojibake."},
                               {"Version", "1.2.0 (5)"},
                               {"Copyright", longVersion},
                               {"License", "MIT License"},
                               {"Website", "https://quillmend.org/"}}));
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
        const AboutOptions inTheLanguage = AboutPanel::options(ApplicationVersion::current());
        Translator::install(QStringLiteral("en"));
        QCOMPARE(app.aboutPanels, QList<AboutOptions>{inTheLanguage});
        QCOMPARE(app.log.size(), 3);  // the dialog, again after the panel, and the quit request
        QVERIFY(app.log[0].contains(QLatin1Char('|') + button + QLatin1Char('|')));
        QCOMPARE(app.log[1], app.log[0]);
        QCOMPARE(app.log[2], QStringLiteral("quit"));

        RecordingApp withMenuBar;  // as on macOS: Quit and Open
        withMenuBar.NewDocument();
        QCOMPARE(withMenuBar.log.first().count(QLatin1Char('|')), 3);
    }

    // Where the desktop's theme has no icon of ours (as on the offscreen
    // platform, and for a build run from its folder), the one compiled in
    // is drawn.
    void theApplicationIconIsDrawn()
    {
        const QIcon icon = ApplicationIcon::icon();
        QVERIFY(!icon.pixmap(QSize(64, 64)).isNull());
        QVERIFY(!icon.pixmap(QSize(16, 16)).isNull());
    }

    void aboutWindowShowsEverything_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("linkName");
        QTest::newRow("en") << "en"
                            << QStringList{"Quillmend", "Repairs Glyphs files whose text was saved as mojibake.",
                                           "Version 1.2.0 (5)", "Copyright (c) 2026 Someone",
                                           "Distributed under the MIT License.", "https://quillmend.org/"}
                            << "Quillmend website: https://quillmend.org/";
        QTest::newRow("ja")
            << "ja"
            << QStringList{"Quillmend",
                           QStringLiteral("\u6587\u5b57\u5316\u3051\u3057\u305f\u30c6\u30ad\u30b9\u30c8\u304c\u4fdd"
                                          "\u5b58\u3055\u308c\u305fGlyphs\u30d5\u30a1\u30a4\u30eb\u3092\u4fee\u5fa9"
                                          "\u3057\u307e\u3059\u3002"),
                           QStringLiteral("\u30d0\u30fc\u30b8\u30e7\u30f3 1.2.0 (5)"),
                           "Copyright (c) 2026 Someone",
                           QStringLiteral("MIT License\u306e\u3082\u3068\u3067\u914d\u5e03\u3057\u3066\u3044\u307e"
                                          "\u3059\u3002"),
                           "https://quillmend.org/"}
            << QStringLiteral("Quillmend\u306e\u30a6\u30a7\u30d6\u30b5\u30a4\u30c8\uff1ahttps://quillmend.org/");
    }

    void aboutWindowShowsEverything()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        QFETCH(QString, linkName);
        Translator::install(language);
        QApplication::setWindowIcon(ApplicationIcon::icon());
        AboutDialog dialog(AboutPanel::options({1, 2, 0, 5, "Copyright (c) 2026 Someone"}));
        Translator::install(QStringLiteral("en"));
        QApplication::setWindowIcon({});

        // The icon over the texts, each on a line of its own, in this order;
        // the copyright once, with no label that says "Copyright" before it.
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(labels.first()->objectName(), QStringLiteral("Icon"));
        QVERIFY(!labels.first()->pixmap().isNull());
        QCOMPARE(labels.first()->pixmap().deviceIndependentSize(), QSizeF(64, 64));
        QStringList shown;
        for (QLabel* label : labels.mid(1)) {
            QTextDocument text;
            text.setHtml(label->textFormat() == Qt::RichText ? label->text() : label->text().toHtmlEscaped());
            shown << text.toPlainText();
            // Any of it can be selected and copied.
            QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        QCOMPARE(shown, lines);

        // The address is a link that screen readers name and that the
        // keyboard reaches: Tab from Close, then Return, opens it (Return
        // alone closes the window).
        auto* link = dialog.findChild<QLabel*>("Website");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), linkName);
        UrlRecorder desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "open");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key_Return);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl("https://quillmend.org/")});
        QVERIFY(dialog.isVisible());
        QTest::keyClick(link, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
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
