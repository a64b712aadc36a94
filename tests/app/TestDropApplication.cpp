// How documents reach the application: the open-document Apple event, the
// single-document open, file-open events in batches, and the start with or
// without documents on the command line.

#include <QtTest>

#include <QDir>
#include <QFileOpenEvent>

#include "app/DropApplication.h"

namespace
{
    // "-" stands for an absent entry.
    QString describe(const FileReferenceList& list)
    {
        QStringList entries;
        for (const FileReference& entry : list) {
            // The absent entry prints as "-", using value_or.
            entries << entry.value_or(QStringLiteral("-"));
        }
        // {"/d/a.glyphs", absent} gives "OpenDocument(/d/a.glyphs|-)", and an empty list gives
        // "OpenDocument()".
        return QStringLiteral("OpenDocument(%1)").arg(entries.join(QLatin1Char('|')));
    }

    FileReferenceList references(const QStringList& entries)
    {
        FileReferenceList list;
        for (const QString& entry : entries) {
            // The reverse of describe's rule: "-" becomes the absent entry.
            list << (entry == QLatin1String("-") ? FileReference() : FileReference(entry));
        }
        return list;
    }

    // Logs each call of the three hooks instead of acting on it. The using declaration makes the
    // base's OpenDocument overloads public, so a test can call the one-document form that the
    // override would otherwise hide.
    class RecordingDropApplication : public DropApplication
    {
    public:
        using DropApplication::OpenDocument;
        QStringList log;

    protected:
        void Open() override
        {
            log << QStringLiteral("Open");
        }
        void NewDocument() override
        {
            log << QStringLiteral("NewDocument");
        }
        void OpenDocument(const FileReferenceList& list) override
        {
            log << describe(list);
        }
    };

    void sendFileOpenEvent(const QString& file)
    {
        QFileOpenEvent event(file);
        // Sent synchronously to the application object, which is where file-open events arrive.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }

    // Runs what the event loop has queued, as one of its turns would.
    void runQueuedWork()
    {
        // Delivers posted events without running a loop, so a test decides exactly when a turn
        // happens.
        QCoreApplication::sendPostedEvents();
    }
} // namespace

class TestDropApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appleEvent_data()
    {
        // The rows vary the event's class, its id and the keyword the list is stored under. They
        // check whether the event is reported handled and what reaches OpenDocument.
        QTest::addColumn<QString>("eventClass");
        QTest::addColumn<QString>("eventId");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("log");

        const QStringList three{"/d/a.glyphs", "/d/b.txt", "/d/c.glyphs"};
        // The entries arrive in their original order, non-documents included; sorting them is left
        // to the subclass.
        QTest::newRow("three documents, in order")
            << "aevt"
            << "odoc"
            << "----" << three << true << QStringList{"OpenDocument(/d/a.glyphs|/d/b.txt|/d/c.glyphs)"};
        // An empty list still calls OpenDocument.
        QTest::newRow("empty list") << "aevt"
                                    << "odoc"
                                    << "----" << QStringList{} << true << QStringList{"OpenDocument()"};
        QTest::newRow("entry without a file")
            << "aevt"
            << "odoc"
            << "----" << QStringList{"/d/a.glyphs", "-"} << true << QStringList{"OpenDocument(/d/a.glyphs|-)"};
        // An open-documents event without the list is reported handled, but nothing is opened.
        QTest::newRow("no document list") << "aevt"
                                          << "odoc" << QString() << three << true << QStringList{};
        QTest::newRow("list under another keyword") << "aevt"
                                                    << "odoc"
                                                    << "xxxx" << three << true << QStringList{};
        // Other event ids are not handled.
        QTest::newRow("open application") << "aevt"
                                          << "oapp"
                                          << "----" << three << false << QStringList{};
        QTest::newRow("print documents") << "aevt"
                                         << "pdoc"
                                         << "----" << three << false << QStringList{};
        QTest::newRow("another class") << "GURL"
                                       << "odoc"
                                       << "----" << three << false << QStringList{};
        // The codes are compared case-sensitively.
        QTest::newRow("codes in capitals") << "AEVT"
                                           << "ODOC"
                                           << "----" << three << false << QStringList{};
    }

    void appleEvent()
    {
        QFETCH(QString, eventClass);
        QFETCH(QString, eventId);
        QFETCH(QString, keyword);
        QFETCH(QStringList, entries);
        QFETCH(bool, handled);
        QFETCH(QStringList, log);

        AppleEvent event{eventClass, eventId, {}};
        // An empty keyword leaves the parameter map empty, which is the "no document list" row.
        if (!keyword.isEmpty()) {
            event.listParameters.insert(keyword, references(entries));
        }
        RecordingDropApplication application;
        QCOMPARE(application.HandleAppleEvent(event), handled);
        QCOMPARE(application.log, log);
    }

    void appleEventWithoutSubclassHandler()
    {
        // The base class alone: the event is still handled, and the single-document call must go
        // through without a subclass.
        DropApplication application;
        AppleEvent event{"aevt", "odoc", {{"----", references({"/d/a.glyphs"})}}};
        QVERIFY(application.HandleAppleEvent(event));
        application.OpenDocument(FileReference("/d/a.glyphs"));
    }

    void singleDocumentBecomesListOfOne()
    {
        RecordingDropApplication application;
        // One reference becomes a list of one; an absent one becomes a list holding one absent
        // entry.
        application.OpenDocument(FileReference("/d/a.glyphs"));
        application.OpenDocument(FileReference());
        QCOMPARE(application.log, (QStringList{"OpenDocument(/d/a.glyphs)", "OpenDocument(-)"}));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("log");

        // Relative arguments are expected to be resolved against the current directory.
        const QString here = QDir::currentPath();
        QTest::newRow("no documents") << QStringList{} << QStringList{"Open", "NewDocument"};
        // An empty argument becomes the absent entry "-", and absolute paths stay unchanged.
        QTest::newRow("documents, made absolute")
            << QStringList{"a.glyphs", "", "/d/b.glyphs"}
            << QStringList{"Open", QStringLiteral("OpenDocument(%1/a.glyphs|-|/d/b.glyphs)").arg(here)};
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, log);

        RecordingDropApplication application;
        // Only queues the work; each hook runs on the first turn.
        application.start(DropApplication::DocumentDelivery::CommandLine, arguments);
        // Nothing happens before the event loop runs.
        QVERIFY(application.log.isEmpty());
        runQueuedWork();
        QCOMPARE(application.log, log);
        // After the command-line start has run, launchFinished adds nothing.
        application.launchFinished();
        QCOMPARE(application.log, log);
    }

    void fileOpenEventsOfOneTurnFormOneList()
    {
        RecordingDropApplication application;
        application.start(DropApplication::DocumentDelivery::FileOpenEvents);
        // The first turn calls only Open and waits for file-open events.
        runQueuedWork();
        QCOMPARE(application.log, QStringList{"Open"});

        sendFileOpenEvent("/d/a.glyphs");
        sendFileOpenEvent("/d/b.glyphs");
        sendFileOpenEvent("/d/c.glyphs");
        // Events within one turn are gathered and not passed on yet.
        QCOMPARE(application.log, QStringList{"Open"});
        runQueuedWork();
        // An event in a later turn forms its own list.
        sendFileOpenEvent("/d/later.glyphs");
        runQueuedWork();
        application.launchFinished();

        QCOMPARE(application.log,
                 (QStringList{"Open", "OpenDocument(/d/a.glyphs|/d/b.glyphs|/d/c.glyphs)",
                              "OpenDocument(/d/later.glyphs)"}));
    }

    void fileOpenEventsBeforeStartWaitForOpen()
    {
        RecordingDropApplication application;
        // Sent before start: it is kept and joins the first list.
        sendFileOpenEvent("/d/a.glyphs");
        application.start(DropApplication::DocumentDelivery::FileOpenEvents);
        sendFileOpenEvent("/d/b.glyphs");
        // launchFinished before the first turn delivers nothing by itself.
        application.launchFinished();
        QVERIFY(application.log.isEmpty());
        runQueuedWork();
        QCOMPARE(application.log, (QStringList{"Open", "OpenDocument(/d/a.glyphs|/d/b.glyphs)"}));
    }

    void fileOpenEventsWithoutDocuments_data()
    {
        QTest::addColumn<bool>("launchFinishesFirst");
        QTest::newRow("launch finished before the first turn") << true;
        QTest::newRow("launch finished after it") << false;
    }

    void fileOpenEventsWithoutDocuments()
    {
        QFETCH(bool, launchFinishesFirst);

        RecordingDropApplication application;
        application.start(DropApplication::DocumentDelivery::FileOpenEvents);
        if (launchFinishesFirst) {
            // Whether launchFinished comes before or after the first turn, and however often it is
            // called, NewDocument is called once.
            application.launchFinished();
        }
        runQueuedWork();
        application.launchFinished();
        application.launchFinished();
        QCOMPARE(application.log, (QStringList{"Open", "NewDocument"}));
    }
};

QTEST_GUILESS_MAIN(TestDropApplication)
#include "TestDropApplication.moc"
