// Which language the application speaks, and the installing of its texts.
//
// The application carries English, Japanese, Simplified Chinese, Traditional
// Chinese and Korean. The language in force is the first of the user's
// preferred languages that it carries (on Linux Qt reads them from LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG; on macOS from the system's language list);
// any other preference gets English. Chinese is told apart by its script,
// not its region: a user in Hong Kong reads Traditional characters, one in
// Singapore Simplified ones.

#ifndef QUILLMEND_APP_LOCALIZE_TRANSLATOR_H
#define QUILLMEND_APP_LOCALIZE_TRANSLATOR_H

#include <QString>
#include <QStringList>

class Translator
{
public:
    /// The languages the application carries, English first, as BCP 47
    /// tags: "en", "ja", "zh-Hans", "zh-Hant", "ko". Each is also the
    /// kLocal text of its translation.
    static QStringList availableLanguages();

    /// The language (one of availableLanguages()) for preferred languages
    /// given most preferred first, in Qt's forms such as "ja-JP", "zh_TW"
    /// or "zh-Hant-HK". Chinese goes by its script, written or implied by
    /// the region (zh_CN, zh_SG: Simplified; zh_TW, zh_HK, zh_MO:
    /// Traditional); "zh" alone is Simplified, as most readers of Chinese
    /// and the locale it stands for (zh_CN) read it.
    static QString chooseLanguage(const QStringList& preferredLanguages);

    /// Installs the texts of `language` with English beneath them, and Qt's
    /// own translations for the words of its dialogs (buttons, the Save
    /// dialog) where Qt has them. Replaces what an earlier call installed.
    static void install(const QString& language);

    /// install(chooseLanguage(the user's preferred languages)).
    static void installForUser();

    /// The text with the ID `id` in the language installForUser() would
    /// install (English where it lacks the text), read from the translation
    /// files directly: for before the application object exists, when
    /// qtTrId cannot answer yet (Qt installs translations in that object).
    static QString textBeforeStart(const char* id);
};

#endif // QUILLMEND_APP_LOCALIZE_TRANSLATOR_H
