#include "app/App.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "app/ApplicationVersion.h"
#include "app/FileDialog.h"
#include "app/FileManager.h"
#include "app/FixMessages.h"
#include "app/MainMenuBar.h"
#include "app/MessageBox.h"
#include "app/RepairProgress.h"
#include "app/SaveDialogOptions.h"
#include "app/VisibleName.h"
#include "app/localize/LocalizedTexts.h"
#include "repair/document/document_name.h"

namespace
{
    // An entry is kept when it exists and its name says it is a document:
    // a file named as a Glyphs document, or a folder named as a package (a
    // package is one document). Other folders are dropped.
    bool isGlyphsDocument(const FileReference& entry)
    {
        if (!entry) {
            return false;
        }
        const QFileInfo file(QDir::cleanPath(*entry)); // "Font.glyphspackage/" too
        const repair::DocumentKind kind = repair::DocumentKindOf(file.fileName().toStdString());
        return file.exists() && kind != repair::DocumentKind::kNone
               && file.isDir() == (kind == repair::DocumentKind::kPackage);
    }

    bool isPackageName(const QString& name)
    {
        return repair::DocumentKindOf(name.toStdString()) == repair::DocumentKind::kPackage;
    }

    // The place chosen for a package's copy. A dialog that opens folders
    // (GTK's, given the name of an existing package) takes the user inside
    // the package that was to be replaced, and then offers the same name
    // there; nothing may go inside a package, so that package is meant.
    QFileInfo placeForPackage(const QFileInfo& chosen)
    {
        const QFileInfo folder(chosen.absolutePath());
        if (folder.fileName() == chosen.fileName() && isPackageName(folder.fileName()) && folder.isDir()) {
            return folder;
        }
        return chosen;
    }

    FileReferenceList referencesTo(const QStringList& paths)
    {
        FileReferenceList list;
        for (const QString& path : paths) {
            list.append(path);
        }
        return list;
    }
} // namespace

App::App(QObject* parent)
    : DropApplication(parent)
{
}

void App::setMenuBar(MainMenuBar* menuBar)
{
    m_menuBar = menuBar;
}

MainMenuBar* App::menuBar() const
{
    return m_menuBar;
}

void App::addMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    connect(m_menuBar->lookup(itemName), &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void App::Open()
{
    setMenuLocalText();
}

void App::NewDocument()
{
    // Where no global menu bar shows the About item (most Linux desktops:
    // the application has no window to hold a menu bar), the instruction
    // dialog offers it instead, and comes back after the panel.
    const QString about = showsGlobalMenuBar()
                              ? QString()
                              : AboutPanel::itemText(QStringLiteral("Quillmend"), Localize::kLocal());
    FileReferenceList chosen;
    for (;;) {
        const MessageBox::Answer answer = MessageBox::instructions(
            QStringLiteral("Quillmend v") + ApplicationVersion::current().shortText(),
            Localize::Drop_the_Glyphs_file_to_App_icon() + QLatin1Char(' ')
                + Localize::This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text() + QLatin1Char('\n')
                + Localize::Or_open_them_here(),
            Localize::kQuit(), about, Localize::kOpen());
        if (answer.choice == MessageBox::Answer::Choice::OtherButton) {
            // In front of everything, closable, and the instructions come
            // back once it is closed: one panel at a time.
            showAboutPanel(AboutPanel::options(ApplicationVersion::current()), AboutPanel::Showing::UntilClosed);
            continue;
        }
        if (answer.choice == MessageBox::Answer::Choice::Open) {
            const QStringList paths = FileDialog::getOpenFileNames(Localize::Open_documents_title());
            if (paths.isEmpty()) {
                continue; // cancelled: the instructions again
            }
            chosen = referencesTo(paths);
        } else if (answer.choice == MessageBox::Answer::Choice::Drop) {
            chosen = referencesTo(answer.dropped);
        }
        break;
    }
    if (!chosen.isEmpty()) {
        // As if they had been dropped on the application's icon.
        OpenDocument(chosen);
        return;
    }
    if (m_isEnd) {
        requestQuit();
    }
    m_isEnd = true;
    requestQuit();
}

void App::OpenDocument(const FileReferenceList& list)
{
    // One batch at a time: a list that arrives while one is being taken
    // waits, instead of replacing DropItems under the loop that repairs them.
    m_waitingBatches.append(list);
    if (m_takingBatch) {
        return;
    }
    m_takingBatch = true;
    while (!m_waitingBatches.isEmpty()) {
        takeBatch(m_waitingBatches.takeFirst());
    }
    m_takingBatch = false;
}

void App::takeBatch(const FileReferenceList& list)
{
    m_dropItems.clear();
    // What is not repaired is named, once: what is gone, and what is no
    // Glyphs document.
    QStringList missing;
    QStringList skipped;
    for (const FileReference& entry : list) {
        if (isGlyphsDocument(entry)) {
            m_dropItems.append(QDir::cleanPath(*entry));
        } else if (entry) {
            const QFileInfo file(QDir::cleanPath(*entry));
            (file.exists() || file.isSymLink() ? skipped : missing) << visibleName(file.fileName());
        }
    }
    // A file that is no document goes unnamed only where it was handed
    // over alone, and "This is not a Glyphs file." is about it.
    QString notRepaired;
    if (!skipped.isEmpty() && (!m_dropItems.isEmpty() || skipped.size() + missing.size() > 1)) {
        notRepaired = Localize::Files_that_are_not_documents(static_cast<int>(skipped.size()),
                                                             skipped.join(Localize::List_separator()));
    }
    if (!missing.isEmpty()) {
        notRepaired += (notRepaired.isEmpty() ? QString() : QStringLiteral("\n\n"))
                       + Localize::Documents_not_found(static_cast<int>(missing.size()),
                                                      missing.join(Localize::List_separator()));
    }

    if (m_dropItems.isEmpty()) {
        // Only what is gone: said so; else the fixed text, and what is gone.
        if (skipped.isEmpty() && !missing.isEmpty()) {
            MessageBox::warning(notRepaired);
        } else {
            MessageBox::information(Localize::This_is_not_a_Glyphs_file()
                                    + (notRepaired.isEmpty() ? QString() : QStringLiteral("\n\n") + notRepaired));
        }
        requestQuit();
        return;
    }

    if (m_isEnd) {
        requestQuit();
    }
    m_isEnd = true;
    m_batchGuard = repair::BatchGuard();
    m_savedCopies.clear();
    for (const QString& document : std::as_const(m_dropItems)) {
        m_batchGuard.AddDocument(QFileInfo(document).filesystemFilePath());
    }
    for (const QString& document : std::as_const(m_dropItems)) {
        fix(document);
    }
    m_batchGuard = repair::BatchGuard();
    tellSavedCopies();
    if (!notRepaired.isEmpty()) {
        MessageBox::information(notRepaired);
    }
    requestQuit();
}

void App::fix(const QString& document)
{
    const std::filesystem::path path = QFileInfo(document).filesystemFilePath();
    RepairProgress progress(visibleName(QFileInfo(document).fileName()));
    m_progress = &progress;
    // A copy that was refused or could not be written: once the user has
    // read why, the Save dialog comes again for another place; Cancel ends.
    for (;;) {
        progress.resume();
        repair::Outcome outcome = repair::Outcome::kCancelled;
        m_repairThread.run([&] { outcome = repair::Fix(path, *this, &m_batchGuard).outcome; });
        if (outcome != repair::Outcome::kNotSaved || progress.cancelled()) {
            break;
        }
    }
    m_progress = nullptr;
}

void App::removeTemporaryFilesOnSignals()
{
    m_repairThread.removeTemporaryFilesOnSignals();
}

void App::onGuiThread(const std::function<void()>& work)
{
    if (QThread::currentThread() == thread()) {
        work();
    } else {
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
    }
}

std::optional<repair::SaveTarget> App::ChooseTarget(const repair::SaveRequest& request)
{
    std::optional<repair::SaveTarget> target;
    onGuiThread([&] { target = chooseTargetHere(request); });
    return target;
}

std::optional<repair::SaveTarget> App::chooseTargetHere(const repair::SaveRequest& request)
{
    if (m_progress != nullptr) {
        m_progress->pause();
    }
    const bool package = isPackageName(QFileInfo(request.document).fileName());
    SaveDialogOptions options = saveDialogOptionsFor(request);
    std::optional<repair::SaveTarget> target;
    for (;;) {
        const QString chosen = FileDialog::getSaveFileName(options);
        if (chosen.isEmpty()) {
            break;
        }
        const QFileInfo place = package ? placeForPackage(QFileInfo(chosen)) : QFileInfo(chosen);
        target = repair::SaveTarget{place.filesystemFilePath(), false};
        // One question, whichever dialog was shown (none of them asks), and
        // none about a place that the repair refuses: it says why instead.
        // What is there and of another kind is the writer's to refuse.
        const bool replaceable = place.isSymLink() || (package ? place.isDir() : place.isFile());
        if (repair::RefusalAt(target->path, request.document, &m_batchGuard) || !replaceable) {
            break;
        }
        if (MessageBox::question(Localize::Replace_question(visibleName(place.fileName())), Localize::kReplace())) {
            target->replace_existing = true;
            break;
        }
        // Not replaced: the dialog again, where it was.
        target.reset();
        options.directory = place.absolutePath();
        options.proposedName = place.fileName();
    }
    if (m_progress != nullptr && target) {
        m_progress->resume();
    }
    return target;
}

void App::Tell(const repair::FixResult& result)
{
    onGuiThread([&] { tellHere(result); });
}

bool App::Cancelled()
{
    return m_progress != nullptr && m_progress->cancelled();
}

void App::tellHere(const repair::FixResult& result)
{
    if (m_progress != nullptr) {
        m_progress->pause();
    }
    const bool inBatch = m_dropItems.size() > 1;
    const std::optional<FixMessage> message = fixMessage(result, inBatch);
    if (result.outcome == repair::Outcome::kRepaired) {
        // Said of each copy at the end of a batch; of the one copy at once,
        // unless its message says it was saved.
        const QString copy = QFileInfo(result.target).absoluteFilePath();
        if (inBatch) {
            m_savedCopies << copy;
        } else if (!message) {
            m_savedCopies = {copy};
            tellSavedCopies();
        }
    }
    if (!message) {
        return;
    }
    if (message->kind == FixMessage::Kind::Warning) {
        MessageBox::warning(message->text);
    } else {
        MessageBox::information(message->text);
    }
}

void App::tellSavedCopies()
{
    if (m_savedCopies.isEmpty()) {
        return;
    }
    QStringList names;
    for (const QString& copy : std::as_const(m_savedCopies)) {
        names << visibleName(QFileInfo(copy).fileName());
    }
    const QString text = names.size() == 1 ? Localize::The_copy_was_saved(names.constFirst())
                                           : Localize::Copies_were_saved(static_cast<int>(names.size()),
                                                                         names.join(Localize::List_separator()));
    const QStringList copies = std::exchange(m_savedCopies, {});
    if (MessageBox::information(text, FileManager::canShowItems() ? Localize::kShow_in_folder() : QString())) {
        FileManager::showItems(copies);
    }
}

bool App::AppAbout_Action()
{
    // Read anew at each choice: nothing of one showing is kept for the next.
    return !showAboutPanel(AboutPanel::options(ApplicationVersion::current()), AboutPanel::Showing::Beside);
}

bool App::showsGlobalMenuBar()
{
#ifdef Q_OS_MACOS
    return m_menuBar != nullptr && m_menuBar->platformMenuBar() != nullptr;
#else
    return false;
#endif
}

bool App::showAboutPanel(const AboutOptions& options, AboutPanel::Showing showing)
{
    return AboutPanel::show(options, showing);
}

void App::setMenuLocalText()
{
    const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    m_menuBar->lookup(QStringLiteral("AppAbout"))->setText(AboutPanel::itemText(executableName, Localize::kLocal()));
}

void App::requestQuit()
{
    // Queued: QCoreApplication::quit() does nothing before the event loop
    // runs, and called from inside a modal dialog's own loop it would end
    // that dialog as well.
    QMetaObject::invokeMethod(this, &App::quitUnlessTakingBatch, Qt::QueuedConnection);
}

void App::quitUnlessTakingBatch()
{
    // A request from before a batch that is still being taken (delivered by
    // the loop of one of its dialogs) must not cut it short; the batch
    // requests quit again when it is done.
    if (m_takingBatch) {
        return;
    }
    QCoreApplication::quit();
}
