// What the user sees while a document is repaired: a busy cursor at once,
// and, once the work has taken a moment, a dialog with the document's name
// and a Cancel button; no window is left undrawn meanwhile, as the work
// runs on the RepairThread.
//
// Cancel asks the work to stop (cancelled(), read from the repair thread);
// the repair then ends as cancelled and leaves nothing behind. The dialog
// and the cursor step aside while the user is asked something (pause()).

#ifndef QUILLMEND_APP_REPAIRPROGRESS_H
#define QUILLMEND_APP_REPAIRPROGRESS_H

#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>

class QProgressDialog;

class RepairProgress
{
public:
    /// Shows the busy cursor for the document named `documentName`.
    explicit RepairProgress(const QString& documentName);
    /// Closes the dialog and gives the cursor back.
    ~RepairProgress();
    RepairProgress(const RepairProgress&) = delete;
    RepairProgress& operator=(const RepairProgress&) = delete;

    /// Hides the dialog and the busy cursor while the user is asked
    /// something; resume() brings them back.
    void pause();
    void resume();

    /// Whether the user has asked to stop. Safe on any thread.
    bool cancelled() const
    {
        return m_cancelled.load(std::memory_order_relaxed);
    }

    /// How long the work goes on before the dialog shows: long enough that
    /// a small document shows none, short enough that a wait is explained.
    static constexpr int kDialogDelayMilliseconds = 400;

private:
    void showDialog();

    const QString m_documentName;
    QPointer<QProgressDialog> m_dialog;
    QTimer m_delay;
    bool m_busyCursor = false;
    std::atomic<bool> m_cancelled{false};
};

#endif // QUILLMEND_APP_REPAIRPROGRESS_H
