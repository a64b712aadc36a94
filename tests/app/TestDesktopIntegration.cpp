// The Linux desktop files fit together: the MIME types that the shared-mime-
// info file defines claim ".glyphs" and ".glyphspackage" names (packages are
// folders), the desktop entry opens those types
// and hands the files over as arguments, and its icon is the one installed,
// which the application's windows show too.

#include <QtTest>

#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "app/ApplicationIcon.h"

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
        QTest::addColumn<QString>("type"); // ours, or empty
        QTest::addColumn<QString>("parent");
        const QString file = QStringLiteral("application/x-glyphs");
        const QString package = QStringLiteral("application/x-glyphspackage");
        QTest::newRow("Font.glyphs") << "Font.glyphs" << file << "text/plain";
        QTest::newRow("Fixed - Font.glyphs") << "Fixed - Font.glyphs" << file << "text/plain";
        QTest::newRow("FONT.GLYPHS") << "FONT.GLYPHS" << file << "text/plain";
        QTest::newRow("Font.glyphspackage") << "Font.glyphspackage" << package << "inode/directory";
        QTest::newRow("Font.GlyphsPackage") << "Font.GlyphsPackage" << package << "inode/directory";
        QTest::newRow("Font.glyphs.txt") << "Font.glyphs.txt" << QString() << QString();
    }

    void mimeTypeClaimsGlyphsDocuments()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, parent);
        const QStringList opened = desktopEntry().value("MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QCOMPARE(opened, (QStringList{"application/x-glyphs", "application/x-glyphspackage"}));
        const QMimeType found = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        if (type.isEmpty()) {
            QVERIFY(!opened.contains(found.name()));
        } else {
            QCOMPARE(found.name(), type);
            QVERIFY(found.inherits(parent));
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

    // The windows ask the icon theme for the icon that the launcher shows.
    void windowsShowTheLaunchersIcon()
    {
        QCOMPARE(desktopEntry().value("Icon"), QString::fromLatin1(ApplicationIcon::kThemeName));
    }
};

QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "TestDesktopIntegration.moc"
