/*
 * Converts through UTF-8 std::string so repair::VisibleText can mark hidden characters.
 */
#include "app/VisibleName.h"

#include "repair/document/visible_text.h"

QString visibleName(const QString& name)
{
    return QString::fromStdString(repair::VisibleText(name.toStdString()));
}
