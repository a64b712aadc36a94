#include "app/localize/LocalizedTexts.h"

#include <QtGlobal>

#include "app/localize/Translator.h"

// lupdate reads each call as written and expands no macro, so every ID is
// spelled out in full rather than built from the module's name.

namespace Localize
{
    QString This_is_not_a_Glyphs_file()
    {
        //% "This is not a Glyphs file."
        return qtTrId("ローカライズ.This_is_not_a_Glyphs_file");
    }

    QString Drop_the_Glyphs_file_to_App_icon()
    {
        //% "Drop the Glyphs file to App icon."
        return qtTrId("ローカライズ.Drop_the_Glyphs_file_to_App_icon");
    }

    QString kQuit()
    {
        //% "Quit"
        return qtTrId("ローカライズ.kQuit");
    }

    QString This_file_does_not_have_the_mojibake()
    {
        //% "This file does not have the mojibake."
        return qtTrId("ローカライズ.This_file_does_not_have_the_mojibake");
    }

    QString The_document_is_empty(const QString& documentName)
    {
        //: %1: the document's name, a file without a single byte.
        //% "\"%1\" is empty: there is nothing to repair."
        return qtTrId("ローカライズ.The_document_is_empty").arg(documentName);
    }

    QString This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text()
    {
        //% "This App fixes the Glyphs file which saved a mojibake text."
        return qtTrId("ローカライズ.This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text");
    }

    QString kLocal()
    {
        //: Never shown: the code of this language.
        //% "en"
        return qtTrId("ローカライズ.kLocal");
    }

    QString Some_damaged_texts_were_left_as_they_were(const QString& copyName, int count, const QString& where)
    {
        //: %1: the name of the saved copy. %n: how many texts were left. %2: where they are and how they look, as
        //: "line: text".
        //% "The repaired copy \"%1\" was saved, but %n texts that look damaged were left as they were, as they may be "
        //% "genuine text: %2"
        return qtTrId("ローカライズ.Some_damaged_texts_were_left_as_they_were", count).arg(copyName, where);
    }

    QString Location_glyph()
    {
        //: Where a text is, in a list of findings: %1 is a glyph's name, as the document has it.
        //% "glyph %1"
        return qtTrId("ローカライズ.Location_glyph");
    }

    QString Location_layer()
    {
        //: Where a text is: %1 is the name of a glyph's layer (or of its master).
        //% "layer %1"
        return qtTrId("ローカライズ.Location_layer");
    }

    QString Location_code()
    {
        //: Where a text is: %1 is a key of the document (such as "code"), %2 the feature, class or prefix it
        //: belongs to (such as "liga"). Both stay as the document has them.
        //% "%1 of %2"
        return qtTrId("ローカライズ.Location_code");
    }

    QString Location_separator()
    {
        //: Between the parts of where a text is: "glyph a, layer Bold, note".
        //% ", "
        return qtTrId("ローカライズ.Location_separator");
    }

    QString Files_that_are_not_documents(int count, const QString& names)
    {
        //: Said once a batch is done. %n: how many files. %1: their names.
        //% "%n files were not repaired, as they are not Glyphs documents: %1"
        return qtTrId("ローカライズ.Files_that_are_not_documents", count).arg(names);
    }

    QString Documents_not_found(int count, const QString& names)
    {
        //: %n: how many documents. %1: their names.
        //% "%n documents were not found, so they were not repaired: %1"
        return qtTrId("ローカライズ.Documents_not_found", count).arg(names);
    }

    QString List_separator()
    {
        //: Between the names of a list of files.
        //% ", "
        return qtTrId("ローカライズ.List_separator");
    }

    QString The_copy_was_saved(const QString& copyName)
    {
        //: %1: the name of the saved copy.
        //% "The repaired copy \"%1\" was saved."
        return qtTrId("ローカライズ.The_copy_was_saved").arg(copyName);
    }

    QString Texts_that_font_tools_refuse(int count, const QString& where)
    {
        //: %n: how many places. %1: where they are and what they hold, as "line: text"; bytes that are not
        //: UTF-8 show as <E9>.
        //% "%n places hold text that font tools refuse (a control character, half of a surrogate pair, a byte "
        //% "order mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (Ã© for é). Quillmend "
        //% "never changes it; mend it in the font editor: %1"
        return qtTrId("ローカライズ.Texts_that_font_tools_refuse", count).arg(where);
    }

    QString The_damaged_text_could_not_be_repaired(const QString& documentName, const QString& where)
    {
        //: %1: the name of the document. %2: where the texts are and how they look, as "line: text".
        //% "The text that looks damaged in \"%1\" may be genuine text, so it was left as it was and nothing was "
        //% "saved: %2"
        return qtTrId("ローカライズ.The_damaged_text_could_not_be_repaired").arg(documentName, where);
    }

    QString The_copy_would_replace_the_document(const QString& targetPath)
    {
        //: %1: the file chosen in the Save dialog.
        //% "The repaired copy was not saved: \"%1\" is the document itself, which is never written to."
        return qtTrId("ローカライズ.The_copy_would_replace_the_document").arg(targetPath);
    }

    QString The_copy_could_not_be_saved(const QString& targetPath, const QString& reason)
    {
        //: %1: the file chosen in the Save dialog. %2: the system's reason, in English.
        //% "The repaired copy could not be saved as \"%1\": %2"
        return qtTrId("ローカライズ.The_copy_could_not_be_saved").arg(targetPath, reason);
    }

    QString The_copy_would_replace_another_document(const QString& targetPath)
    {
        //: %1: the file chosen in the Save dialog.
        //% "The repaired copy was not saved: \"%1\" is another of the documents dropped together, or the copy just "
        //% "saved for one of them, and is not replaced."
        return qtTrId("ローカライズ.The_copy_would_replace_another_document").arg(targetPath);
    }

    QString The_copy_would_go_into_a_document(const QString& targetPath)
    {
        //: %1: the file chosen in the Save dialog.
        //% "The repaired copy was not saved: \"%1\" is inside a package, or holds a document being repaired, and "
        //% "documents are never written to."
        return qtTrId("ローカライズ.The_copy_would_go_into_a_document").arg(targetPath);
    }

    QString The_document_is_not_UTF8_text(const QString& documentName, const QString& encoding)
    {
        //: %1: the document's name. %2: the encoding it is in, such as UTF-16.
        //% "\"%1\" was not repaired: it is %2 text, and Glyphs documents are UTF-8 text."
        return qtTrId("ローカライズ.The_document_is_not_UTF8_text").arg(documentName, encoding);
    }

    QString The_copy_is_not_confirmed_on_the_disk(const QString& targetPath, const QString& reason)
    {
        //: %1: the copy that was saved. %2: the system's reason, in English.
        //% "The repaired copy was saved as \"%1\", but the system did not confirm that it is on the disk: %2."
        return qtTrId("ローカライズ.The_copy_is_not_confirmed_on_the_disk").arg(targetPath, reason);
    }

    QString The_replaced_package_was_moved_aside(const QString& targetPath, const QString& reason,
                                                 const QString& asidePath)
    {
        //: %1: the copy that could not be saved. %2: the system's reason, in English. %3: the hidden folder
        //: where the package that was at %1 is now.
        //% "The repaired copy could not be saved as \"%1\": %2. The package that was there could not be put back, "
        //% "and is now in \"%3\"."
        return qtTrId("ローカライズ.The_replaced_package_was_moved_aside").arg(targetPath, reason, asidePath);
    }

    QString The_document_is_not_text(const QString& documentName)
    {
        //: %1: the document's name, a file whose bytes are all zero.
        //% "\"%1\" was not repaired: it is not text, and Glyphs documents are UTF-8 text."
        return qtTrId("ローカライズ.The_document_is_not_text").arg(documentName);
    }

    QString The_replaced_package_was_left(const QString& targetPath, const QString& leftPath)
    {
        //: %1: the copy that was saved. %2: the hidden folder that holds what is left of the package it replaced.
        //% "The repaired copy was saved as \"%1\", but the package it replaced could not be removed completely: what "
        //% "is left of it is in \"%2\"."
        return qtTrId("ローカライズ.The_replaced_package_was_left").arg(targetPath, leftPath);
    }

    QString The_document_could_not_be_read(const QString& documentName, const QString& reason)
    {
        //: %1: the document, or the file inside a package. %2: why, one of the Reason_ texts or the system's own, in
        //: English.
        //% "\"%1\" could not be read: %2."
        return qtTrId("ローカライズ.The_document_could_not_be_read").arg(documentName, reason);
    }

    QString Reason_permission_denied()
    {
        //: Why a document could not be read.
        //% "you do not have permission to read it"
        return qtTrId("ローカライズ.Reason_permission_denied");
    }

    QString Reason_no_permission_to_write()
    {
        //: Why the repaired copy could not be written where the user chose.
        //% "you do not have permission to write there"
        return qtTrId("ローカライズ.Reason_no_permission_to_write");
    }

    QString Reason_changed_while_read()
    {
        //: Why a document could not be read.
        //% "it changed while it was read, so nothing was saved; try again"
        return qtTrId("ローカライズ.Reason_changed_while_read");
    }

    QString Reason_not_a_file()
    {
        //: Why a document could not be read.
        //% "it is a pipe, a device or a socket, which is not a document and cannot be in a package"
        return qtTrId("ローカライズ.Reason_not_a_file");
    }

    QString Reason_too_deep()
    {
        //: Why a package could not be read.
        //% "a path inside the package is too long for a copy to be made"
        return qtTrId("ローカライズ.Reason_too_deep");
    }

    QString Reason_not_a_package()
    {
        //: Why a package's copy was not saved.
        //% "it is not a package, and the copy of a package replaces only a package"
        return qtTrId("ローカライズ.Reason_not_a_package");
    }

    QString Reason_not_named_as_a_package()
    {
        //: Why a package's copy was not saved: the name chosen does not end in .glyphspackage.
        //% "the copy of a package is a package, and its name must end in .glyphspackage"
        return qtTrId("ローカライズ.Reason_not_named_as_a_package");
    }

    QString Reason_named_as_a_package()
    {
        //: Why a document's copy was not saved: the name chosen ends in .glyphspackage.
        //% "a name that ends in .glyphspackage is a package's, and the copy of a document is a file"
        return qtTrId("ローカライズ.Reason_named_as_a_package");
    }

    QString Or_open_them_here()
    {
        //: The instruction dialog's last line. "Open…" is the button's text (kOpen), without its "&".
        //% "You can also drop them on this window, or choose them with Open…."
        return qtTrId("ローカライズ.Or_open_them_here");
    }

    QString kOpen()
    {
        //: The instruction dialog's button that chooses documents and packages.
        //% "&Open…"
        return qtTrId("ローカライズ.kOpen");
    }

    QString Open_documents_title()
    {
        //: The title of the dialog that chooses the documents to repair.
        //% "Choose the Glyphs Documents to Repair"
        return qtTrId("ローカライズ.Open_documents_title");
    }

    QString Repairing_document(const QString& documentName)
    {
        //: Shown while a large document is repaired. %1: its name.
        //% "Repairing \"%1\"…"
        return qtTrId("ローカライズ.Repairing_document").arg(documentName);
    }

    QString Copies_were_saved(int count, const QString& names)
    {
        //: Said once a batch is done. %n: how many copies. %1: their names.
        //% "%n repaired copies were saved: %1"
        return qtTrId("ローカライズ.Copies_were_saved", count).arg(names);
    }

    QString kShow_in_folder()
    {
        //: The button that shows the saved copy in the file manager.
        //% "Show in &Folder"
        return qtTrId("ローカライズ.kShow_in_folder");
    }

    QString Document_named(const QString& documentName)
    {
        //: Added to a message of a batch that does not name its document. %1: the document.
        //% "Document: %1"
        return qtTrId("ローカライズ.Document_named").arg(documentName);
    }

    QString Reason_is_a_folder()
    {
        //: Why a document could not be read.
        //% "it is a folder, not a document"
        return qtTrId("ローカライズ.Reason_is_a_folder");
    }

    QString Save_the_repaired_copy_of(const QString& documentName)
    {
        //: The Save dialog's title. %1: the document.
        //% "Save the repaired copy of \"%1\""
        return qtTrId("ローカライズ.Save_the_repaired_copy_of").arg(documentName);
    }

    QString Replace_question(const QString& name)
    {
        //: Asked before the copy replaces an existing file or package. %1: its name.
        //% "\"%1\" already exists. Do you want to replace it?"
        return qtTrId("ローカライズ.Replace_question").arg(name);
    }

    QString kReplace()
    {
        //: The button that replaces an existing file or package with the copy.
        //% "&Replace"
        return qtTrId("ローカライズ.kReplace");
    }

    QString Version_text(const QString& version)
    {
        //: The About window's line with the version. %1: the version, as 1.0.0 (0).
        //% "Version %1"
        return qtTrId("ローカライズ.Version_text").arg(version);
    }

    QString What_Quillmend_does()
    {
        //: The About window's line under the program's name: what it does, in one sentence.
        //% "Repairs Glyphs files whose text was saved as mojibake."
        return qtTrId("ローカライズ.What_Quillmend_does");
    }

    QString License_text(const QString& licenseName)
    {
        //: The About window's line with the licence. %1: its name, as the licence calls itself ("MIT License").
        //% "Distributed under the %1."
        return qtTrId("ローカライズ.License_text").arg(licenseName);
    }

    QString Website_link_name(const QString& address)
    {
        //: Read out by screen readers for the About window's link to the project's web site, which shows the
        //: address. %1: the address, https://quillmend.org/.
        //% "Quillmend website: %1"
        return qtTrId("ローカライズ.Website_link_name").arg(address);
    }

    QString No_display()
    {
        //: On the terminal, after "quillmend: " (the program's name, never translated), when the program was
        //: started where no display can show its windows (over ssh, in a script). quillmend-cli is the name of the
        //: command-line program: never translated.
        //% "there is no display to show windows on; quillmend-cli repairs Glyphs documents without one"
        return Translator::textBeforeStart(QT_TRID_NOOP("ローカライズ.No_display"));
    }
} // namespace Localize
