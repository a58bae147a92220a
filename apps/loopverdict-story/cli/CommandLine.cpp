/*
 * Parses a subcommand's arguments against two fixed sets of names: options that take a value and
 * bare flags. Parse must run first, as it stores the raw text that the other methods look up;
 * numbers are converted only on request. A failure leaves one sentence for the user in error_.
 */
#include "CommandLine.h"

#include <charconv>

namespace lv::story {

CommandLine::CommandLine(std::set<std::string> valueOptions, std::set<std::string> flags)
    : valueOptions_(std::move(valueOptions)), flags_(std::move(flags)) {}

bool CommandLine::Parse(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (flags_.count(arg)) {
      setFlags_.insert(arg);
    } else if (valueOptions_.count(arg)) {
      if (i + 1 >= args.size()) {
        error_ = arg + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like, so "--seed --json" gives --seed the value
      // "--json". When an option is repeated, the last value stays.
      values_[arg] = args[++i];
    } else {
      error_ = "unknown argument \"" + arg + "\"";
      return false;
    }
  }
  return true;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<long long> CommandLine::Number(const std::string& name, long long fallback,
                                             long long min, long long max) {
  const auto text = Value(name);
  if (!text) {
    return fallback;
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars stops at the first character it cannot use: "12x" gives 12 with end short of the
  // text's end, which is refused here. Empty text and overflow show up in ec.
  if (ec != std::errc() || end != text->data() + text->size() || value < min || value > max) {
    error_ = name + " needs a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not \"" + *text + "\"";
    return std::nullopt;
  }
  return value;
}

bool CommandLine::WholeNumber(const std::string& name, std::optional<std::uint64_t>& into) {
  const auto text = Value(name);
  if (!text) {
    return true;
  }
  // from_chars takes a minus sign only for signed types, so "-1" is refused and not wrapped to a
  // huge number.
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (text->empty() || ec != std::errc() || end != text->data() + text->size()) {
    error_ = name + " needs a whole number, not \"" + *text + "\"";
    return false;
  }
  into = value;
  return true;
}

}  // namespace lv::story
