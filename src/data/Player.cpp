/*
 * Keeps the player's found tables and status values. The three found tables share the same
 * helpers, so the rules for empty names and for false entries are the same for each of them.
 */
#include "data/Player.h"

#include "data/StatueEffect.h"

namespace lv::data {

namespace {

bool Has(const FoundTable& table, const std::string& name) {
  if (name.empty()) {
    return false;
  }
  // An entry stored as false is known but not found, so the pointer alone is not enough.
  const bool* found = table.Find(name);
  return found != nullptr && *found;
}

bool IsNew(FoundTable& table, const std::string& name) {
  if (name.empty() || Has(table, name)) {
    return false;
  }
  // Recording here makes a second call with the same name return false.
  table.Set(name, true);
  return true;
}

void Add(FoundTable& table, const std::string& name) {
  if (!name.empty()) {
    table.Set(name, true);
  }
}

}  // namespace

bool Player::HasBug(const std::string& bug) const {
  return Has(Bugs, bug);
}
bool Player::HasKey(const std::string& key) const {
  return Has(Keywords, key);
}

bool Player::IsNewBug(const std::string& bug) {
  return IsNew(Bugs, bug);
}
bool Player::IsNewKey(const std::string& key) {
  return IsNew(Keywords, key);
}
bool Player::IsNewEnd(const std::string& end) {
  return IsNew(Ends, end);
}

void Player::AddBug(const std::string& bug) {
  Add(Bugs, bug);
}
void Player::AddKey(const std::string& key) {
  Add(Keywords, key);
}
void Player::AddEnd(const std::string& end) {
  Add(Ends, end);
}

void Player::ApplyEffect(const plot::Effect& effect) {
  // The scope makes effects of any other kind leave Statue unchanged.
  StatueEffect::Apply(Statue, effect, plot::VarType::Player);
}

void Player::ApplyEffect(const plot::Effect* effect) {
  if (effect != nullptr) {
    ApplyEffect(*effect);
  }
}

}  // namespace lv::data
