// The application's menu bar, built from the menu table: File (About, Quit),
// Edit (Undo, Redo, Cut, Copy, Paste, Delete, Select All) and Help, in the
// language installed when it is made (Translator.h).
//
// main() makes one, after the QApplication, and owns it for the run. It has
// no parent, which on macOS makes it the menu bar of every window and of the
// application itself. About and Quit carry Qt's AboutRole and QuitRole, so
// that on macOS they move to the application menu where users look for them.
// The Edit items have no behaviour of the application's own: they are there
// because users expect a macOS application's menu bar to have them.

#ifndef QUILLMEND_APP_MAINMENUBAR_H
#define QUILLMEND_APP_MAINMENUBAR_H

#include <QMenuBar>

class QAction;
class QMenu;

class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    MainMenuBar();

    /// The menu of the menu bar named `menuName` ("FileMenu"), or null.
    QMenu* child(const QString& menuName) const;
    /// The item named `itemName` ("AppAbout") in any menu, or null.
    QAction* lookup(const QString& itemName) const;
};

#endif // QUILLMEND_APP_MAINMENUBAR_H
