#include "app/localize/LocalizedTexts.h"

#include <QCoreApplication>

namespace Localize
{
    namespace
    {
        // The module that every key names; fixed by the translation files.
        constexpr char kModule[] = "ローカライズ";

        enum TextIndex
        {
            NotAGlyphsFile,
            DropOnIcon,
            Quit,
            NoMojibake,
            WhatTheAppDoes,
            Local,
            RunsLeft,
            NothingRepaired,
            CopyIsTheDocument,
            CopyNotSaved,
            CopyIsAnotherDocument,
            CopyGoesIntoADocument,
            NotUtf8,
            ReplacedPackageLeft,
            DocumentUnreadable,
            ReasonPermission,
            ReasonChanged,
            ReasonNotAFile,
            ReasonTooDeep,
            ReasonNotAPackage,
            DocumentNamed,
            ReasonFolder,
            SaveTitle,
            ReplaceQuestion,
            Replace,
            VersionText,
        };

        // In TextIndex order.
        constexpr LocalizedText kTexts[] = {
            {"This_is_not_a_Glyphs_file", "This is not a Glyphs file."},
            {"Drop_the_Glyphs_file_to_App_icon", "Drop the Glyphs file to App icon."},
            {"kQuit", "Quit"},
            {"This_file_does_not_have_the_mojibake", "This file does not have the mojibake."},
            {"This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text",
             "This App fixes the Glyphs file which saved a mojibake text."},
            {"kLocal", "en"},
            {"Some_damaged_texts_were_left_as_they_were",
             "The repaired copy \"%1\" was saved, but %n texts that look damaged were left as they "
             "were, as they may be genuine text: %2",
             true},
            {"The_damaged_text_could_not_be_repaired",
             "The text that looks damaged in \"%1\" may be genuine text, so it was left as it was and "
             "nothing was saved: %2"},
            {"The_copy_would_replace_the_document",
             "The repaired copy was not saved: \"%1\" is the document itself, which is never written to."},
            {"The_copy_could_not_be_saved", "The repaired copy could not be saved as \"%1\": %2"},
            {"The_copy_would_replace_another_document",
             "The repaired copy was not saved: \"%1\" is another of the documents dropped together, "
             "or the copy just saved for one of them, and is not replaced."},
            {"The_copy_would_go_into_a_document",
             "The repaired copy was not saved: \"%1\" is inside a package, or holds a document "
             "being repaired, and documents are never written to."},
            {"The_document_is_not_UTF8_text",
             "\"%1\" was not repaired: it is %2 text, and Glyphs documents are UTF-8 text."},
            {"The_replaced_package_was_left",
             "The repaired copy was saved as \"%1\", but the package it replaced could not be removed "
             "completely: what is left of it is in \"%2\"."},
            {"The_document_could_not_be_read", "\"%1\" could not be read: %2."},
            {"Reason_permission_denied", "you do not have permission to read it"},
            {"Reason_changed_while_read", "it changed while it was read, so nothing was saved; try again"},
            {"Reason_not_a_file", "it is a pipe, a device or a socket, which is not a document and cannot be in a package"},
            {"Reason_too_deep", "a path inside the package is too long for a copy to be made"},
            {"Reason_not_a_package", "it is not a package, and the copy of a package replaces only a package"},
            {"Document_named", "Document: %1"},
            {"Reason_is_a_folder", "it is a folder, not a document"},
            {"Save_the_repaired_copy_of", "Save the repaired copy of \"%1\""},
            {"Replace_question", "\"%1\" already exists. Do you want to replace it?"},
            {"kReplace", "&Replace"},
            {"Version_text", "Version %1"},
        };
    } // namespace

    std::span<const LocalizedText> allTexts()
    {
        return kTexts;
    }

    QByteArray keyOf(const LocalizedText& text)
    {
        return QByteArray(kModule) + '.' + text.name;
    }

    QString lookup(const LocalizedText& text, int count)
    {
        const QByteArray key = keyOf(text);
        const QString value = qtTrId(key.constData(), text.countable ? count : -1);
        // qtTrId answers the key itself when no installed translation has it.
        if (value != QString::fromUtf8(key)) {
            return value;
        }
        QString fallback = QString::fromUtf8(text.englishDefault);
        if (text.countable) {
            fallback.replace(QLatin1String("%n"), QString::number(count));
        }
        return fallback;
    }

    QString This_is_not_a_Glyphs_file()
    {
        return lookup(kTexts[NotAGlyphsFile]);
    }

    QString Drop_the_Glyphs_file_to_App_icon()
    {
        return lookup(kTexts[DropOnIcon]);
    }

    QString kQuit()
    {
        return lookup(kTexts[Quit]);
    }

    QString This_file_does_not_have_the_mojibake()
    {
        return lookup(kTexts[NoMojibake]);
    }

    QString This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text()
    {
        return lookup(kTexts[WhatTheAppDoes]);
    }

    QString kLocal()
    {
        return lookup(kTexts[Local]);
    }

    QString Some_damaged_texts_were_left_as_they_were(const QString& copyName, int count, const QString& where)
    {
        return lookup(kTexts[RunsLeft], count).arg(copyName, where);
    }

    QString The_damaged_text_could_not_be_repaired(const QString& documentName, const QString& where)
    {
        return lookup(kTexts[NothingRepaired]).arg(documentName, where);
    }

    QString The_copy_would_replace_the_document(const QString& targetPath)
    {
        return lookup(kTexts[CopyIsTheDocument]).arg(targetPath);
    }

    QString The_copy_could_not_be_saved(const QString& targetPath, const QString& reason)
    {
        return lookup(kTexts[CopyNotSaved]).arg(targetPath, reason);
    }

    QString The_copy_would_replace_another_document(const QString& targetPath)
    {
        return lookup(kTexts[CopyIsAnotherDocument]).arg(targetPath);
    }

    QString The_copy_would_go_into_a_document(const QString& targetPath)
    {
        return lookup(kTexts[CopyGoesIntoADocument]).arg(targetPath);
    }

    QString The_document_is_not_UTF8_text(const QString& documentName, const QString& encoding)
    {
        return lookup(kTexts[NotUtf8]).arg(documentName, encoding);
    }

    QString The_replaced_package_was_left(const QString& targetPath, const QString& leftPath)
    {
        return lookup(kTexts[ReplacedPackageLeft]).arg(targetPath, leftPath);
    }

    QString The_document_could_not_be_read(const QString& documentName, const QString& reason)
    {
        return lookup(kTexts[DocumentUnreadable]).arg(documentName, reason);
    }

    QString Reason_permission_denied()
    {
        return lookup(kTexts[ReasonPermission]);
    }

    QString Reason_changed_while_read()
    {
        return lookup(kTexts[ReasonChanged]);
    }

    QString Reason_not_a_file()
    {
        return lookup(kTexts[ReasonNotAFile]);
    }

    QString Reason_too_deep()
    {
        return lookup(kTexts[ReasonTooDeep]);
    }

    QString Reason_not_a_package()
    {
        return lookup(kTexts[ReasonNotAPackage]);
    }

    QString Document_named(const QString& documentName)
    {
        return lookup(kTexts[DocumentNamed]).arg(documentName);
    }

    QString Reason_is_a_folder()
    {
        return lookup(kTexts[ReasonFolder]);
    }

    QString Save_the_repaired_copy_of(const QString& documentName)
    {
        return lookup(kTexts[SaveTitle]).arg(documentName);
    }

    QString Replace_question(const QString& name)
    {
        return lookup(kTexts[ReplaceQuestion]).arg(name);
    }

    QString kReplace()
    {
        return lookup(kTexts[Replace]);
    }

    QString Version_text(const QString& version)
    {
        return lookup(kTexts[VersionText]).arg(version);
    }
} // namespace Localize
