/*
 * Puts a handler in place that stores each Qt message, with copies of its context texts, in one
 * process-wide list under a mutex, and that on a fatal message writes the prepared line and ends
 * the process. The destructor puts the earlier handler back, empties the list under the lock, and
 * sends each message through qt_message_output, in the order they came, so that they reach that
 * handler.
 */
#include "app/PlatformStart.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace
{
    struct HeldMessage
    {
        QtMsgType type;
        // The context's texts, which need not outlive the call.
        std::string file;
        int line;
        std::string function;
        std::string category;
        QString text;
    };

    struct Held
    {
        std::mutex mutex;
        std::vector<HeldMessage> messages;
        QByteArray noDisplayLine;
        QtMessageHandler previous = nullptr; // null: Qt's own
    };

    Held& held()
    {
        static Held state;
        return state;
    }

    // The reverse of orEmpty: a field that was null comes back as null, and so does one that was
    // empty.
    const char* orNull(const std::string& text)
    {
        return text.empty() ? nullptr : text.c_str();
    }

    std::string orEmpty(const char* text)
    {
        return text ? std::string(text) : std::string();
    }

    void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // std::_Exit runs no atexit handlers or destructors, and the messages held so far are
        // never written.
        if (type == QtFatalMsg) {
            // The platform did not start. Ended here, as abort() would end
            // it after this handler, but without a core dump.
            const QByteArray& line = held().noDisplayLine;
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
            std::fflush(stderr);
            std::_Exit(PlatformStart::kNoDisplayStatus);
        }
        const std::lock_guard<std::mutex> lock(held().mutex);
        held().messages.push_back({type, orEmpty(context.file), context.line, orEmpty(context.function),
                                   orEmpty(context.category), text});
    }
} // namespace

PlatformStart::PlatformStart(const QString& noDisplayLine)
{
    // Encoded here, once, so that the fatal path only has bytes left to write.
    held().noDisplayLine = (noDisplayLine + QLatin1Char('\n')).toLocal8Bit();
    held().previous = qInstallMessageHandler(holdMessage);
}

PlatformStart::~PlatformStart()
{
    // The earlier handler goes back in first, so messages sent during the replay are not held
    // again.
    qInstallMessageHandler(held().previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(held().mutex);
        // The whole list is taken at once, and the replay runs outside the lock.
        messages.swap(held().messages);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                         orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}
