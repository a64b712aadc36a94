// The application: it repairs the Glyphs documents handed to it, one after
// the other, and quits; started without documents it shows how it is used,
// and quits.
//
// Handed documents, it keeps those that exist and whose name says they are
// documents (DropItems): files named *.glyphs and package folders named
// *.glyphspackage (repair::DocumentKindOf). It repairs each with fix(): the
// repair library reads it, on the RepairThread while a RepairProgress shows
// the wait, and asks, through this object as its FixHost, where the
// repaired copy goes (a Save dialog) and what to tell the user (a message
// box), both on the GUI thread. When none is kept it says "This is not a
// Glyphs file.". The instruction dialog takes documents too: chosen with
// its Open button, or dropped on it; they are then handed over as these.
//
// Every path ends with a request to quit: the application handles one batch
// of documents per launch. A further batch that arrives while one is being
// taken (the platform can deliver one while a Save dialog is open) waits for
// it and is then taken on its own, with its own messages and quit request.

#ifndef QUILLMEND_APP_APP_H
#define QUILLMEND_APP_APP_H

#include <QStringList>

#include <functional>

#include "app/AboutPanel.h"
#include "app/DropApplication.h"
#include "app/RepairThread.h"
#include "repair/document/fix.h"

class RepairProgress;

class MainMenuBar;

class App : public DropApplication, public repair::FixHost
{
    Q_OBJECT

public:
    explicit App(QObject* parent = nullptr);

    /// The menu bar the application shows; set once at start-up.
    void setMenuBar(MainMenuBar* menuBar);
    MainMenuBar* menuBar() const;

    /// Calls `handler` each time the menu item `itemName` is chosen; its
    /// answer is not used. The item must exist in the menu bar.
    void addMenuHandler(const QString& itemName, std::function<bool()> handler);

    using DropApplication::OpenDocument;

    /// Puts the menu texts into the user's language.
    void Open() override;
    /// The instruction dialog, then quit; or the documents chosen or
    /// dropped there, as OpenDocument takes them.
    void NewDocument() override;
    /// Keeps the Glyphs documents of `list`, repairs each, then quits.
    void OpenDocument(const FileReferenceList& list) override;

    /// The About item's handler: shows the About panel with the version and
    /// the long version text. False once the panel is up; true when the
    /// platform failed to show it, which is passed over in silence.
    bool AppAbout_Action();

    /// Sets the About item's text for the executable's name and the
    /// language in force.
    void setMenuLocalText();

    /// Repairs one document, with its dialogs and messages. Virtual so that
    /// tests of the intake can record the calls instead.
    virtual void fix(const QString& document);

    /// From now on a signal that ends the program removes an unfinished
    /// copy first; once, at start-up.
    void removeTemporaryFilesOnSignals();

    /// The documents kept from the latest list, in its order.
    const QStringList& DropItems() const
    {
        return m_dropItems;
    }
    /// Whether a start without documents or a kept document has been seen;
    /// it never goes back.
    bool isEnd() const
    {
        return m_isEnd;
    }

    // repair::FixHost
    // Called on the repair thread; they do their work on the GUI thread.
    std::optional<repair::SaveTarget> ChooseTarget(const repair::SaveRequest& request) override;
    void Tell(const repair::FixResult& result) override;
    bool Cancelled() override;

protected:
    /// Asks the event loop to end once no batch is being taken. Tests count
    /// the requests instead.
    virtual void requestQuit();
    /// AboutPanel::show; tests replace the platform's panel.
    virtual bool showAboutPanel(const AboutOptions& options, AboutPanel::Showing showing);
    /// Whether the menu bar, and so its About item, can be seen: on macOS,
    /// where it stands at the top of the screen whatever is open. Elsewhere
    /// a menu bar lives in a window, or a global menu shows a window's, and
    /// the application has no window of its own.
    virtual bool showsGlobalMenuBar();

private:
    void takeBatch(const FileReferenceList& list);
    void quitUnlessTakingBatch();
    /// Runs `work` on the GUI thread, from the repair thread, and waits.
    void onGuiThread(const std::function<void()>& work);
    std::optional<repair::SaveTarget> chooseTargetHere(const repair::SaveRequest& request);
    void tellHere(const repair::FixResult& result);
    /// Says which copies the batch saved, once it is done.
    void tellSavedCopies();

    MainMenuBar* m_menuBar = nullptr;
    QStringList m_dropItems;
    // The documents of the batch being repaired and the copies saved for
    // them, which no later copy of the batch may replace.
    repair::BatchGuard m_batchGuard;
    bool m_isEnd = false;
    bool m_takingBatch = false;
    QList<FileReferenceList> m_waitingBatches;
    // The copies of the batch saved without a message of their own.
    QStringList m_savedCopies;
    RepairProgress* m_progress = nullptr; // while fix() runs
    RepairThread m_repairThread;
};

#endif // QUILLMEND_APP_APP_H
