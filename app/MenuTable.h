// The menu bar as data: every menu and item with its name, text, keyboard
// shortcut and kind, in order. MainMenuBar applies it to Qt's menus.
//
// A text is given by its translation ID (qtTrId), its English beside it in
// MenuTable.cpp; "&" marks the mnemonic. A shortcut is a text such as
// "Cmd+Shift+Z". A separator has no text and no shortcut at all, which is
// not the same as the empty shortcut that the menus and some items have.

#ifndef QUILLMEND_APP_MENUTABLE_H
#define QUILLMEND_APP_MENUTABLE_H

#include <QKeySequence>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

enum class MenuItemKind
{
    Plain,
    ApplicationItem, // belongs in the application menu on macOS (About)
    QuitItem, // quits the application
};

struct MenuItemEntry
{
    std::string_view name;
    const char* textId; // null for a separator
    std::optional<std::string_view> shortcut; // nullopt: none assigned
    MenuItemKind kind = MenuItemKind::Plain;

    bool isSeparator() const
    {
        return textId == nullptr;
    }
};

struct MenuEntry
{
    std::string_view name;
    const char* textId;
    std::string_view shortcut;
    std::span<const MenuItemEntry> items;
};

/// The menus in the order in which they stand in the menu bar.
std::span<const MenuEntry> mainMenuTable();

/// The key sequence of a shortcut text: "Cmd+Shift+Z" is Qt's Ctrl+Shift+Z,
/// which is the Command key on macOS and Control elsewhere. The empty text
/// gives the empty sequence.
QKeySequence keySequenceFromShortcutText(const QString& shortcut);

#endif // QUILLMEND_APP_MENUTABLE_H
