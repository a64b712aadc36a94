// A document as the platform hands it over: the path of a file, or nothing
// when an entry of an open request names no file.

#ifndef QUILLMEND_APP_FILEREFERENCE_H
#define QUILLMEND_APP_FILEREFERENCE_H

#include <QList>
#include <QString>

#include <optional>

using FileReference = std::optional<QString>;
using FileReferenceList = QList<FileReference>;

#endif // QUILLMEND_APP_FILEREFERENCE_H
