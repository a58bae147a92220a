#include "LoadLogRules.h"

#include <string_view>

namespace lv::story {
namespace {

struct KnownMessage {
  std::string_view prefix;
  const char* file;  // nullptr: the file name follows the prefix, up to ": " or the end
  const char* code;
};

// The loader's messages about files it could not read, with the file each one is about.
constexpr KnownMessage kKnown[] = {
    {"加载轮回事件失败: ", LoadedStory::kLoopEventsFile, "unreadable-file"},
    {"轮回事件文件不存在: ", LoadedStory::kLoopEventsFile, "missing-file"},
    {"加载结局事件失败: ", LoadedStory::kEndEventsFile, "unreadable-file"},
    {"结局事件文件不存在: ", LoadedStory::kEndEventsFile, "missing-file"},
    {"角色数据文件夹不存在: ", LoadedStory::kCharactersFolder, "missing-file"},
    {"加载角色文件失败 ", nullptr, "unreadable-file"},
    {"角色文件无效或缺少 ID: ", nullptr, "no-character-id"},
    {"加载收集列表失败: ", "collections.json", "unreadable-file"},
    {"加载数据时出错: ", "", "load-failed"},
};

// A character's invalid part is reported by the character rules, at its file.
bool IsReportedElsewhere(const std::string& message) {
  return message.find("的章节号无效") != std::string::npos;
}

// The member name after `prefix` in a reader error's member path, up to the next separator;
// empty when the path does not hold the prefix. Plain searching: a message may be long.
std::string MemberAfter(const std::string& message, const std::string& prefix) {
  const auto at = message.find(prefix);
  if (at == std::string::npos) {
    return "";
  }
  const auto from = at + prefix.size();
  const auto end = message.find_first_of(".: \t\n", from);
  return message.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The event and node of a reader error's member path ("ObserveEvents.o1.Nodes.q1.Value: …").
void Locate(const std::string& message, std::string& event, std::string& node) {
  for (const char* kind :
       {"IntroEvents.", "ObserveEvents.", "JudgeEvents.", "HidenJudgeEvents.", "OtherEvents."}) {
    if (event.empty()) {
      event = MemberAfter(message, kind);
    }
  }
  node = MemberAfter(message, "Nodes.");
}

}  // namespace

void LoadLogRules::Check(const LoadedStory& story, const std::set<std::string>& explained,
                         Findings& findings) {
  for (const auto& entry : story.LoadLog()) {
    const std::string& message = entry.Message;
    if (IsReportedElsewhere(message)) {
      continue;
    }
    std::string file;
    std::string code = entry.Level == core::LogLevel::Error ? "load-error" : "load-warning";
    for (const auto& known : kKnown) {
      if (message.rfind(known.prefix, 0) != 0) {
        continue;
      }
      code = known.code;
      if (known.file != nullptr) {
        file = known.file;
      } else {
        const std::string rest = message.substr(known.prefix.size());
        file = std::string(LoadedStory::kCharactersFolder) + "/" + rest.substr(0, rest.find(": "));
      }
      break;
    }
    if (explained.count(file) != 0) {
      continue;
    }
    std::string event;
    std::string node;
    Locate(message, event, node);
    // Whatever the game could not read is an error for the writer, even where the game only
    // warns and goes on with empty tables.
    findings.Error(file, event, node, code, "the game reports: " + message);
  }
}

}  // namespace lv::story
