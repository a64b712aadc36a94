// The texts the application shows in the user's language.
//
// Each is Qt's ID-based translation: qtTrId with the text's ID, and its
// English beside the call (//% "...") with a note for translators (//:),
// from which lupdate keeps the translation files in step (app/CMakeLists.txt).
// An ID is the module name "ローカライズ", a full stop and the text's name,
// the form in which the translation files store it, so that a translator
// sees one fixed name per text whatever its English wording. The language
// in force (Translator.h) answers; English, installed beneath it, answers
// what it lacks.

#ifndef QUILLMEND_APP_LOCALIZE_LOCALIZEDTEXTS_H
#define QUILLMEND_APP_LOCALIZE_LOCALIZEDTEXTS_H

#include <QString>

namespace Localize
{
    // Named as the translation files name them.

    /// Shown when none of the documents handed over is a Glyphs document.
    QString This_is_not_a_Glyphs_file();
    /// First sentence of the instructions shown when started alone.
    QString Drop_the_Glyphs_file_to_App_icon();
    /// Caption of the instruction dialog's button.
    QString kQuit();
    /// Shown when a document holds no damaged text.
    QString This_file_does_not_have_the_mojibake();
    /// Shown instead when `documentName` has no byte at all: nothing in it
    /// could have mojibake or not.
    QString The_document_is_empty(const QString& documentName);
    /// Second sentence of the instructions.
    QString This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text();
    /// Never shown: the code of the language in force, one of
    /// Translator::availableLanguages() ("en", "ja", "zh-Hans", "zh-Hant",
    /// "ko"), for texts that are built rather than looked up (the About
    /// item).
    QString kLocal();

    /// The copy `copyName` was saved but `count` damaged texts were left as
    /// they were.
    /// `where` lists them as "line: text" ("file:line: text" in a package).
    QString Some_damaged_texts_were_left_as_they_were(const QString& copyName, int count, const QString& where);
    /// How a list of findings words where each is: forms with %1 (and %2)
    /// for names, and what goes between the parts.
    QString Location_glyph();
    QString Location_layer();
    QString Location_code();
    QString Location_separator();
    /// Files of a batch that were not repaired, as they are no Glyphs
    /// documents, or as they are gone; `names` lists them.
    QString Files_that_are_not_documents(int count, const QString& names);
    QString Documents_not_found(int count, const QString& names);
    /// What goes between the names of a list of files.
    QString List_separator();
    /// The copy was saved (said before what else there is to say of it).
    QString The_copy_was_saved(const QString& copyName);
    /// `count` places hold text that the format's readers refuse, never
    /// changed; `where` names the first, as "line: text".
    QString Texts_that_font_tools_refuse(int count, const QString& where);
    /// Nothing was saved because no damaged text of `documentName` could be
    /// repaired.
    QString The_damaged_text_could_not_be_repaired(const QString& documentName, const QString& where);
    /// The user chose the document itself as the place of its copy.
    QString The_copy_would_replace_the_document(const QString& targetPath);
    /// The copy would replace another document dropped with this one, or a
    /// copy saved for one of them.
    QString The_copy_would_replace_another_document(const QString& targetPath);
    /// The copy would go inside a package document of the batch, or replace
    /// a folder that holds one of its documents.
    QString The_copy_would_go_into_a_document(const QString& targetPath);
    /// Writing the copy to `targetPath` failed; `reason` is the system's text.
    QString The_copy_could_not_be_saved(const QString& targetPath, const QString& reason);
    /// `documentName` is in another encoding (`encoding`: "UTF-16"), so its
    /// damage cannot be looked for.
    QString The_document_is_not_UTF8_text(const QString& documentName, const QString& encoding);
    /// The copy was put in place as `targetPath`, but the system did not
    /// confirm that it is on the disk, for `reason`.
    QString The_copy_is_not_confirmed_on_the_disk(const QString& targetPath, const QString& reason);
    /// The copy could not take the place of the package at `targetPath`, for
    /// `reason`, nor could that package be put back: it is at `asidePath`.
    QString The_replaced_package_was_moved_aside(const QString& targetPath, const QString& reason,
                                                 const QString& asidePath);
    /// `documentName` is not text at all (its bytes are all zero).
    QString The_document_is_not_text(const QString& documentName);
    /// The copy was saved over a package, but what is left of the package it
    /// replaced (at `leftPath`) could not be removed.
    QString The_replaced_package_was_left(const QString& targetPath, const QString& leftPath);
    /// `documentName` (or a file inside it) could not be read, and why.
    QString The_document_could_not_be_read(const QString& documentName, const QString& reason);
    /// Reasons for The_document_could_not_be_read and The_copy_could_not_be_saved.
    QString Reason_permission_denied();
    QString Reason_no_permission_to_write();
    QString Reason_changed_while_read();
    QString Reason_not_a_file();
    QString Reason_is_a_folder();
    QString Reason_too_deep();
    QString Reason_not_a_package();
    QString Reason_not_named_as_a_package();
    QString Reason_named_as_a_package();
    /// The instruction dialog's line on its Open button and on dropping.
    QString Or_open_them_here();
    /// The instruction dialog's button that chooses documents, and the
    /// title of the dialog it opens.
    QString kOpen();
    QString Open_documents_title();
    /// Shown while `documentName` is repaired, when that takes a moment.
    QString Repairing_document(const QString& documentName);
    /// The copies of a batch that were saved, `names` listing them.
    QString Copies_were_saved(int count, const QString& names);
    /// The button that shows a saved copy in the file manager.
    QString kShow_in_folder();
    /// A line that names the document a message of a batch is about.
    QString Document_named(const QString& documentName);
    /// The Save dialog's title, which names the document the copy is of.
    QString Save_the_repaired_copy_of(const QString& documentName);
    /// Asked before a copy replaces the existing file or package `name`, and
    /// the button that agrees.
    QString Replace_question(const QString& name);
    QString kReplace();
    /// The About window's version line, as a platform's About panel words it.
    QString Version_text(const QString& version);
    /// The About window's line that says what the program does.
    QString What_Quillmend_does();
    /// The About window's line with the licence, `licenseName` ("MIT License").
    QString License_text(const QString& licenseName);
    /// The accessible name of the About window's link to the project's
    /// address `address`, which the link shows.
    QString Website_link_name(const QString& address);

    /// Said on the terminal, after "quillmend: ", when Qt finds no display
    /// to show windows on. Looked up before the application object exists
    /// (Translator::textBeforeStart), so callable then, and only then.
    QString No_display();
} // namespace Localize

#endif // QUILLMEND_APP_LOCALIZE_LOCALIZEDTEXTS_H
