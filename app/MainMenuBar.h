// The application's menu bar, built once from the menu table: File (About,
// Quit), Edit (Undo, Redo, Cut, Copy, Paste, Delete, Select All) and Help.
//
// It has no parent, which on macOS makes it the menu bar of every window and
// of the application itself. About and Quit carry Qt's AboutRole and
// QuitRole, so that on macOS they move to the application menu where users
// look for them. The Edit items have no behaviour of the application's own:
// they are there because users expect a macOS application's menu bar to
// have them.

#ifndef QUILLMEND_APP_MAINMENUBAR_H
#define QUILLMEND_APP_MAINMENUBAR_H

#include <QMenuBar>

class QAction;
class QMenu;

class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    /// The one menu bar, made on the first call.
    static MainMenuBar* instance();
    /// Destroys it; at exit, after the event loop has ended.
    static void release();

    /// The menu of the menu bar named `menuName` ("FileMenu"), or null.
    QMenu* child(const QString& menuName) const;
    /// The item named `itemName` ("AppAbout") in any menu, or null.
    QAction* lookup(const QString& itemName) const;

private:
    MainMenuBar();
};

#endif // QUILLMEND_APP_MAINMENUBAR_H
