/*
 * Implements event lookup, status values and comparison for a character. The public getters for
 * the five event kinds are thin wrappers that pick a table or id list and pass it to the shared
 * helpers above them. Access by index goes from position to id to event, while counts and the
 * "still more" checks look at the id list alone. Random intros draw from one generator shared by
 * all characters.
 */
#include "data/Character.h"

#include "data/StatueEffect.h"
#include "plot/IGameFlow.h"

namespace lv::data {

namespace {

using Events = plot::EventTable;
using Ids = std::vector<std::string>;

// Works on the table alone, so an event that is in the table but not in the id list can still be
// fetched by id.
std::shared_ptr<plot::PlotUnit> ById(const Events& events,
                                     const std::optional<std::string>& eventId) {
  if (!eventId.has_value() || eventId->empty()) {
    return nullptr;
  }
  const auto* found = events.Find(*eventId);
  return found == nullptr ? nullptr : *found;
}

std::shared_ptr<plot::PlotUnit> ByIndex(const Events& events, const Ids& ids, std::int32_t index) {
  // The negative test comes first, because casting -1 to size_t would give a huge position. With
  // three ids, 0 to 2 are valid.
  if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) {
    return nullptr;
  }
  return ById(events, ids[static_cast<std::size_t>(index)]);
}

std::int32_t Count(const Ids& ids) {
  return static_cast<std::int32_t>(ids.size());
}

// With three ids, index 1 gives 2 < 3, so one more follows; index 2 gives 3 < 3, so none does. An
// empty list gives false for index 0, and index -1 asks whether there is a first event.
bool StillMoreAfter(const Ids& ids, std::int32_t index) {
  // Computed in 64 bits so that the last integer does not overflow.
  return static_cast<std::int64_t>(index) + 1 < static_cast<std::int64_t>(ids.size());
}

}  // namespace

std::shared_ptr<plot::PlotUnit> Character::GetIntroEventById(
    const std::optional<std::string>& eventId) const {
  return ById(IntroEvents, eventId);
}
std::shared_ptr<plot::PlotUnit> Character::GetObserveEventById(
    const std::optional<std::string>& eventId) const {
  return ById(ObserveEvents, eventId);
}
std::shared_ptr<plot::PlotUnit> Character::GetJudgeEventById(
    const std::optional<std::string>& eventId) const {
  return ById(JudgeEvents, eventId);
}
std::shared_ptr<plot::PlotUnit> Character::GetHidenJudgeEventById(
    const std::optional<std::string>& eventId) const {
  return ById(HidenJudgeEvents, eventId);
}
std::shared_ptr<plot::PlotUnit> Character::GetOtherEventById(
    const std::optional<std::string>& eventId) const {
  return ById(OtherEvents, eventId);
}

std::shared_ptr<plot::PlotUnit> Character::GetIntroEventByIndex(std::int32_t index) const {
  return ByIndex(IntroEvents, IntroEventIds, index);
}
std::shared_ptr<plot::PlotUnit> Character::GetObserveEventByIndex(std::int32_t index) const {
  return ByIndex(ObserveEvents, ObserveEventIds, index);
}
std::shared_ptr<plot::PlotUnit> Character::GetJudgeEventByIndex(std::int32_t index) const {
  return ByIndex(JudgeEvents, JudgeEventIds, index);
}
std::shared_ptr<plot::PlotUnit> Character::GetHidenJudgeEventByIndex(std::int32_t index) const {
  return ByIndex(HidenJudgeEvents, HidenJudgeEventIds, index);
}
std::shared_ptr<plot::PlotUnit> Character::GetOtherEventByIndex(std::int32_t index) const {
  return ByIndex(OtherEvents, OtherEventIds, index);
}

std::int32_t Character::GetIntroEventCount() const {
  return Count(IntroEventIds);
}
std::int32_t Character::GetObserveEventCount() const {
  return Count(ObserveEventIds);
}
std::int32_t Character::GetJudgeEventCount() const {
  return Count(JudgeEventIds);
}
std::int32_t Character::GetHidenJudgeEventCount() const {
  return Count(HidenJudgeEventIds);
}
std::int32_t Character::GetOtherEventCount() const {
  return Count(OtherEventIds);
}

std::vector<std::string> Character::GetAllIntroEventIds() const {
  return IntroEventIds;
}
std::vector<std::string> Character::GetAllObserveEventIds() const {
  return ObserveEventIds;
}
std::vector<std::string> Character::GetAllJudgeEventIds() const {
  return JudgeEventIds;
}
std::vector<std::string> Character::GetAllHidenJudgeEventIds() const {
  return HidenJudgeEventIds;
}
std::vector<std::string> Character::GetAllOtherEventIds() const {
  return OtherEventIds;
}

// Questions are counted by the observe events, so questionIndex is a position in ObserveEventIds.
bool Character::IsStillQuestionableAfterAction(std::int32_t questionIndex) const {
  return StillMoreAfter(ObserveEventIds, questionIndex);
}
bool Character::IsStillJudgableAfterAction(std::int32_t judgeIndex) const {
  return StillMoreAfter(JudgeEventIds, judgeIndex);
}
bool Character::IsStillHidenJudgableAfterAction(std::int32_t hidenJudgeIndex) const {
  return StillMoreAfter(HidenJudgeEventIds, hidenJudgeIndex);
}

std::shared_ptr<plot::PlotUnit> Character::GetRandomIntroEvent() const {
  // Without this test size() - 1 would wrap around to the largest size_t and the draw would index
  // an empty vector.
  if (IntroEventIds.empty()) {
    return nullptr;
  }
  // The draw is over positions, both ends included, so an id listed twice is twice as likely to
  // come up.
  std::uniform_int_distribution<std::size_t> position(0, IntroEventIds.size() - 1);
  return ById(IntroEvents, IntroEventIds[position(_random())]);
}

// Uses Find so that reading a missing name neither throws, as At would, nor adds an entry, as
// operator[] would. A stored value equal to kUnknownValue can't be told from a missing one.
std::int32_t Character::GetStatueValue(const std::string& name) const {
  const std::int32_t* value = Statue.Find(name);
  return value == nullptr ? plot::kUnknownValue : *value;
}

// Passes Chracter as the kind to apply, which limits the change to effects meant for a character's
// own table.
void Character::ApplyEffect(const plot::Effect& effect) {
  StatueEffect::Apply(Statue, effect, plot::VarType::Chracter);
}

void Character::ApplyEffect(const plot::Effect* effect) {
  if (effect != nullptr) {
    ApplyEffect(*effect);
  }
}

// Restarts the shared generator, so it affects the later draws of all characters; the same seed
// and the same order of calls repeat the same positions.
void Character::SeedRandom(std::uint32_t seed) {
  _random().seed(seed);
}

std::mt19937& Character::_random() {
  // One source for every character, seeded unpredictably until SeedRandom is called.
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// Order matters for Statue and the id lists: OrderedMap compares its entries in sequence, so two
// tables with the same values added in a different order are unequal.
bool operator==(const Character& a, const Character& b) {
  return a.ID == b.ID && a.Name == b.Name && a.PartNumber == b.PartNumber &&
         a.PlayerAppellation == b.PlayerAppellation && a.IsKeyCharacter == b.IsKeyCharacter &&
         a.Statue == b.Statue && plot::SameEvents(a.IntroEvents, b.IntroEvents) &&
         plot::SameEvents(a.ObserveEvents, b.ObserveEvents) &&
         plot::SameEvents(a.JudgeEvents, b.JudgeEvents) &&
         plot::SameEvents(a.HidenJudgeEvents, b.HidenJudgeEvents) &&
         plot::SameEvents(a.OtherEvents, b.OtherEvents) && a.IntroEventIds == b.IntroEventIds &&
         a.ObserveEventIds == b.ObserveEventIds && a.JudgeEventIds == b.JudgeEventIds &&
         a.HidenJudgeEventIds == b.HidenJudgeEventIds && a.OtherEventIds == b.OtherEventIds;
}

}  // namespace lv::data
