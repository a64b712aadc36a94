#include "app/MenuTable.h"

#include <QStringList>

namespace
{
    constexpr MenuItemEntry kFileItems[] = {
        {"AppAbout", "About", "", MenuItemKind::ApplicationItem},
        {"FileQuit", "&Quit", "Cmd+Q", MenuItemKind::QuitItem},
    };

    constexpr MenuItemEntry kEditItems[] = {
        {"EditUndo", "&Undo", "Cmd+Z"},
        {"EditRedo", "Redo", "Cmd+Shift+Z"},
        {"EditSeparator1", "-", std::nullopt},
        {"EditCut", "Cu&t", "Cmd+X"},
        {"EditCopy", "&Copy", "Cmd+C"},
        {"EditPaste", "&Paste", "Cmd+V"},
        {"EditClear", "&Delete", ""},
        {"EditSeparator2", "-", std::nullopt},
        {"EditSelectAll", "Select &All", "Cmd+A"},
    };

    constexpr MenuEntry kMenus[] = {
        {"FileMenu", "&File", "", kFileItems},
        {"EditMenu", "&Edit", "", kEditItems},
        {"HelpMenu", "Help", "", {}},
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
