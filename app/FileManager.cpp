/*
 * Asks the desktop's file manager to reveal paths, selected. On macOS it runs open -R on the
 * paths; elsewhere it sends a ShowItems call to the FileManager1 service over the D-Bus session
 * bus. canShowItems reports whether that service is reachable there.
 */
#include "app/FileManager.h"

#include <QUrl>

#if defined(Q_OS_MACOS)
#include <QProcess>
#else
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

namespace
{
#if !defined(Q_OS_MACOS)
    const QString kService = QStringLiteral("org.freedesktop.FileManager1");
#endif
} // namespace

bool FileManager::canShowItems()
{
#if defined(Q_OS_MACOS)
    return true;
#else
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Activatable services (started on the first call) count as running.
    return bus.isConnected() && bus.interface() != nullptr
           && (bus.interface()->isServiceRegistered(kService)
               || bus.interface()->activatableServiceNames().value().contains(kService));
#endif
}

void FileManager::showItems(const QStringList& paths)
{
#if defined(Q_OS_MACOS)
    QStringList arguments{QStringLiteral("-R")};
    arguments << paths;
    // startDetached runs open without waiting for it to finish.
    QProcess::startDetached(QStringLiteral("/usr/bin/open"), arguments);
#else
    QStringList uris;
    for (const QString& path : paths) {
        // ShowItems takes URIs, so each local path becomes a fully encoded file URL.
        uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       kService, QStringLiteral("ShowItems"));
    call << uris << QString(); // no startup notification id
    // asyncCall sends without waiting for the reply, so the caller never blocks on the file
    // manager.
    QDBusConnection::sessionBus().asyncCall(call);
#endif
}
