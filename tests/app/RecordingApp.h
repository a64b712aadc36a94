// An App whose repairs, quit requests, message boxes and About panels are
// written to one log instead of reaching the disk, the event loop and the
// screen, so that a test can check what happened and in which order.

#ifndef QUILLMEND_TESTS_APP_RECORDINGAPP_H
#define QUILLMEND_TESTS_APP_RECORDINGAPP_H

#include <QFileInfo>
#include <QStringList>

#include <functional>

#include "app/App.h"
#include "app/MessageBox.h"

class RecordingApp : public App
{
public:
    RecordingApp()
    {
        MessageBox::setTestResponder([this](const MessageBox::Content& box) { log << describe(box); });
    }

    ~RecordingApp() override
    {
        MessageBox::setTestResponder({});
    }

    static QString describe(const MessageBox::Content& box)
    {
        switch (box.kind) {
        case MessageBox::Kind::Information:
            return QStringLiteral("information:") + box.text
                   + (box.otherButton.isEmpty() ? QString() : QLatin1Char('|') + box.otherButton);
        case MessageBox::Kind::Warning:
            return QStringLiteral("warning:") + box.text;
        case MessageBox::Kind::Question:
            return QStringLiteral("question:%1|%2").arg(box.text, box.button);
        case MessageBox::Kind::Instructions:
            return QStringLiteral("instructions:%1|%2|%3").arg(box.text, box.explanation, box.button)
                   + (box.otherButton.isEmpty() ? QString() : QLatin1Char('|') + box.otherButton)
                   + (box.openButton.isEmpty() ? QString() : QLatin1Char('|') + box.openButton);
        }
        return {};
    }

    /// "fix:NAME" for each repair, "quit" for each quit request, and the
    /// message boxes as describe() writes them.
    QStringList log;
    /// Runs inside each fix(), as whatever the event loop of a Save dialog
    /// would deliver meanwhile.
    std::function<void(const QString& document)> onFix;
    /// Whether quit requests also go to the event loop, as App's do.
    bool realQuit = false;
    /// What the About panel answers, and what it was shown.
    bool aboutPanelWorks = true;
    QList<AboutOptions> aboutPanels;
    /// Whether the About item shows in a global menu bar, as on macOS.
    bool globalMenuBar = true;
    QList<AboutPanel::Showing> aboutShowings;

    void fix(const QString& document) override
    {
        log << QStringLiteral("fix:") + QFileInfo(document).fileName();
        if (onFix) {
            onFix(document);
        }
    }

protected:
    void requestQuit() override
    {
        log << QStringLiteral("quit");
        if (realQuit) {
            App::requestQuit();
        }
    }

    bool showAboutPanel(const AboutOptions& options, AboutPanel::Showing showing) override
    {
        aboutShowings << showing;
        aboutPanels << options;
        return aboutPanelWorks;
    }

    bool showsGlobalMenuBar() override
    {
        return globalMenuBar;
    }
};

#endif // QUILLMEND_TESTS_APP_RECORDINGAPP_H
