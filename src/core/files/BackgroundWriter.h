#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/clock/FrameClock.h"
#include "core/clock/Task.h"
#include "core/files/AtomicFile.h"
#include "core/files/FileOps.h"

namespace lv::core {

// Writes files off the frame thread, on a thread of its own.
//
// The caller makes the text on the frame thread and hands it over; one background thread
// replaces the files (AtomicFile) in the order the writes were started. A write still waiting
// when a later one for the same path arrives takes the later text instead, so the file always
// ends as the latest started write. The task a write returns finishes on the frame thread, at a
// FrameClock tick after the write has finished, and rethrows its FileError there.
//
// The thread starts with the first write. The destructor finishes every pending write before it
// returns.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(FrameClock& clock, FileOps& ops = FileOps::System());
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Starts replacing path's content with text (the folder must exist).
  Task<void> WriteAsync(std::string path, std::string text);

  // Blocks until every write started so far has finished.
  void WaitForPendingWrites();

  // Writes started and not yet finished.
  std::size_t PendingCount() const;

 private:
  struct Job {
    std::string path;
    std::string text;  // guarded by the writer's mutex until the job is taken
    std::exception_ptr error;
    std::atomic<bool> done{false};
  };

  std::shared_ptr<Job> Enqueue(std::string path, std::string text);
  // Starts the writing thread unless it runs; false when the system refused one. Called with the
  // mutex held.
  bool StartThread();
  void Run();

  FrameClock& clock_;
  AtomicFile file_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lv::core
