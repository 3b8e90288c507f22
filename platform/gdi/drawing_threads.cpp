#include "platform/gdi/drawing_threads.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

class DrawingThreadPool {
 public:
  void Run(int count, const std::function<void(int)>& job) {
    const std::lock_guard<std::mutex> one(m_running);
    Grow(count - 1);
    {
      const std::lock_guard<std::mutex> hold(m_lock);
      m_job = &job;
      m_count = count;
      m_next = 0;
      m_failed = nullptr;
      ++m_round;
    }
    m_wake.notify_all();
    // This thread works too; it returns once no index is left and no kept
    // thread is still in one. A thread that wakes late finds nothing to do.
    std::unique_lock<std::mutex> hold(m_lock);
    TakeWhileLeft(hold);
    m_done.wait(hold, [this] { return m_active == 0; });
    m_job = nullptr;
    if (m_failed != nullptr) std::rethrow_exception(m_failed);
  }

 private:
  // Threads up to `wanted`, as far as the system gives them.
  void Grow(int wanted) {
    for (; m_threads < wanted; ++m_threads) {
      try {
        std::thread(&DrawingThreadPool::Serve, this).detach();
      } catch (const std::system_error&) {
        return;  // the calling thread does what is left
      }
    }
  }

  // Runs indices of the current job while any is left; `hold` holds m_lock
  // except while a job runs.
  void TakeWhileLeft(std::unique_lock<std::mutex>& hold) {
    while (m_job != nullptr && m_next < m_count) {
      const int i = m_next++;
      ++m_active;
      hold.unlock();
      try {
        (*m_job)(i);
      } catch (...) {
        hold.lock();
        if (m_failed == nullptr) m_failed = std::current_exception();
        hold.unlock();
      }
      hold.lock();
      if (--m_active == 0 && m_next >= m_count) m_done.notify_all();
    }
  }

  void Serve() {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
      m_wake.wait(hold, [&] { return m_round != seen; });
      seen = m_round;
      TakeWhileLeft(hold);
    }
  }

  std::mutex m_running;  // one drawing at a time
  std::mutex m_lock;     // everything below
  std::condition_variable m_wake, m_done;
  const std::function<void(int)>* m_job = nullptr;
  int m_count = 0, m_next = 0;
  int m_active = 0;  // indices being run now
  unsigned long m_round = 0;
  int m_threads = 0;
  std::exception_ptr m_failed;
};

}  // namespace

void RunOnDrawingThreads(int count, const std::function<void(int)>& job) {
  if (count <= 1) {
    if (count == 1) job(0);
    return;
  }
  // Parked threads live as long as the process; they are never joined, so
  // the pool is never destroyed under them.
  static DrawingThreadPool* const pool = new DrawingThreadPool;
  pool->Run(count, job);
}
