#include "core/files/BackgroundWriter.h"

#include <system_error>

#include "core/files/FileError.h"

namespace lv::core {

BackgroundWriter::BackgroundWriter(FrameClock& clock, FileOps& ops) : clock_(clock), file_(ops) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool BackgroundWriter::StartThread() {
  // The thread is started with the first write, not with the writer: a writer that never writes
  // (the story check before the window) leaves the process with one thread, and a process that
  // has never had a second one reads files through stdio without taking a lock per character.
  if (thread_.joinable()) {
    return true;
  }
  try {
    thread_ = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::shared_ptr<BackgroundWriter::Job> BackgroundWriter::Enqueue(std::string path,
                                                                 std::string text) {
  std::lock_guard lock(mutex_);
  for (const auto& waiting : queue_) {
    if (waiting->path == path) {
      // Not started yet: writing the older text first would only be overwritten.
      waiting->text = std::move(text);
      return waiting;
    }
  }
  auto job = std::make_shared<Job>();
  if (!StartThread()) {
    // No thread to write with (the system refused one): the write fails as a file error would.
    job->error = std::make_exception_ptr(
        FileError("no thread could be started to write it", "write", std::move(path)));
    job->done.store(true, std::memory_order_release);
    return job;
  }
  job->path = std::move(path);
  job->text = std::move(text);
  queue_.push_back(job);
  wake_.notify_one();
  return job;
}

Task<void> BackgroundWriter::WriteAsync(std::string path, std::string text) {
  // Only the job is used after the first wait, so the task may outlive the writer.
  std::shared_ptr<Job> job = Enqueue(std::move(path), std::move(text));
  FrameClock& clock = clock_;
  // At least one tick, so the outcome is always picked up by the frame loop, never inside the
  // call that started the write.
  do {
    co_await clock.NextFrame();
  } while (!job->done.load(std::memory_order_acquire));
  if (job->error) {
    std::rethrow_exception(job->error);
  }
}

void BackgroundWriter::WaitForPendingWrites() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::size_t BackgroundWriter::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + (busy_ ? 1u : 0u);
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {
      return;  // stopping, and nothing is left to write
    }
    std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    busy_ = true;
    const std::string path = job->path;
    const std::string text = std::move(job->text);
    lock.unlock();
    try {
      file_.Write(path, text);
    } catch (...) {
      job->error = std::current_exception();
    }
    job->done.store(true, std::memory_order_release);
    lock.lock();
    busy_ = false;
    if (queue_.empty()) {
      idle_.notify_all();
    }
  }
}

}  // namespace lv::core
