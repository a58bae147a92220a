/*
 * Compares three pictures of the folder: the files now, at the previous look and as last reported.
 * Changed() takes a new look, picks the files that differ from the last report but match the
 * previous look, and records just those as reported. A change still in progress therefore stays
 * pending and is compared again at the next call.
 */
#include "flow/reload/ContentWatch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lv::flow {

namespace fs = std::filesystem;

// Members are initialised in their declared order: folder_ is set before Look() reads it, and
// lastLook_ copies the finished first look. With both pictures equal, files already present are
// not reported.
ContentWatch::ContentWatch(std::string folder)
    : folder_(std::move(folder)), reported_(Look()), lastLook_(reported_) {}

std::map<std::string, ContentWatch::Stamp> ContentWatch::Look() const {
  std::map<std::string, Stamp> stamps;
  std::error_code error;
  fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied,
                                      error);
  // An error in opening or advancing ends the walk, and the stamps gathered so far are returned.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) {
      continue;
    }
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || name.back() == '~') {
      continue;  // editors' swap and backup files
    }
    Stamp stamp;
    stamp.time =
        static_cast<std::int64_t>(it->last_write_time(fileError).time_since_epoch().count());
    stamp.size = it->file_size(fileError);
    stamps[fs::relative(it->path(), folder_, fileError).generic_string()] = stamp;
  }
  return stamps;
}

std::vector<std::string> ContentWatch::Changed() {
  std::map<std::string, Stamp> now = Look();
  std::vector<std::string> changed;
  // A file counts when it differs from its last report and is as it was at the last look.
  const auto settled = [&](const std::string& file) {
    const auto last = lastLook_.find(file);
    const auto current = now.find(file);
    // Absent from both looks also counts as the same, which lets a removal settle. A file gone at
    // look 5 is still in look 4's picture and waits; at look 6 both lack it and it is reported.
    const bool same = (last == lastLook_.end()) == (current == now.end()) &&
                      (current == now.end() || last->second == current->second);
    return same;
  };
  for (const auto& [file, stamp] : now) {
    const auto before = reported_.find(file);
    if ((before == reported_.end() || !(before->second == stamp)) && settled(file)) {
      changed.push_back(file);
    }
  }
  for (const auto& [file, stamp] : reported_) {
    if (now.count(file) == 0 && settled(file)) {
      changed.push_back(file);
    }
  }
  // Pending files keep their old reported stamp, or they would no longer differ at the next look
  // and their change would be lost.
  for (const auto& file : changed) {
    const auto current = now.find(file);
    if (current == now.end()) {
      reported_.erase(file);
    } else {
      reported_[file] = current->second;
    }
  }
  lastLook_ = std::move(now);
  std::sort(changed.begin(), changed.end());
  return changed;
}

}  // namespace lv::flow
