#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Named threads that run jobs in the order they were given. A caller that
// needs a job's outcome completes it: runs it itself when no worker has
// taken it yet, or waits for the worker that has. The threads start with
// the first job and are joined by finish() or the destructor, after every
// job given has run.
class WorkerPool {
 public:
  using Job = std::size_t;

  // At most `threads` workers (fewer on a machine with fewer cores), named
  // `name`; each runs `atExit` last (what libraries keep per thread).
  WorkerPool(std::size_t threads, const std::string &name,
             std::function<void()> atExit = nullptr);
  ~WorkerPool();
  WorkerPool(const WorkerPool &) = delete;
  WorkerPool &operator=(const WorkerPool &) = delete;

  Job submit(std::function<void()> work);
  // The job has run when this returns, and what it wrote is visible.
  void complete(Job job);
  // Runs what is left and joins the threads; later calls do nothing.
  void finish();

 private:
  enum class State { QUEUED, RUNNING, DONE };

  void serve();
  // Runs one job taken under `lock`, which is released meanwhile.
  void run(Job job, std::unique_lock<std::mutex> &lock);

  const std::size_t _maxThreads;
  const std::string _name;
  const std::function<void()> _atExit;
  std::mutex _mutex;
  std::condition_variable _queued, _done;
  std::vector<std::function<void()>> _work;  // by job
  std::vector<State> _states;                // by job
  std::deque<Job> _queue;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace platform
