// The parts of a macOS Apple event that the application reads: its class and
// id (four-character codes such as "aevt" and "odoc") and its list
// parameters by keyword, the documents of an open request standing under
// "----". Qt receives Apple events itself and hands documents over as file-
// open events; this type lets the rules for the open-document event be
// stated, and tested, as plain code. Only macOS sends such events.

#ifndef QUILLMEND_APP_APPLEEVENT_H
#define QUILLMEND_APP_APPLEEVENT_H

#include <QHash>
#include <QString>

#include <optional>

#include "app/FileReference.h"

struct AppleEvent
{
    QString eventClass;
    QString eventId;
    QHash<QString, FileReferenceList> listParameters;

    /// The list parameter under `keyword`; nullopt when the event has none.
    std::optional<FileReferenceList> descListParam(const QString& keyword) const
    {
        const auto found = listParameters.constFind(keyword);
        if (found == listParameters.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }
};

#endif // QUILLMEND_APP_APPLEEVENT_H
