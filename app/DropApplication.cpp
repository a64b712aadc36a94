#include "app/DropApplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileOpenEvent>

#include <utility>

namespace
{
    const QString kCoreEventClass = QStringLiteral("aevt");
    const QString kOpenDocumentsId = QStringLiteral("odoc");
    const QString kDirectObject = QStringLiteral("----");
} // namespace

DropApplication::DropApplication(QObject* parent)
    : QObject(parent)
{
    // Qt sends file-open events to the application object. A filter there
    // sees every event of the program; all others pass on untouched.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

void DropApplication::start(DocumentDelivery delivery, const QStringList& documentArguments)
{
    // Queued: what the handlers do, the quit requests in particular, needs
    // the event loop running.
    QMetaObject::invokeMethod(
        this,
        [this, delivery, documentArguments] {
            Open();
            m_opened = true;
            if (!documentArguments.isEmpty()) {
                m_documentsArrived = true;
                OpenDocument(documentsFromArguments(documentArguments));
            }
            deliverFileOpenBatch();
            if (delivery == DocumentDelivery::CommandLine || m_launchFinished) {
                startAloneUnlessDocumentsArrived();
            }
        },
        Qt::QueuedConnection);
}

void DropApplication::launchFinished()
{
    m_launchFinished = true;
    if (m_opened) {
        startAloneUnlessDocumentsArrived();
    }
}

void DropApplication::startAloneUnlessDocumentsArrived()
{
    if (m_startDecided) {
        return;
    }
    m_startDecided = true;
    deliverFileOpenBatch();
    if (!m_documentsArrived) {
        NewDocument();
    }
}

bool DropApplication::HandleAppleEvent(const AppleEvent& event)
{
    // Four-character codes are compared exactly, as the platform does.
    if (event.eventClass != kCoreEventClass || event.eventId != kOpenDocumentsId) {
        return false;
    }
    const std::optional<FileReferenceList> documents = event.descListParam(kDirectObject);
    if (documents) {
        OpenDocument(*documents);
    }
    return true;
}

void DropApplication::OpenDocument(const FileReference& item)
{
    OpenDocument(FileReferenceList{item});
}

FileReferenceList DropApplication::documentsFromArguments(const QStringList& arguments)
{
    FileReferenceList documents;
    for (const QString& argument : arguments) {
        if (argument.isEmpty()) {
            documents.append(std::nullopt);
        } else {
            documents.append(QFileInfo(argument).absoluteFilePath());
        }
    }
    return documents;
}

bool DropApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FileOpen) {
        return QObject::eventFilter(watched, event);
    }
    const QString file = static_cast<QFileOpenEvent*>(event)->file();
    m_documentsArrived = true;
    if (m_fileOpenBatch.isEmpty()) {
        // The events that arrive before this runs join the same list.
        QMetaObject::invokeMethod(this, &DropApplication::deliverFileOpenBatch, Qt::QueuedConnection);
    }
    m_fileOpenBatch.append(file.isEmpty() ? FileReference() : FileReference(file));
    return true;
}

void DropApplication::deliverFileOpenBatch()
{
    // Documents that arrive before Open() wait for it.
    if (!m_opened || m_fileOpenBatch.isEmpty()) {
        return;
    }
    const FileReferenceList batch = std::exchange(m_fileOpenBatch, {});
    OpenDocument(batch);
}
