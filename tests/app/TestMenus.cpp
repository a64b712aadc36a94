// The menu bar as Qt shows it: the menus and items of the table with their
// texts, shortcuts, separators and roles, in English and in Japanese; the
// About item's text in English and Japanese; the About handler; the Quit
// item.

#include <QtTest>

#include <QAction>
#include <QMenu>

#include "RecordingApp.h"
#include "app/MainMenuBar.h"
#include "app/MenuTable.h"
#include "app/localize/Translator.h"

namespace
{
    // One row per menu and per item: name, text, shortcut in Qt's portable
    // form, and what Qt makes of the item.
    struct ShownItem
    {
        QString name;
        QString text;
        QString shortcut;
        bool separator = false;
        QAction::MenuRole role = QAction::NoRole;

        // The defaulted comparison lets QCOMPARE match whole rows and lists of rows.
        bool operator==(const ShownItem&) const = default;
    };

    // QtTest finds this overload by argument-dependent lookup when a ShownItem comparison fails,
    // and frees the qstrdup copy itself; the Quit row prints as FileQuit "&Quit" "Ctrl+Q" role and
    // the role's number.
    char* toString(const ShownItem& item)
    {
        return qstrdup(qPrintable(
            QStringLiteral("%1 \"%2\" \"%3\"%4 role %5")
                .arg(item.name, item.text, item.shortcut, item.separator ? QStringLiteral(" separator") : QString())
                .arg(item.role)));
    }

    QString executableName()
    {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }

    // Every menu, then every item, as Qt shows them.
    QList<QAction*> menusAndItems(const MainMenuBar& menuBar)
    {
        // Menus come first, then each menu's items in menu-bar order, so two bars built from the
        // same table line up index by index.
        QList<QAction*> shown = menuBar.actions();
        for (QAction* menuAction : menuBar.actions()) {
            shown.append(menuAction->menu()->actions());
        }
        return shown;
    }
} // namespace

class TestMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Runs before every test function, so a test that switches to Japanese leaves the next one
        // starting in English.
        Translator::install(QStringLiteral("en"));
    }

    void menuBarHoldsTheTable()
    {
        // Rows that leave out the last two fields expect no separator and NoRole; a menu's row
        // holds its object name and title.
        const QList<QList<ShownItem>> expected = {
            {{"FileMenu", "&File", ""},
             {"AppAbout", "About", "", false, QAction::AboutRole},
             {"FileQuit", "&Quit", "Ctrl+Q", false, QAction::QuitRole}},
            {{"EditMenu", "&Edit", ""},
             {"EditUndo", "&Undo", "Ctrl+Z"},
             {"EditRedo", "Redo", "Ctrl+Shift+Z"},
             {"EditSeparator1", "", "", true},
             {"EditCut", "Cu&t", "Ctrl+X"},
             {"EditCopy", "&Copy", "Ctrl+C"},
             {"EditPaste", "&Paste", "Ctrl+V"},
             {"EditClear", "&Delete", ""},
             {"EditSeparator2", "", "", true},
             {"EditSelectAll", "Select &All", "Ctrl+A"}},
            {{"HelpMenu", "Help", ""}},
        };

        const MainMenuBar menuBar;
        QList<QList<ShownItem>> shown;
        for (QAction* menuAction : menuBar.actions()) {
            QMenu* menu = menuAction->menu();
            QVERIFY(menu);
            QList<ShownItem> rows{{menu->objectName(), menu->title(), ""}};
            for (QAction* item : menu->actions()) {
                QVERIFY(item->isVisible());
                QVERIFY(item->isEnabled());
                rows.append({item->objectName(), item->text(), item->shortcut().toString(QKeySequence::PortableText),
                             item->isSeparator(), item->menuRole()});
            }
            shown.append(rows);
        }
        // Sizes are compared first so the loop never indexes past either list, and comparing menu
        // by menu pins a failure to one menu.
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(shown[i], expected[i]);
        }
    }

    void separatorsHaveNoShortcutAssigned()
    {
        for (const MenuEntry& menu : mainMenuTable()) {
            // A menu has an empty shortcut text, while an item's shortcut is absent exactly when
            // it is a separator; EditClear, with no key, holds a present but empty text.
            QCOMPARE(menu.shortcut, std::string_view(""));
            for (const MenuItemEntry& item : menu.items) {
                QCOMPARE(item.isSeparator(), !item.shortcut.has_value());
            }
        }
    }

    void shortcutTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("keys");

        // Cmd maps to Qt::CTRL, which Qt shows as Command on macOS and Control elsewhere; empty
        // text gives an empty sequence.
        QTest::newRow("Cmd+Q") << "Cmd+Q" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("Cmd+Shift+Z") << "Cmd+Shift+Z" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("empty") << "" << QKeySequence();
    }

    void shortcutTexts()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, keys);
        QCOMPARE(keySequenceFromShortcutText(text), keys);
    }

    void menusAndItemsAreFoundByName()
    {
        const MainMenuBar menuBar;
        QCOMPARE(menuBar.actions().size(), 3);
        QCOMPARE(menuBar.child("EditMenu")->title(), QStringLiteral("&Edit"));
        // child finds menus only, so the About item is not found there; lookup finds items and
        // gives null for an unknown name.
        QVERIFY(!menuBar.child("AppAbout"));
        QCOMPARE(menuBar.lookup("EditSelectAll")->text(), QStringLiteral("Select &All"));
        QVERIFY(!menuBar.lookup("NoSuchItem"));
    }

    // Each text in Japanese, with the English one's access key.
    void menuBarSpeaksJapanese()
    {
        // The English bar is built before Japanese is installed, and the test relies on its texts
        // staying English afterwards.
        const MainMenuBar englishMenuBar;
        Translator::install(QStringLiteral("ja"));
        const MainMenuBar japaneseMenuBar;
        const QList<QAction*> englishItems = menusAndItems(englishMenuBar);
        const QList<QAction*> japaneseItems = menusAndItems(japaneseMenuBar);
        QCOMPARE(japaneseItems.size(), englishItems.size());
        for (qsizetype i = 0; i < englishItems.size(); ++i) {
            if (englishItems[i]->isSeparator()) {
                continue;
            }
            const QString english = englishItems[i]->text();
            const QString text = japaneseItems[i]->text();
            QVERIFY2(text != english && !text.startsWith("MainMenuBar."), qPrintable(english + " reads " + text));
            // The letter after & must stay the same, so the same access key opens each menu in
            // either language.
            QCOMPARE(QKeySequence::mnemonic(text), QKeySequence::mnemonic(english));
        }
    }

    void aboutItemText_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("text");

        // Only the exact lowercase "ja" gives Japanese; empty, upper-case and other codes all fall
        // back to English.
        QTest::newRow("en") << "en"
                            << "About Quillmend";
        QTest::newRow("ja") << "ja" << QStringLiteral(u"Quillmend \u306B\u3064\u3044\u3066");
        QTest::newRow("empty") << ""
                               << "About Quillmend";
        QTest::newRow("JA") << "JA"
                            << "About Quillmend";
        QTest::newRow("fr") << "fr"
                            << "About Quillmend";
    }

    void aboutItemText()
    {
        QFETCH(QString, local);
        QFETCH(QString, text);
        // Every row also runs the fixed check below: one byte for the blank plus three UTF-8 bytes
        // for each of four letters gives 13.
        QCOMPARE(AboutPanel::itemText("Quillmend", local), text);
        // A blank, then four Japanese letters.
        QCOMPARE(AboutPanel::itemText("", "ja").toUtf8().size(), 13);
    }

    void aboutItemFollowsLanguageAtOpen()
    {
        MainMenuBar menuBar;
        RecordingApp app;
        // The menu bar is handed over before Open, which sets the About text from the language
        // current at that moment.
        app.setMenuBar(&menuBar);
        QAction* about = menuBar.lookup("AppAbout");

        Translator::install(QStringLiteral("en"));
        app.Open();
        QCOMPARE(about->text(), "About " + executableName());

        Translator::install(QStringLiteral("ja"));
        app.Open();
        QCOMPARE(about->text(), executableName() + QStringLiteral(u" \u306B\u3064\u3044\u3066"));
    }

    void aboutItemRunsItsHandler()
    {
        MainMenuBar menuBar;
        RecordingApp app;
        app.setMenuBar(&menuBar);
        app.addMenuHandler("AppAbout", [&app] { return app.AppAbout_Action(); });
        menuBar.lookup("AppAbout")->trigger();
        menuBar.lookup("AppAbout")->trigger();
        // Two triggers give two panels, and the log stays empty.
        QCOMPARE(app.aboutPanels.size(), 2);
        QCOMPARE(app.log, QStringList{});
    }

    void quitItemEndsTheEventLoop()
    {
        const MainMenuBar menuBar;
        // The trigger comes before the loop starts, so the test ends only if the quit carries over
        // to the exec below, which then returns 0.
        menuBar.lookup("FileQuit")->trigger();
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(TestMenus)
#include "TestMenus.moc"
