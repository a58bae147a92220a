/*
 * Gathers the evidence of a soak run and judges it at the end. While a SoakReport lives, its sink
 * counts the error lines of the log; Add measures and prints a sample, and Verdict compares the
 * samples with the first one and looks at the error count. Parse comes before that, checking the
 * command line and making the saves folder.
 */
#include "SoakReport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "core/log/Log.h"
#include "core/log/LogSink.h"

namespace lv::soak {

// Counts the error lines and keeps the first.
class SoakReport::ErrorCount : public core::LogSink {
 public:
  void Write(core::LogLevel level, std::string_view message) override {
    if (level == core::LogLevel::Error) {
      // The lock lets one thread log while another reads the count.
      const std::lock_guard<std::mutex> lock(mutex_);
      if (count_++ == 0) {
        first_ = message;
      }
    }
  }
  long Count() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }
  std::string First() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return first_;
  }

 private:
  mutable std::mutex mutex_;
  long count_ = 0;
  std::string first_;
};

SoakReport::SoakReport() : errors_(std::make_shared<ErrorCount>()) {
  core::Log::AddSink(errors_);
}

SoakReport::~SoakReport() {
  core::Log::RemoveSink(errors_);
}

std::optional<SoakReport::Arguments> SoakReport::Parse(int argc, char** argv, const char* name,
                                                       bool takesSeed) {
  if (argc != 3 && !(takesSeed && argc == 4)) {
    std::fprintf(stderr, "usage: %s LOOPS EVERY%s\n", name, takesSeed ? " [SEED]" : "");
    return std::nullopt;
  }
  Arguments arguments;
  arguments.Loops = std::strtol(argv[1], nullptr, 10);
  arguments.Every = std::strtol(argv[2], nullptr, 10);
  if (argc == 4) {
    arguments.Seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  }
  std::string folder = std::string("/tmp/") + name + ".XXXXXX";
  // mkdtemp writes the chosen name over the Xs in folder. It is tested last, so refused numbers,
  // such as the 0 strtol gives for text without digits, leave no folder behind.
  if (arguments.Loops <= 0 || arguments.Every <= 0 || ::mkdtemp(folder.data()) == nullptr) {
    std::fprintf(stderr, "%s: bad arguments or no temporary folder\n", name);
    return std::nullopt;
  }
  arguments.Saves = folder;
  return arguments;
}

long SoakReport::ResidentBytes() {
  long pages = 0;
  long resident = 0;
  // The first two fields of statm are the total and resident sizes in pages: 2560 resident pages
  // of 4096 bytes make 10 MiB. An unreadable file gives 0.
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
      resident = 0;
    }
    std::fclose(statm);
  }
  return resident * ::sysconf(_SC_PAGESIZE);
}

long SoakReport::Errors() const {
  return errors_->Count();
}

void SoakReport::Add(Sample sample) {
  if (sample.Memory == 0) {
    sample.Memory = ResidentBytes();
  }
  std::printf("loop %6ld  %s  memory %8.2f MiB", sample.Loop, sample.Done.c_str(),
              static_cast<double>(sample.Memory) / (1024.0 * 1024.0));
  for (const auto& [name, count] : sample.Counts) {
    std::printf("  %s %3zu", name.c_str(), count);
  }
  std::printf("  errors %ld\n", Errors());
  std::fflush(stdout);
  samples_.push_back(std::move(sample));
}

int SoakReport::Verdict() const {
  int status = 0;
  for (const Sample& s : samples_) {
    const Sample& first = samples_.front();
    // The distance counts in both directions and from the first sample, so slow growth adds up:
    // 0.4 MiB more at each report fails at the fourth. Counts are compared with their names and in
    // order, so a caller must list them the same way each time.
    if (std::labs(s.Memory - first.Memory) > kMaxMemoryGrowth || s.Counts != first.Counts) {
      std::fprintf(stderr, "soak: not flat at loop %ld (since loop %ld)\n", s.Loop, first.Loop);
      status = 1;
      break;
    }
  }
  if (Errors() > 0) {
    std::fprintf(stderr, "soak: %ld error lines, the first: %s\n", Errors(),
                 errors_->First().c_str());
    status = 1;
  }
  return status;
}

}  // namespace lv::soak
