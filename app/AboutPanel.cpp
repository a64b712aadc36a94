#include "app/AboutPanel.h"

#include "app/ApplicationVersion.h"
#include "app/localize/LocalizedTexts.h"

namespace AboutPanel
{
    QString itemText(const QString& executableName, const QString& localCode)
    {
        if (localCode == QLatin1String("ja")) {
            // A fixed text, not a translation: it goes with the name whatever
            // the rest of the Japanese texts say.
            return executableName + QStringLiteral(" について");
        }
        return QStringLiteral("About ") + executableName;
    }

    AboutOptions options(const ApplicationVersion& version)
    {
        return {{QStringLiteral("Description"), Localize::What_Quillmend_does()},
                {QStringLiteral("Version"), version.aboutText()},
                {QStringLiteral("Copyright"), version.longVersion},
                {QStringLiteral("License"), QStringLiteral(QUILLMEND_LICENSE_NAME)},
                {QStringLiteral("Website"), QStringLiteral(QUILLMEND_HOMEPAGE_URL)}};
    }
} // namespace AboutPanel
