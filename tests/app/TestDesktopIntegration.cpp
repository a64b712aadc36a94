// The Linux desktop files fit together: the MIME type that the shared-mime-
// info file defines claims ".glyphs" names, the desktop entry opens that type
// and hands the files over as arguments, and its icon is the one installed.

#include <QtTest>

#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace
{
    const QString kLinuxFiles = QStringLiteral(QUILLMEND_SOURCE_DIR "/app/linux/");

    // The "Key=Value" lines of the desktop entry's main group.
    QHash<QString, QString> desktopEntry()
    {
        QHash<QString, QString> entry;
        QFile file(kLinuxFiles + "quillmend.desktop");
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return entry;
        }
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0) {
                entry.insert(line.left(equals), line.mid(equals + 1));
            }
        }
        return entry;
    }
} // namespace

class TestDesktopIntegration : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;

private Q_SLOTS:
    void initTestCase()
    {
        // Qt reads the shared-mime-info XML of a data folder that has no
        // compiled cache; the system's folders keep text/plain known.
        QVERIFY(m_dataDir.isValid());
        QVERIFY(QDir(m_dataDir.path()).mkpath("mime/packages"));
        QVERIFY(QFile::copy(kLinuxFiles + "quillmend-mime.xml", m_dataDir.filePath("mime/packages/quillmend.xml")));
        qputenv("XDG_DATA_DIRS", (m_dataDir.path() + ":/usr/local/share:/usr/share").toUtf8());
    }

    void mimeTypeClaimsGlyphsDocuments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("glyphs");
        QTest::newRow("Font.glyphs") << "Font.glyphs" << true;
        QTest::newRow("Fixed - Font.glyphs") << "Fixed - Font.glyphs" << true;
        QTest::newRow("FONT.GLYPHS") << "FONT.GLYPHS" << true;
        QTest::newRow("Font.glyphs.txt") << "Font.glyphs.txt" << false;
    }

    void mimeTypeClaimsGlyphsDocuments()
    {
        QFETCH(QString, name);
        QFETCH(bool, glyphs);
        const QStringList mimeTypes = desktopEntry().value("MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QCOMPARE(mimeTypes.size(), 1);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        QCOMPARE(type.name() == mimeTypes.first(), glyphs);
        if (glyphs) {
            QVERIFY(type.inherits("text/plain"));
        }
    }

    void desktopEntryOpensFiles()
    {
        const QHash<QString, QString> entry = desktopEntry();
        QCOMPARE(entry.value("Type"), QStringLiteral("Application"));
        // %F: every selected file, as local paths, on one command line.
        QCOMPARE(entry.value("Exec"), QStringLiteral("quillmend %F"));
    }

    void iconIsInstalledUnderItsName()
    {
        QFile icon(kLinuxFiles + desktopEntry().value("Icon") + ".svg");
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&icon);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name(), QStringLiteral("svg"));
        while (!svg.atEnd()) {
            svg.readNext();
        }
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "TestDesktopIntegration.moc"
