/*
 * Fills the version data from the generated build macros and formats it: shortText joins the three
 * numbers with dots, and aboutText appends the build number.
 */
#include "app/ApplicationVersion.h"

#include "quillmend_version.h"

ApplicationVersion ApplicationVersion::current()
{
    return {QUILLMEND_VERSION_MAJOR, QUILLMEND_VERSION_MINOR, QUILLMEND_VERSION_PATCH, QUILLMEND_VERSION_NONRELEASE,
            QStringLiteral(QUILLMEND_COPYRIGHT)};
}

QString ApplicationVersion::shortText() const
{
    // Each arg() fills the lowest placeholder left, so major, minor and bug land in order.
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bug);
}

QString ApplicationVersion::aboutText() const
{
    return QStringLiteral("%1 (%2)").arg(shortText()).arg(nonRelease);
}
