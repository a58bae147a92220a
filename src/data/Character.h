#pragma once

// A character of the story: fixed data, five kinds of events and a status table (Statue).

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/json/OrderedMap.h"
#include "plot/PlotUnit.h"
#include "plot/nodes/EffectNode.h"

namespace lv::data {

// Named 32-bit status values ("IsAlive", ...); a missing entry reads as plot::kUnknownValue.
using StatueTable = core::OrderedMap<std::string, std::int32_t>;

// One interrogated character. Each event kind is a pair: the table holds the events by id, the
// id list gives their order and count. Counting and indexing use the list; fetching looks the id
// up in the table, so an id listed but missing from the table yields no event.
class Character {
 public:
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::int32_t PartNumber = 0;
  std::optional<std::string> PlayerAppellation;
  bool IsKeyCharacter = false;
  StatueTable Statue;
  plot::EventTable IntroEvents;
  plot::EventTable ObserveEvents;
  plot::EventTable JudgeEvents;
  plot::EventTable HidenJudgeEvents;
  plot::EventTable OtherEvents;
  std::vector<std::string> IntroEventIds;
  std::vector<std::string> ObserveEventIds;
  std::vector<std::string> JudgeEventIds;
  std::vector<std::string> HidenJudgeEventIds;
  std::vector<std::string> OtherEventIds;

  // Fetch by id: nullptr for an absent or empty id or one the table lacks.
  std::shared_ptr<plot::PlotUnit> GetIntroEventById(
      const std::optional<std::string>& eventId) const;
  std::shared_ptr<plot::PlotUnit> GetObserveEventById(
      const std::optional<std::string>& eventId) const;
  std::shared_ptr<plot::PlotUnit> GetJudgeEventById(
      const std::optional<std::string>& eventId) const;
  std::shared_ptr<plot::PlotUnit> GetHidenJudgeEventById(
      const std::optional<std::string>& eventId) const;
  std::shared_ptr<plot::PlotUnit> GetOtherEventById(
      const std::optional<std::string>& eventId) const;

  // Fetch by position in the id list: nullptr outside the list or when the table lacks the id.
  std::shared_ptr<plot::PlotUnit> GetIntroEventByIndex(std::int32_t index) const;
  std::shared_ptr<plot::PlotUnit> GetObserveEventByIndex(std::int32_t index) const;
  std::shared_ptr<plot::PlotUnit> GetJudgeEventByIndex(std::int32_t index) const;
  std::shared_ptr<plot::PlotUnit> GetHidenJudgeEventByIndex(std::int32_t index) const;
  std::shared_ptr<plot::PlotUnit> GetOtherEventByIndex(std::int32_t index) const;

  // The length of the id list (not of the table).
  std::int32_t GetIntroEventCount() const;
  std::int32_t GetObserveEventCount() const;
  std::int32_t GetJudgeEventCount() const;
  std::int32_t GetHidenJudgeEventCount() const;
  std::int32_t GetOtherEventCount() const;

  // New lists of the ids in order.
  std::vector<std::string> GetAllIntroEventIds() const;
  std::vector<std::string> GetAllObserveEventIds() const;
  std::vector<std::string> GetAllJudgeEventIds() const;
  std::vector<std::string> GetAllHidenJudgeEventIds() const;
  std::vector<std::string> GetAllOtherEventIds() const;

  // True when another event of the kind follows the one at that position.
  bool IsStillQuestionableAfterAction(std::int32_t questionIndex) const;
  bool IsStillJudgableAfterAction(std::int32_t judgeIndex) const;
  bool IsStillHidenJudgableAfterAction(std::int32_t hidenJudgeIndex) const;

  // A uniformly drawn intro (from the class-wide _random); nullptr without intro ids or when the
  // drawn id is missing from the table. No memory of earlier draws.
  std::shared_ptr<plot::PlotUnit> GetRandomIntroEvent() const;

  // The status entry, or plot::kUnknownValue.
  std::int32_t GetStatueValue(const std::string& name) const;

  // Applies effects of kind Chracter to Statue (set, or add with 32-bit wrap-around; an absent
  // entry is created). Other kinds change nothing; an effect without a Name changes nothing and
  // logs a warning naming its scope.
  void ApplyEffect(const plot::Effect& effect);
  void ApplyEffect(const plot::Effect* effect);

  // Makes the random introductions repeatable (the story tool's --seed). Unseeded, the shared
  // source starts from an unpredictable seed.
  static void SeedRandom(std::uint32_t seed);

 private:
  static std::mt19937& _random();
};

// Equal members, events compared by value (to compare read and written records).
bool operator==(const Character& a, const Character& b);

}  // namespace lv::data
