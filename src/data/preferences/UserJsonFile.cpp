/*
 * Reads and writes one JSON file as a whole, turning exceptions from reading, parsing and writing
 * into a log line and an empty or false result.
 */
#include "data/preferences/UserJsonFile.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "core/files/LocalFiles.h"
#include "core/log/Log.h"

namespace lv::data {

UserJsonFile::UserJsonFile(std::string path, std::string what, bool warnIfMissing,
                           core::FileOps& ops)
    : path_(std::move(path)),
      what_(std::move(what)),
      warnIfMissing_(warnIfMissing),
      ops_(ops),
      atomicFile_(ops) {}

std::optional<core::Json> UserJsonFile::Read() const {
  // Absence is checked apart from reading because only its warning depends on warnIfMissing_; a
  // file that exists but cannot be read or parsed is warned of either way.
  if (!core::LocalFiles::FileExists(path_)) {
    if (warnIfMissing_) {
      core::Log::Warning(what_ + "文件不存在，使用默认值: " + path_);
    }
    return std::nullopt;
  }
  try {
    return core::ParseJson(core::LocalFiles::ReadAllText(path_, ops_));
  } catch (const std::exception& e) {
    core::Log::Warning(what_ + "文件无法读取，使用默认值: " + path_ + " (" + e.what() + ")");
    return std::nullopt;
  }
}

bool UserJsonFile::Write(const core::Json& value) {
  try {
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    // A bare file name has an empty parent path, so there is no folder to create.
    if (!folder.empty() && !core::LocalFiles::DirectoryExists(folder)) {
      core::LocalFiles::CreateDirectories(folder);
    }
    atomicFile_.Write(path_, core::WriteJson(value));
    return true;
  } catch (const std::exception& e) {
    core::Log::Error("保存" + what_ + "时出错: " + path_ + " (" + e.what() + ")");
    return false;
  }
}

}  // namespace lv::data
