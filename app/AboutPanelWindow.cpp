// Platforms without a standard About panel: an About window of our own that
// shows the same two texts.

#include "app/AboutDialog.h"
#include "app/AboutPanel.h"

namespace AboutPanel
{
    bool show(const AboutOptions& options)
    {
        auto* dialog = new AboutDialog(options);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return true;
    }
} // namespace AboutPanel
