/*
 * Submits jobs to small pools and checks when their results may be read: after complete for one
 * job, after finish or the pool's end for all. A job still queued when it is completed runs in the
 * calling thread, while one already running is waited for. Atomics count the runs across threads,
 * and plain variables are read only after one of those calls.
 */
#include "platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ThreadName.h"

TEST(WorkerPoolTest, EveryJobRunsOnceAndItsOutcomeIsSeenAfterComplete) {
  constexpr int JOBS = 500;
  // Each job writes its own element, so the jobs need no lock here; the shared set of names does
  // need one.
  std::vector<int> results(JOBS, 0);
  std::atomic<int> runs{0};
  std::mutex namesLock;
  std::set<std::string> names;
  platform::WorkerPool pool(4, "Test workers");
  std::vector<platform::WorkerPool::Job> jobs;
  for (int i = 0; i < JOBS; ++i)
    jobs.push_back(pool.submit([&, i] {
      results[i] = i * 2;
      ++runs;
      std::lock_guard<std::mutex> lock(namesLock);
      names.insert(platform::currentThreadName());
    }));
  // Completed from the last: some are still queued and run here.
  for (int i = JOBS - 1; i >= 0; --i) {
    pool.complete(jobs[i]);
    ASSERT_EQ(results[i], i * 2);
  }
  pool.finish();
  EXPECT_EQ(runs.load(), JOBS);
  // Jobs run inside complete report the name of the test's own thread, so it is taken out before
  // the rest are compared.
  names.erase(platform::currentThreadName());
  for (const std::string &name : names) EXPECT_EQ(name, "Test workers");
  pool.finish();  // again: nothing
  EXPECT_EQ(runs.load(), JOBS);
}

TEST(WorkerPoolTest, CompleteWaitsForARunningJobAndFinishRunsWhatIsQueued) {
  // These flags hold the slow job in a known state: started shows that the worker has it, and
  // release lets it end.
  std::atomic<bool> started{false}, release{false};
  std::atomic<int> later{0};
  int slowResult = 0;
  platform::WorkerPool pool(1, "Test workers");
  const auto slow = pool.submit([&] {
    started = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    slowResult = 7;
  });
  // The only worker is busy with the slow job, so these ten stay queued behind it.
  for (int i = 0; i < 10; ++i) pool.submit([&] { ++later; });
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The test thread will be blocked in complete, so another thread has to release the job.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release = true;
  });
  pool.complete(slow);
  EXPECT_EQ(slowResult, 7);
  releaser.join();
  pool.finish();
  EXPECT_EQ(later.load(), 10);
}

TEST(WorkerPoolTest, APoolGivenNothingStartsNoThreadAndUnknownJobsAreIgnored) {
  std::atomic<int> exits{0};
  platform::WorkerPool pool(8, "Test workers", [&] { ++exits; });
  // No job was submitted, so 3 names none, and this must return instead of waiting.
  pool.complete(3);
  pool.finish();
  EXPECT_EQ(exits.load(), 0);
  // A pool that goes with jobs queued runs them first; each thread ends
  // with the exit work.
  std::atomic<int> ran{0};
  {
    platform::WorkerPool busy(2, "Test workers", [&] { ++exits; });
    for (int i = 0; i < 50; ++i) busy.submit([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 50);
  // One thread may run all the jobs, so one or two exits are both right.
  EXPECT_GE(exits.load(), 1);
  EXPECT_LE(exits.load(), 2);
}
