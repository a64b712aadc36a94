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

    struct Language
    {
        const char* tag; // as availableLanguages() names it
        // The suffix of Qt's own translation, qtbase_SUFFIX.qm, as Qt (and
        // Debian's qt6-translations-l10n) name them: by region for Chinese.
        // Empty for English, whose words Qt's are.
        const char* qtSuffix;
    };

    constexpr Language kLanguages[] = {
        {kEnglish, ""},
        {"ja", "ja"},
        {"zh-Hans", "zh_CN"},
        {"zh-Hant", "zh_TW"},
        {"ko", "ko"},
    };

    const Language* find(const QString& tag)
    {
        for (const Language& language : kLanguages) {
            if (tag == QLatin1String(language.tag)) {
                return &language;
            }
        }
        return nullptr;
    }

    // The tag that `preferred` asks for, whether carried or not: "ja" for
    // "ja-JP", "ja_JP" and "ja-Jpan-JP"; for Chinese, the script, which
    // QLocale fills in from the region when it is not written.
    QString tagFor(const QString& preferred)
    {
        const QLocale locale(preferred);
        if (locale.language() == QLocale::Chinese) {
            return QLatin1String(locale.script() == QLocale::TraditionalHanScript ? "zh-Hant" : "zh-Hans");
        }
        return locale.name().section(QLatin1Char('_'), 0, 0);
    }

#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
    // fontconfig's name for the language whose forms of Han characters suit
    // the texts of `language`, chosen for the preference `preferred`: Chinese,
    // Japanese and Korean draw some of the same characters differently, and
    // Hong Kong (and Macao) some differently from Taiwan.
    QByteArray fontLanguageFor(const QString& language, const QString& preferred)
    {
        if (language == QLatin1String("zh-Hant")) {
            const QLocale::Territory territory = QLocale(preferred).territory();
            return territory == QLocale::HongKong || territory == QLocale::Macao ? "zh-hk" : "zh-tw";
        }
        if (language == QLatin1String("zh-Hans")) {
            return "zh-cn";
        }
        return language.toLatin1();
    }
#endif

    // Compiled from app/localize/*.ts into the resources by
    // qt_add_translations, named as Qt names them: app_zh_Hant.qm.
    QString resourceFileFor(const QString& language)
    {
        return QStringLiteral(":/i18n/app_%1.qm").arg(QString(language).replace(QLatin1Char('-'), QLatin1Char('_')));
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

    // Qt's translations are optional: without them its buttons read in
    // English, and nothing else changes.
    void installQtTexts(const Language& language)
    {
        if (!*language.qtSuffix) {
            return;
        }
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_") + QLatin1String(language.qtSuffix),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installTranslator(std::move(translator));
        }
    }
} // namespace

QStringList Translator::availableLanguages()
{
    QStringList tags;
    for (const Language& language : kLanguages) {
        tags << QLatin1String(language.tag);
    }
    return tags;
}

QString Translator::chooseLanguage(const QStringList& preferredLanguages)
{
    for (const QString& preferred : preferredLanguages) {
        const QString tag = tagFor(preferred);
        if (find(tag)) {
            return tag;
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
        if (const Language* carried = find(language)) {
            installQtTexts(*carried);
        }
    }
}

QString Translator::textBeforeStart(const char* id)
{
    const QString language = chooseLanguage(QLocale::system().uiLanguages());
    for (const QString& tag : {language, QString::fromLatin1(kEnglish)}) {
        QTranslator translator;
        if (translator.load(resourceFileFor(tag))) {
            // ID-based texts have no context, as qtTrId asks for them.
            if (QString text = translator.translate(nullptr, id); !text.isEmpty()) {
                return text;
            }
        }
    }
    return QString::fromUtf8(id);
}

void Translator::installForUser()
{
    const QStringList preferredLanguages = QLocale::system().uiLanguages();
    const QString language = chooseLanguage(preferredLanguages);
    install(language);
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
    // fontconfig draws Han characters in the forms of the language of LANG
    // (or LC_CTYPE), which need not be the one chosen from LANGUAGE: with
    // LANGUAGE=zh_TW and LANG=en_US.UTF-8, Traditional Chinese texts would
    // show in Japanese forms. It reads FC_LANG when it first matches a font,
    // which is after this and before the first window; a user's own FC_LANG
    // stands.
    if (language != QLatin1String(kEnglish) && qEnvironmentVariableIsEmpty("FC_LANG")) {
        for (const QString& preferred : preferredLanguages) {
            if (tagFor(preferred) == language) {
                qputenv("FC_LANG", fontLanguageFor(language, preferred));
                break;
            }
        }
    }
#endif
}
