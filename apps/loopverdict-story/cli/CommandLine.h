#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lv::story {

// The options of one subcommand: `--name VALUE` options and `--flag` switches, each known in
// advance. Anything else is a command-line error with a one-line reason.
class CommandLine {
 public:
  CommandLine(std::set<std::string> valueOptions, std::set<std::string> flags);

  // False, with the reason in Error(), on an unknown option or a missing value.
  bool Parse(const std::vector<std::string>& args);
  const std::string& Error() const { return error_; }

  std::optional<std::string> Value(const std::string& name) const;
  bool Flag(const std::string& name) const { return setFlags_.count(name) != 0; }
  // A whole number option within [min, max]; fallback when absent; nullopt (and Error()) when
  // it is not such a number.
  std::optional<long long> Number(const std::string& name, long long fallback, long long min,
                                  long long max);
  // An unsigned 64-bit whole number option into `into` (left alone when absent); false (and
  // Error()) when it is not such a number.
  bool WholeNumber(const std::string& name, std::optional<std::uint64_t>& into);

 private:
  std::set<std::string> valueOptions_;
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
  std::set<std::string> setFlags_;
  std::string error_;
};

}  // namespace lv::story
