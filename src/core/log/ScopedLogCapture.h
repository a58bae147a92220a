#pragma once

#include <memory>

#include "core/log/MemoryLogSink.h"

namespace lv::core {

// Attaches a MemoryLogSink to the log for its own lifetime (the usual test fixture).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  MemoryLogSink& Sink() { return *sink_; }
  const MemoryLogSink& Sink() const { return *sink_; }
  MemoryLogSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<MemoryLogSink> sink_;
};

}  // namespace lv::core
