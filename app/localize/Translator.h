// Which language the application speaks, and the installing of its texts.
//
// The application carries English and Japanese. The language in force is the
// first of the user's preferred languages that it carries (on Linux Qt reads
// them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG; on macOS from the system's
// language list); any other preference gets English.

#ifndef QUILLMEND_APP_LOCALIZE_TRANSLATOR_H
#define QUILLMEND_APP_LOCALIZE_TRANSLATOR_H

#include <QString>
#include <QStringList>

class Translator
{
public:
    /// The languages the application carries, English first.
    static QStringList availableLanguages();

    /// The language ("en" or "ja") for preferred languages given most
    /// preferred first, in Qt's forms such as "ja-JP" or "fr".
    static QString chooseLanguage(const QStringList& preferredLanguages);

    /// Installs the texts of `language` with English beneath them, and Qt's
    /// own translations for the words of its dialogs (buttons, the Save
    /// dialog) where Qt has them. Replaces what an earlier call installed.
    static void install(const QString& language);

    /// install(chooseLanguage(the user's preferred languages)).
    static void installForUser();
};

#endif // QUILLMEND_APP_LOCALIZE_TRANSLATOR_H
