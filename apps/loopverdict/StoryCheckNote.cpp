/*
 * Keeps a small text note of a story that passed its check, so that an unchanged one need not be
 * loaded twice at the next start. Fingerprint hashes the program file's size and time, the
 * folder's path and the content files' names and bytes into one number. Text writes that number
 * and the story's faults as three lines, and TextSaysPassed accepts just that form with the same
 * number. A failure on the way gives nullopt or false, which costs no more than a fresh check.
 */
#include "loopverdict/StoryCheckNote.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/files/NoteFile.h"

namespace lv::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstLine = "loopverdict-story-check 1";
constexpr std::string_view kFingerprintKey = "fingerprint ";
constexpr std::string_view kFaultsKey = "faults ";
// Three short lines; anything longer is not a note.
constexpr std::size_t kMaxNoteBytes = StoryCheckNote::kMaxFaultsBytes + 256;

// FNV-1a over 64-bit words (the tail byte by byte), with a final mix: a cache key, not a defence
// against anyone choosing the bytes, and eight times faster than FNV-1a byte by byte.
class Hasher {
 public:
  // Eleven bytes are mixed as one 8-byte word and then three single bytes. The memcpy lets `data`
  // start at any address, aligned or not.
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + at, sizeof(word));
      Mix(word);
    }
    for (; at < size; ++at) {
      Mix(bytes[at]);
    }
  }
  void Add(std::string_view text) {
    Add(text.data(), text.size());
    Mix(text.size());  // so that "ab" + "c" differs from "a" + "bc"
  }
  void Add(std::uint64_t value) { Mix(value); }

  // Multiplying carries bits upwards only, so the shifts bring the high half down into the low
  // one. `hash_` itself stays as it was, and more can be added afterwards.
  std::uint64_t Value() const {
    std::uint64_t h = hash_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
  }

 private:
  void Mix(std::uint64_t value) {
    hash_ ^= value;
    hash_ *= 0x100000001b3ULL;
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Adds a file's bytes; false when it cannot be read whole.
bool AddFile(Hasher& hasher, const fs::path& path, std::vector<unsigned char>& buffer) {
  const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
  if (!in) {
    return false;
  }
  std::uint64_t total = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    hasher.Add(buffer.data(), got);
    total += got;
    // A short read means the end of the file or an error, told apart by ferror below. A file of
    // exactly one buffer takes a second read of 0 bytes, which adds nothing.
    if (got < buffer.size()) {
      break;
    }
  }
  // The length closes the file's bytes, so that they cannot run together with the name of the next
  // file.
  hasher.Add(total);
  return std::ferror(in.get()) == 0;
}

// The regular files under the folder, by their paths within it; nothing when it cannot be listed
// or passes the limits.
std::optional<std::vector<std::pair<std::string, fs::path>>> ContentFiles(const fs::path& folder) {
  std::vector<std::pair<std::string, fs::path>> files;
  std::uintmax_t bytes = 0;
  std::error_code error;
  // Through linked folders too, as the loader reads them.
  fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink,
                                      error);
  // A failed increment also makes the iterator equal to the end, so the loop alone cannot tell a
  // full listing from a broken one; `error` is tested after it for that.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) {
      continue;
    }
    bytes += it->file_size(typeError);
    // The count is tested before the file is added and the bytes after, so a folder exactly at
    // both limits still passes.
    if (typeError || files.size() >= StoryCheckNote::kMaxContentFiles ||
        bytes > StoryCheckNote::kMaxContentBytes) {
      return std::nullopt;
    }
    files.emplace_back(it->path().lexically_relative(folder).generic_string(), it->path());
  }
  if (error) {
    return std::nullopt;
  }
  // Directory order is unspecified; sorted by relative path, the same files give the same
  // fingerprint on each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the terminating zero. The fixed width pads 255 to 00000000000000ff, so
  // equal numbers have equal text.
  std::array<char, 17> hex{};
  std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(value));
  return hex.data();
}

}  // namespace

StoryCheckNote::StoryCheckNote(std::string path) : path_(std::move(path)) {}

std::optional<std::uint64_t> StoryCheckNote::Fingerprint(const std::string& contentFolder,
                                                         const std::string& programFile) {
  if (programFile.empty()) {
    return std::nullopt;
  }
  std::error_code error;
  const std::uintmax_t programSize = fs::file_size(programFile, error);
  const fs::file_time_type programTime = fs::last_write_time(programFile, error);
  if (error) {
    return std::nullopt;
  }
  const auto files = ContentFiles(contentFolder);
  if (!files) {
    return std::nullopt;
  }
  Hasher hasher;
  hasher.Add(kFirstLine);
  hasher.Add(static_cast<std::uint64_t>(programSize));
  hasher.Add(static_cast<std::uint64_t>(programTime.time_since_epoch().count()));
  // The faults kept in the note name the folder as it was given, so the same files under another
  // path need a note of their own.
  hasher.Add(contentFolder);
  std::vector<unsigned char> buffer(64 * 1024);
  for (const auto& [name, path] : *files) {
    hasher.Add(name);
    if (!AddFile(hasher, path, buffer)) {
      return std::nullopt;
    }
  }
  return hasher.Value();
}

std::string StoryCheckNote::ProgramFile() {
  std::error_code error;
  // A Linux path; where it cannot be read the empty name makes Fingerprint give nullopt, and the
  // story is checked at each start.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::optional<std::string> StoryCheckNote::Text(std::uint64_t fingerprint,
                                                std::string_view faults) {
  // A line break inside the faults would add a line to the note, which TextSaysPassed would then
  // reject. The explicit length 3 keeps the zero byte in the searched set.
  if (faults.size() > kMaxFaultsBytes ||
      faults.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(kFirstLine) + "\n" + std::string(kFingerprintKey) + Hex(fingerprint) + "\n" +
         std::string(kFaultsKey) + std::string(faults) + "\n";
}

bool StoryCheckNote::TextSaysPassed(std::string_view text, std::uint64_t fingerprint,
                                    std::string* faults) {
  std::size_t at = 0;
  // Each NextLine call moves `at` on, so the order of these tests is the order of the lines in the
  // note.
  if (text.size() > kMaxNoteBytes || core::NoteFile::NextLine(text, at) != kFirstLine ||
      core::NoteFile::NextLine(text, at) != std::string(kFingerprintKey) + Hex(fingerprint)) {
    return false;
  }
  const std::string_view line = core::NoteFile::NextLine(text, at);
  // The note ends with its faults line: a cut note has lost its line break.
  if (!line.starts_with(kFaultsKey) || at != text.size() || text.back() != '\n') {
    return false;
  }
  // Set only once the whole note has been accepted; a rejected note leaves the caller's text
  // alone. A story without faults gives an empty text here.
  if (faults != nullptr) {
    *faults = std::string(line.substr(kFaultsKey.size()));
  }
  return true;
}

bool StoryCheckNote::SaysPassed(std::uint64_t fingerprint, std::string* faults) const {
  if (!Enabled()) {
    return false;
  }
  const std::optional<std::string> text = core::NoteFile::Read(path_, kMaxNoteBytes);
  return text && TextSaysPassed(*text, fingerprint, faults);
}

bool StoryCheckNote::RememberPassed(std::uint64_t fingerprint, std::string_view faults) const {
  const std::optional<std::string> text = Text(fingerprint, faults);
  return Enabled() && text && core::NoteFile::Write(path_, *text);
}

}  // namespace lv::app
