// What the user is told about one document once its repair is over: one
// message, or none where the outcome speaks for itself (the copy is saved
// whole, the user cancelled, the document vanished).

#ifndef QUILLMEND_APP_FIXMESSAGES_H
#define QUILLMEND_APP_FIXMESSAGES_H

#include <QString>

#include <optional>

#include "repair/document/fix.h"

struct FixMessage
{
    enum class Kind
    {
        Information,
        Warning,
    };

    Kind kind = Kind::Information;
    QString text;

    bool operator==(const FixMessage&) const = default;
};

/// The message for `result`, in the language in force, or nullopt. In a
/// batch of several documents, a message that does not name its document
/// gets a line that does.
std::optional<FixMessage> fixMessage(const repair::FixResult& result, bool inBatch = false);

#endif // QUILLMEND_APP_FIXMESSAGES_H
