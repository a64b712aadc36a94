// Platforms without a standard About panel: an About window of our own that
// shows the same texts.

#include "app/AboutDialog.h"
#include "app/AboutPanel.h"

namespace AboutPanel
{
    bool show(const AboutOptions& options, Showing showing)
    {
        if (showing == Showing::UntilClosed) {
            // Modal, so in front of the application's other windows and
            // never lost behind one; Close, Escape and the close box end it.
            AboutDialog dialog(options);
            dialog.exec();
            return true;
        }
        auto* dialog = new AboutDialog(options);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return true;
    }
} // namespace AboutPanel
