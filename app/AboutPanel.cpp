#include "app/AboutPanel.h"

#include "app/ApplicationVersion.h"
#include "app/localize/LocalizedTexts.h"

namespace AboutPanel
{
    QString itemText(const QString& executableName, const QString& localCode)
    {
        // Fixed texts, not translations: each goes with the name whatever the
        // rest of its language's texts say, in the order its language puts
        // the name in (as its platforms word "About" items).
        struct Wording
        {
            const char* localCode;
            const char16_t* before;
            const char16_t* after;
        };
        static constexpr Wording kWordings[] = {
            {"ja", u"", u" について"},
            {"zh-Hans", u"关于 ", u""},
            {"zh-Hant", u"關於 ", u""},
            {"ko", u"", u" 정보"},
        };
        for (const Wording& wording : kWordings) {
            if (localCode == QLatin1String(wording.localCode)) {
                return QString::fromUtf16(wording.before) + executableName + QString::fromUtf16(wording.after);
            }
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
