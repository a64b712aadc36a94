#include "app/MenuTable.h"

#include <QStringList>

// A text's ID is "MainMenuBar." and the name of its menu or item: the menus
// are the application's own, not texts that the web page shares.

namespace
{
    constexpr MenuItemEntry kFileItems[] = {
        //: An item of the File menu, until the application names itself in it.
        //% "About"
        {"AppAbout", QT_TRID_NOOP("MainMenuBar.AppAbout"), "", MenuItemKind::ApplicationItem},
        //: An item of the File menu.
        //% "&Quit"
        {"FileQuit", QT_TRID_NOOP("MainMenuBar.FileQuit"), "Cmd+Q", MenuItemKind::QuitItem},
    };

    constexpr MenuItemEntry kEditItems[] = {
        //: An item of the Edit menu.
        //% "&Undo"
        {"EditUndo", QT_TRID_NOOP("MainMenuBar.EditUndo"), "Cmd+Z"},
        //: An item of the Edit menu.
        //% "Redo"
        {"EditRedo", QT_TRID_NOOP("MainMenuBar.EditRedo"), "Cmd+Shift+Z"},
        {"EditSeparator1", nullptr, std::nullopt},
        //: An item of the Edit menu.
        //% "Cu&t"
        {"EditCut", QT_TRID_NOOP("MainMenuBar.EditCut"), "Cmd+X"},
        //: An item of the Edit menu.
        //% "&Copy"
        {"EditCopy", QT_TRID_NOOP("MainMenuBar.EditCopy"), "Cmd+C"},
        //: An item of the Edit menu.
        //% "&Paste"
        {"EditPaste", QT_TRID_NOOP("MainMenuBar.EditPaste"), "Cmd+V"},
        //: An item of the Edit menu.
        //% "&Delete"
        {"EditClear", QT_TRID_NOOP("MainMenuBar.EditClear"), ""},
        {"EditSeparator2", nullptr, std::nullopt},
        //: An item of the Edit menu.
        //% "Select &All"
        {"EditSelectAll", QT_TRID_NOOP("MainMenuBar.EditSelectAll"), "Cmd+A"},
    };

    constexpr MenuEntry kMenus[] = {
        //: A menu's title.
        //% "&File"
        {"FileMenu", QT_TRID_NOOP("MainMenuBar.FileMenu"), "", kFileItems},
        //: A menu's title.
        //% "&Edit"
        {"EditMenu", QT_TRID_NOOP("MainMenuBar.EditMenu"), "", kEditItems},
        //: A menu's title.
        //% "Help"
        {"HelpMenu", QT_TRID_NOOP("MainMenuBar.HelpMenu"), "", {}},
    };
} // namespace

std::span<const MenuEntry> mainMenuTable()
{
    return kMenus;
}

QKeySequence keySequenceFromShortcutText(const QString& shortcut)
{
    QStringList keys = shortcut.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (QString& key : keys) {
        // Qt's portable "Ctrl" is the Command key on macOS.
        if (key == QLatin1String("Cmd")) {
            key = QStringLiteral("Ctrl");
        }
    }
    return QKeySequence::fromString(keys.join(QLatin1Char('+')), QKeySequence::PortableText);
}
