// The About item and the About panel: the item's text in the user's
// language, what the panel shows (beside the application's icon and name),
// and the showing of it, which is the platform's standard About panel on
// macOS and an About window of our own elsewhere.

#ifndef QUILLMEND_APP_ABOUTPANEL_H
#define QUILLMEND_APP_ABOUTPANEL_H

#include <QList>
#include <QPair>
#include <QString>

struct ApplicationVersion;

/// What the panel shows, as key/value pairs in this order: "Description"
/// (what the program does, in the user's language), "Version", "Copyright"
/// (the text as it is), "License" (the licence's name) and "Website" (the
/// project's address). An empty value is kept, not left out.
using AboutOptions = QList<QPair<QString, QString>>;

namespace AboutPanel
{
    /// The About item's text for the executable `executableName`, by
    /// `localCode` (the localized kLocal): "Quillmend について" for "ja",
    /// "关于 Quillmend" for "zh-Hans", "關於 Quillmend" for "zh-Hant",
    /// "Quillmend 정보" for "ko", and "About Quillmend" for any other code,
    /// the empty one included.
    QString itemText(const QString& executableName, const QString& localCode);

    /// "Description" in the language in force, "Version" with the version
    /// text "M.m.b (n)", "Copyright" with the long version text unchanged,
    /// and the licence and address of this build (from LICENSE and the
    /// project() line of CMakeLists.txt).
    AboutOptions options(const ApplicationVersion& version);

    enum class Showing
    {
        Beside, // not modal: the call returns at once (the About item)
        UntilClosed, // the call returns once the user has closed it
    };

    /// Brings the panel to the front. False when the platform failed to
    /// show it; nothing is shown then. macOS's standard panel is never
    /// modal: there the call returns at once either way (its menu bar is
    /// always in sight, so nothing waits for the panel there).
    bool show(const AboutOptions& options, Showing showing);
} // namespace AboutPanel

#endif // QUILLMEND_APP_ABOUTPANEL_H
