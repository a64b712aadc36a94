#include "app/App.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/ApplicationVersion.h"
#include "app/FileDialog.h"
#include "app/FixMessages.h"
#include "app/MainMenuBar.h"
#include "app/MessageBox.h"
#include "app/SaveDialogOptions.h"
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
    while (MessageBox::instructions(QStringLiteral("Quillmend v") + ApplicationVersion::current().shortText(),
                                    Localize::Drop_the_Glyphs_file_to_App_icon() + QLatin1Char(' ')
                                        + Localize::This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text(),
                                    Localize::kQuit(), about)) {
        // In front of everything, closable, and the instructions come back
        // once it is closed: one panel at a time.
        showAboutPanel(AboutPanel::options(ApplicationVersion::current()), AboutPanel::Showing::UntilClosed);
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
            (file.exists() || file.isSymLink() ? skipped : missing) << file.fileName();
        }
    }
    QString notRepaired;
    if (!skipped.isEmpty() && !m_dropItems.isEmpty()) {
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
    for (const QString& document : std::as_const(m_dropItems)) {
        m_batchGuard.AddDocument(QFileInfo(document).filesystemFilePath());
    }
    for (const QString& document : std::as_const(m_dropItems)) {
        fix(document);
    }
    m_batchGuard = repair::BatchGuard();
    if (!notRepaired.isEmpty()) {
        MessageBox::information(notRepaired);
    }
    requestQuit();
}

void App::fix(const QString& document)
{
    // A copy that was refused or could not be written: once the user has
    // read why, the Save dialog comes again for another place; Cancel ends.
    while (repair::Fix(QFileInfo(document).filesystemFilePath(), *this, &m_batchGuard).outcome
           == repair::Outcome::kNotSaved) {
    }
}

std::optional<repair::SaveTarget> App::ChooseTarget(const repair::SaveRequest& request)
{
    const QString chosen = FileDialog::getSaveFileName(saveDialogOptionsFor(request));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    // The dialog has already asked the user before an existing file is
    // chosen, so that file is to be replaced.
    return repair::SaveTarget{QFileInfo(chosen).filesystemFilePath(), true};
}

void App::Tell(const repair::FixResult& result)
{
    const std::optional<FixMessage> message = fixMessage(result, m_dropItems.size() > 1);
    if (!message) {
        return;
    }
    if (message->kind == FixMessage::Kind::Warning) {
        MessageBox::warning(message->text);
    } else {
        MessageBox::information(message->text);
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
