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
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_one();
    m_thread.join();
    // A signal after this finds a thread to remove copies (none is left
    // unfinished) and end the program.
    if (m_takesSignals) {
        repair::RemoveTemporaryFilesOnSignals();
    }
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
    m_changed.notify_one();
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
                return;
            }
            job = std::exchange(m_job, nullptr);
        }
        job();
    }
}
