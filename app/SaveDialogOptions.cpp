/*
 * Turns a save request into the Save dialog's options. The proposed path splits into folder and
 * name. The title shows the document's name with hidden characters made visible. The request's
 * file type, when there is one, gives both the name filter and the default suffix.
 */
#include "app/SaveDialogOptions.h"

#include <QFileInfo>
#include <QStringList>

#include "app/VisibleName.h"
#include "app/localize/LocalizedTexts.h"

namespace
{
    // ".glyphs;.glyphspackage" gives "glyphs", "glyphspackage".
    QStringList suffixesOf(const repair::FileType& type)
    {
        QStringList suffixes;
        for (const QString& extension :
             QString::fromStdString(type.extensions).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // A leading full stop is dropped, so ".glyphs" and "glyphs" both give the suffix
            // "glyphs".
            suffixes.append(extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
        }
        return suffixes;
    }
} // namespace

QString nameFilterFor(const repair::FileType& type)
{
    QStringList patterns;
    for (const QString& suffix : suffixesOf(type)) {
        patterns.append(QStringLiteral("*.") + suffix);
    }
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(type.ToString()), patterns.join(QLatin1Char(' ')));
}

SaveDialogOptions saveDialogOptionsFor(const repair::SaveRequest& request)
{
    const QFileInfo proposed(request.proposed);
    SaveDialogOptions options;
    options.directory = proposed.path();
    options.proposedName = proposed.fileName(); // the real name, which the user may edit
    options.title = Localize::Save_the_repaired_copy_of(visibleName(QFileInfo(request.document).fileName()));
    if (request.filter) {
        options.nameFilter = nameFilterFor(*request.filter);
        const QStringList suffixes = suffixesOf(*request.filter);
        // A type without extensions gets a filter with empty parentheses and no default suffix.
        if (!suffixes.isEmpty()) {
            options.defaultSuffix = suffixes.first();
        }
    }
    return options;
}
