// The thread that repairs documents and writes their copies, so that the
// windows stay drawn and answer (Cancel among them) while a large document
// is read and written, and its copy flushed to the disk.
//
// One job at a time: run() hands it over and waits for it handling events,
// so the calling (GUI) thread goes on drawing and answering; what
// the job must ask of the user it asks on the GUI thread
// (QMetaObject::invokeMethod with Qt::BlockingQueuedConnection).
//
// Unfinished copies are removed when a signal ends the program
// (repair/files/temporary_files.h) by the thread that writes them: this
// one, once removeTemporaryFilesOnSignals() has given it that role. A
// signal that another thread takes is passed on to it.

#ifndef QUILLMEND_APP_REPAIRTHREAD_H
#define QUILLMEND_APP_REPAIRTHREAD_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class RepairThread
{
public:
    RepairThread();
    /// Waits for the job under way, if any, and ends the thread; the role
    /// of removing unfinished copies goes back to the calling thread while
    /// this one still lives, idle, and only then is it joined.
    ~RepairThread();
    RepairThread(const RepairThread&) = delete;
    RepairThread& operator=(const RepairThread&) = delete;

    /// From now on a signal that ends the program removes the copy this
    /// thread is writing first. Once per program, before the first job.
    void removeTemporaryFilesOnSignals();

    /// Runs `job` on this thread and returns once it is done, handling the
    /// calling thread's events meanwhile.
    void run(std::function<void()> job);

private:
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_job; // the one waiting, if any
    bool m_ending = false;
    bool m_idleForGood = false; // the thread runs no more jobs, and waits to end
    bool m_handedBack = false;  // the role of removing copies is back: it may end
    bool m_takesSignals = false;
    std::thread m_thread;
};

#endif // QUILLMEND_APP_REPAIRTHREAD_H
