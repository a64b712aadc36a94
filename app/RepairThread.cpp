#include "app/RepairThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>

#include "repair/files/temporary_files.h"

RepairThread::RepairThread()
    : m_thread([this] { serve(); })
{
}

RepairThread::~RepairThread()
{
    std::unique_lock lock(m_mutex);
    m_ending = true;
    m_changed.notify_all();
    if (m_takesSignals) {
        // The role of removing unfinished copies comes back to this thread
        // once the repair thread writes no more, and before it ends: a
        // signal taken meanwhile, on either thread, is passed on to a
        // thread that lives, never to one that has been joined
        // (repair/files/temporary_files.h). The repair thread waits, idle,
        // until it is handed back, and is joined only then.
        m_changed.wait(lock, [this] { return m_idleForGood; });
        repair::RemoveTemporaryFilesOnSignals();
    }
    m_handedBack = true;
    lock.unlock();
    m_changed.notify_all();
    m_thread.join();
}

void RepairThread::removeTemporaryFilesOnSignals()
{
    m_takesSignals = true;
    run([] { repair::RemoveTemporaryFilesOnSignals(); });
}

void RepairThread::run(std::function<void()> job)
{
    std::atomic<bool> done{false};
    // This thread's, which lives as long as the thread: the job may touch
    // nothing of this call once `done` is set, as the call may then return.
    QAbstractEventDispatcher* const waiting = QAbstractEventDispatcher::instance();
    {
        const std::lock_guard lock(m_mutex);
        m_job = [&done, waiting, job = std::move(job)] {
            job();
            done.store(true, std::memory_order_release);
            waiting->wakeUp(); // thread-safe; a wait that has not begun ends at once
        };
    }
    m_changed.notify_all();
    // Not a QEventLoop: one returns at once once the application has been
    // asked to quit, and the job must be waited for in any case.
    while (!done.load(std::memory_order_acquire)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void RepairThread::serve()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_ending || m_job; });
            if (!m_job) {
                // Writes no more; lives until the destructor has taken back
                // the role of removing copies.
                m_idleForGood = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_handedBack; });
                return;
            }
            job = std::exchange(m_job, nullptr);
        }
        job();
    }
}
