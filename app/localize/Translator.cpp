#include "app/localize/Translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace
{
    constexpr char kEnglish[] = "en";

    // Compiled from app/localize/*.ts into the resources by qt_add_translations.
    QString resourceFileFor(const QString& language)
    {
        return QStringLiteral(":/i18n/app_%1.qm").arg(language);
    }

    std::vector<std::unique_ptr<QTranslator>>& installed()
    {
        static std::vector<std::unique_ptr<QTranslator>> translators;
        return translators;
    }

    void installTranslator(std::unique_ptr<QTranslator> translator)
    {
        QCoreApplication::installTranslator(translator.get());
        installed().push_back(std::move(translator));
    }

    void installApplicationTexts(const QString& language)
    {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(resourceFileFor(language))) {
            installTranslator(std::move(translator));
        } else {
            qWarning("Translator: no texts for language %s", qPrintable(language));
        }
    }
} // namespace

QStringList Translator::availableLanguages()
{
    return {QString::fromLatin1(kEnglish), QStringLiteral("ja")};
}

QString Translator::chooseLanguage(const QStringList& preferredLanguages)
{
    const QStringList available = availableLanguages();
    for (const QString& preferred : preferredLanguages) {
        // "ja-JP", "ja_JP" and "ja-Jpan-JP" all name Japanese.
        const QString language = QLocale(preferred).name().section(QLatin1Char('_'), 0, 0);
        if (available.contains(language)) {
            return language;
        }
    }
    return QString::fromLatin1(kEnglish);
}

void Translator::install(const QString& language)
{
    installed().clear(); // a QTranslator removes itself when destroyed

    // Installed first, so that it is asked last: English answers only what the
    // chosen language lacks.
    installApplicationTexts(QString::fromLatin1(kEnglish));
    if (language != QLatin1String(kEnglish)) {
        installApplicationTexts(language);
        auto qtTexts = std::make_unique<QTranslator>();
        if (qtTexts->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installTranslator(std::move(qtTexts));
        }
    }
}

void Translator::installForUser()
{
    install(chooseLanguage(QLocale::system().uiLanguages()));
}
