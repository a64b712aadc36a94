#include "app/ApplicationIcon.h"

namespace ApplicationIcon
{
    QIcon icon()
    {
        // app/linux/quillmend.svg, compiled in by app/CMakeLists.txt. Qt's
        // SVG icon engine draws it at any size.
        return QIcon::fromTheme(QLatin1String(kThemeName), QIcon(QStringLiteral(":/icons/quillmend.svg")));
    }
} // namespace ApplicationIcon
