// The application object's first layer: it turns every way in which the
// platform hands documents to the program into one OpenDocument call with
// the list of those documents, and tells a start without documents
// (NewDocument) from one with them.
//
// The ways documents arrive:
// - Linux and Windows start the program with the documents as its command
//   line arguments (a file manager's "Open With", a drop on the launcher).
// - macOS sends a file-open event per document (Qt's QFileOpenEvent, made
//   from the open-document Apple event); those arriving in the same turn of
//   the event loop form one list, the documents the user dropped together.
// - HandleAppleEvent and the single-document OpenDocument state the rules for
//   the open-document Apple event and a one-document open request.
//
// Subclasses receive Open, then NewDocument or OpenDocument lists; each
// runs from the event loop, never from start().

#ifndef QUILLMEND_APP_DROPAPPLICATION_H
#define QUILLMEND_APP_DROPAPPLICATION_H

#include <QObject>
#include <QStringList>

#include "app/AppleEvent.h"
#include "app/FileReference.h"

class DropApplication : public QObject
{
    Q_OBJECT

public:
    enum class DocumentDelivery
    {
        CommandLine, // the documents are the arguments; none: started alone
        FileOpenEvents, // the documents come as file-open events, before launchFinished()
    };

    explicit DropApplication(QObject* parent = nullptr);

    /// Begins the run on the event loop's first turn: Open(), then the
    /// document arguments, if any, as one OpenDocument list. Without
    /// documents, NewDocument() follows: at once for CommandLine; for
    /// FileOpenEvents once launchFinished() has been called and no file-open
    /// event has come either. (macOS passes documents as arguments too when
    /// the program is started from a shell; Qt then drops their events.)
    void start(DocumentDelivery delivery, const QStringList& documentArguments = {});

    /// The platform has handed over the documents it launched the program
    /// with (on macOS: the application has become active).
    void launchFinished();

    /// The open-document Apple event (class "aevt", id "odoc"): its "----"
    /// list, in order, goes to OpenDocument. True when the event was
    /// handled, including an open-document event without that list, which
    /// opens nothing; false for any other event.
    bool HandleAppleEvent(const AppleEvent& event);

    /// A request to open one document: OpenDocument with a list of one,
    /// holding `item` as it came, absent or not.
    void OpenDocument(const FileReference& item);

    /// The file references for command-line arguments: absolute paths, and
    /// an absent entry for an empty argument.
    static FileReferenceList documentsFromArguments(const QStringList& arguments);

protected:
    /// The application has started; before any document arrives.
    virtual void Open()
    {
    }
    /// Started without documents.
    virtual void NewDocument()
    {
    }
    /// Documents handed over together, in the order the platform gave them.
    virtual void OpenDocument(const FileReferenceList& list)
    {
        Q_UNUSED(list)
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliverFileOpenBatch();
    void startAloneUnlessDocumentsArrived();

    FileReferenceList m_fileOpenBatch;
    bool m_opened = false;
    bool m_launchFinished = false;
    bool m_documentsArrived = false;
    bool m_startDecided = false;
};

#endif // QUILLMEND_APP_DROPAPPLICATION_H
