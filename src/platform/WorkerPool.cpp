/*
 * Runs submitted jobs on a few threads started on demand, or on the calling thread when that gets
 * there first. A job's number indexes _work and _states, while _queue holds the numbers not yet
 * popped, all guarded by _mutex. complete() leaves its job's number in _queue, so whoever pops one
 * must check that it is still QUEUED.
 */
#include "platform/WorkerPool.h"

#include <algorithm>

#include "platform/ThreadName.h"

namespace platform {

// hardware_concurrency() may return 0; the outer max still leaves one worker.
WorkerPool::WorkerPool(std::size_t threads, const std::string &name,
                       std::function<void()> atExit)
    : _maxThreads(std::max<std::size_t>(
          1, std::min<std::size_t>(threads, std::thread::hardware_concurrency()))),
      _name(name),
      _atExit(std::move(atExit)) {}

WorkerPool::~WorkerPool() { finish(); }

WorkerPool::Job WorkerPool::submit(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(_mutex);
  const Job job = _work.size();
  _work.push_back(std::move(work));
  _states.push_back(State::QUEUED);
  _queue.push_back(job);
  if (_threads.size() < std::min(_maxThreads, _queue.size()))
    _threads.emplace_back([this] {
      serve();
      if (_atExit) _atExit();
    });
  _queued.notify_one();
  return job;
}

void WorkerPool::complete(Job job) {
  std::unique_lock<std::mutex> lock(_mutex);
  if (job >= _states.size()) return;
  if (_states[job] == State::QUEUED) {
    run(job, lock);
    return;
  }
  _done.wait(lock, [&] { return _states[job] == State::DONE; });
}

void WorkerPool::finish() {
  {
    std::unique_lock<std::mutex> lock(_mutex);
    // The caller helps with what no worker has taken yet.
    while (!_queue.empty()) {
      const Job job = _queue.front();
      _queue.pop_front();
      if (_states[job] == State::QUEUED) run(job, lock);
    }
    _stopping = true;
  }
  _queued.notify_all();
  for (std::thread &thread : _threads) thread.join();
  _threads.clear();
}

void WorkerPool::serve() {
  setCurrentThreadName(_name);
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
    // With an empty queue the wait ends only on _stopping, so queued jobs are run before the
    // thread leaves.
    if (_queue.empty()) return;
    const Job job = _queue.front();
    _queue.pop_front();
    // One the caller completed itself is skipped.
    if (_states[job] == State::QUEUED) run(job, lock);
  }
}

void WorkerPool::run(Job job, std::unique_lock<std::mutex> &lock) {
  _states[job] = State::RUNNING;
  // The job is moved out because, once unlocked, another submit() may grow _work and relocate its
  // elements.
  std::function<void()> work = std::move(_work[job]);
  lock.unlock();
  work();
  lock.lock();
  _states[job] = State::DONE;
  _done.notify_all();
}

}  // namespace platform
