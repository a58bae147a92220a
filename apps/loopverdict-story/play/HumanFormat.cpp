/*
 * Turns the session's JSON events into text for a terminal and builds the input prompt. Render
 * picks the form of an event by the member it contains and passes story text through Colour, which
 * replaces colour tags with terminal codes or, with colour off, with square brackets. Options adds
 * the numbered answers below a line of dialogue, an observation or a judgement.
 */
#include "HumanFormat.h"

#include <algorithm>
#include <map>

#include "flow/SpeakerName.h"

namespace lv::story {

namespace {

const char* const kReset = "\x1b[0m";

std::string AnsiFor(const std::string& colour) {
  static const std::map<std::string, std::string> kNamed = {
      {"red", "\x1b[31m"},     {"green", "\x1b[32m"}, {"yellow", "\x1b[33m"}, {"blue", "\x1b[34m"},
      {"magenta", "\x1b[35m"}, {"cyan", "\x1b[36m"},  {"white", "\x1b[37m"},  {"black", "\x1b[30m"},
      {"grey", "\x1b[90m"},    {"gray", "\x1b[90m"},
  };
  // A colour outside the table is shown in bold, so the marked words still stand out.
  const auto it = kNamed.find(colour);
  return it != kNamed.end() ? it->second : "\x1b[1m";
}

// A member that is missing or not a string gives an empty string, so callers need no check of
// their own.
std::string Text(const core::Json& event, const char* member) {
  const auto it = event.find(member);
  return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Copies the text between tags and replaces each tag on the way: a red span around "Hi" becomes
// the red code, "Hi" and the reset code, or "[Hi]" with colour off.
std::string HumanFormat::Colour(const std::string& text) const {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find("<color=", from);
    const std::size_t close = text.find("</color>", from);
    // npos is the largest value of its type, so min picks the tag that exists, and gives npos only
    // when neither is left.
    const std::size_t next = std::min(open, close);
    if (next == std::string::npos) {
      break;
    }
    out.append(text, from, next - from);
    if (next == close) {
      out += colour_ ? kReset : "]";
      from = close + 8;
      continue;
    }
    const std::size_t end = text.find('>', open);
    // An opening tag without its closing bracket is kept as plain text, together with the rest of
    // the line.
    if (end == std::string::npos) {
      out.append(text, open, std::string::npos);
      return out;
    }
    // The opening tag is 7 characters long before the name: with the tag at 0 and its end at 10,
    // the name is the 3 characters from 7, such as "red".
    out += colour_ ? AnsiFor(text.substr(open + 7, end - open - 7)) : "[";
    from = end + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string HumanFormat::Options(const core::Json& options) const {
  std::string out;
  int number = 1;
  for (const core::Json& option : options) {
    // An option is either a plain string or an object with a text member. One without text still
    // takes a number, so those after it keep their position.
    const std::string text = option.is_string() ? option.get<std::string>() : Text(option, "text");
    out += "  " + std::to_string(number++) + ". " + Colour(text) + "\n";
  }
  return out;
}

// The tests run in order and the first member found decides, so an event with both show and log is
// rendered by its show. A kind that is not known gives an empty string.
std::string HumanFormat::Render(const core::Json& event) const {
  if (event.contains("show")) {
    const std::string show = Text(event, "show");
    if (show == "dialogue") {
      return "【" + flow::SpeakerName::ForLabel(Text(event, "speaker")) + "】" +
             Colour(Text(event, "text")) + "\n" + Options(event["options"]);
    }
    if (show == "observe" || show == "judge") {
      std::string out = std::string(show == "observe" ? "〈观察〉" : "〈判决〉") +
                        Colour(Text(event, "text")) + "\n" + Options(event["options"]);
      if (event.value("ok", false)) {
        out += "  (ok: 没有问题)\n";
      }
      return out;
    }
    if (show == "preview") {
      return "  …" + Colour(Text(event, "text")) + "\n";
    }
    if (show == "endcard") {
      return "════ " + Colour(Text(event, "title")) + " ════\n" +
             Colour(Text(event, "description")) + "\n";
    }
    if (show == "result") {
      std::string out = "──── 轮回结果 ────\n";
      for (const core::Json& line : event["lines"]) {
        out += (line.is_string() ? line.get<std::string>() : std::string()) + "\n";
      }
      return out;
    }
    return "";
  }
  if (event.contains("banner")) {
    return std::string(Text(event, "banner") == "bug" ? "★ 新BUG：" : "★ 新关键词：") +
           Text(event, "text") + "\n";
  }
  if (event.contains("judge")) {
    return Text(event, "judge") == "breaks" ? "  ✦ 判决书被打破了\n" : "  ✦ 判决书成立\n";
  }
  if (event.contains("verdict")) {
    // True prints that the verdict has lost its force, false that it takes effect.
    return event["verdict"].get<bool>() ? "  ✦ 判决失效\n" : "  ✦ 判决生效\n";
  }
  if (event.contains("danger")) {
    return "  危险度：" + event["danger"].dump() + "\n";
  }
  if (event.contains("portrait")) {
    return "  （立绘：" + Text(event, "portrait") + "）\n";
  }
  if (event.contains("background")) {
    return "  （背景：" + Text(event, "background") + "）\n";
  }
  if (event.contains("shake")) {
    return "  （人物一震）\n";
  }
  if (event.contains("reload")) {
    const core::Json& reload = event["reload"];
    std::string out = "──── reload: " + Text(reload, "notice") + "\n";
    if (reload.contains("findings")) {
      for (const core::Json& line : reload["findings"]) {
        out += "  " + (line.is_string() ? line.get<std::string>() : std::string()) + "\n";
      }
    }
    return out;
  }
  if (event.contains("skipped")) {
    static const std::map<std::string, std::string> kStops = {
        {"unread", "没读过的台词"}, {"question", "需要回答的问题"}, {"banner", "新发现"},
        {"endcard", "结局卡"},      {"settings", "设置"},           {"waiting", "无法继续"}};
    const auto stop = kStops.find(Text(event, "stop"));
    // A stop reason outside the table is printed as it came, and a count that is not an integer is
    // shown as 0.
    const std::string where = stop != kStops.end() ? stop->second : Text(event, "stop");
    const int skipped = event["skipped"].is_number_integer() ? event["skipped"].get<int>() : 0;
    return "（跳过了 " + std::to_string(skipped) + " 句，停在：" + where + "）\n";
  }
  if (event.contains("history") && event["history"].is_array()) {
    std::string out = "──── 本轮回顾 ────\n";
    for (const core::Json& entry : event["history"]) {
      const std::string speaker = flow::SpeakerName::ForLabel(Text(entry, "speaker"));
      // A line without a speaker name is printed without the colon.
      out += (speaker.empty() ? "" : speaker + "：") + Colour(Text(entry, "text")) + "\n";
      if (entry.contains("answer")) {
        out += "    → " + Text(entry, "answer") + "\n";
      }
    }
    return out;
  }
  if (event.contains("notice")) {
    return "！" + Text(event, "notice") + "\n";
  }
  if (event.contains("refused")) {
    return "refused: " + Text(event, "refused") + "\n";
  }
  if (event.contains("log")) {
    return "[" + Text(event, "log") + "] " + Text(event, "message") + "\n";
  }
  return "";
}

std::string HumanFormat::Prompt(const std::vector<std::string>& commands) {
  // "pick 1", "pick 2", "pick 3" read as "pick 1-3".
  std::vector<std::string> shown;
  for (const std::string& command : commands) {
    const std::size_t space = command.find(' ');
    // Only neighbours merge: the command must start with the same word and space as the last one
    // shown. A command without a space stands alone.
    if (space != std::string::npos && !shown.empty() &&
        shown.back().starts_with(command.substr(0, space + 1))) {
      std::string& last = shown.back();
      // Cuts off an earlier range end before adding the new one: "pick 1" becomes "pick 1-2", and
      // "pick 3" then turns that into "pick 1-3".
      last = last.substr(0, last.find('-') == std::string::npos ? last.size() : last.find('-')) +
             "-" + command.substr(space + 1);
      continue;
    }
    shown.push_back(command);
  }
  std::string out = "> [";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    out += (i == 0 ? "" : " | ") + shown[i];
  }
  return out + "] ";
}

}  // namespace lv::story
