/*
 * Registers a memory sink on construction and removes that same sink on destruction.
 */
#include "core/log/ScopedLogCapture.h"

#include "core/log/Log.h"

namespace lv::core {

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<MemoryLogSink>()) {
  Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(sink_);
}

}  // namespace lv::core
