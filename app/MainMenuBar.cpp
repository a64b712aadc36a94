#include "app/MainMenuBar.h"

#include <QCoreApplication>
#include <QMenu>

#include "app/MenuTable.h"

namespace
{
    QString toQString(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    QAction::MenuRole roleOf(MenuItemKind kind)
    {
        switch (kind) {
        case MenuItemKind::ApplicationItem:
            return QAction::AboutRole;
        case MenuItemKind::QuitItem:
            return QAction::QuitRole;
        case MenuItemKind::Plain:
            break;
        }
        // Not Qt's default TextHeuristicRole, which on macOS would move items
        // whose text merely looks like "About" or "Quit".
        return QAction::NoRole;
    }
} // namespace

MainMenuBar::MainMenuBar()
    : QMenuBar(nullptr)
{
    for (const MenuEntry& menuEntry : mainMenuTable()) {
        QMenu* menu = addMenu(qtTrId(menuEntry.textId));
        menu->setObjectName(toQString(menuEntry.name));
        for (const MenuItemEntry& itemEntry : menuEntry.items) {
            auto* item = new QAction(itemEntry.isSeparator() ? QString() : qtTrId(itemEntry.textId), menu);
            item->setObjectName(toQString(itemEntry.name));
            item->setSeparator(itemEntry.isSeparator());
            item->setMenuRole(roleOf(itemEntry.kind));
            if (itemEntry.shortcut) {
                item->setShortcut(keySequenceFromShortcutText(toQString(*itemEntry.shortcut)));
            }
            if (itemEntry.kind == MenuItemKind::QuitItem) {
                // Queued, as Qt advises for quit(): the menu's own event
                // handling finishes before the event loop is told to end.
                connect(item, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            }
            menu->addAction(item);
        }
    }
}

QMenu* MainMenuBar::child(const QString& menuName) const
{
    return findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
}

QAction* MainMenuBar::lookup(const QString& itemName) const
{
    return findChild<QAction*>(itemName, Qt::FindChildrenRecursively);
}
