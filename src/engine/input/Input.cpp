/*
 * Turns device events into one steady input state per frame. The Feed methods only append to
 * queue_; BeginFrame clears the one-frame state, ages the touches and applies the queue in order
 * through the kEventRules table. An Apply method returns false when its event has to wait for the
 * next frame, and later events of the same source then wait behind it. A quick tap whose down and
 * up arrive together is therefore seen as a press in one frame and a release in the next.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace lv::engine {

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast is needed because std::tolower is undefined for negative char values, which bytes
    // outside ASCII can be.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool HasKey(const std::vector<std::string>& keys, std::string_view name) {
  return std::any_of(keys.begin(), keys.end(),
                     [name](const std::string& key) { return SameKey(key, name); });
}

}  // namespace

bool Input::KeyPressed(std::string_view name) const {
  return std::find(keysPressed_.begin(), keysPressed_.end(), name) != keysPressed_.end();
}

bool Input::KeyHeld(std::string_view name) const {
  return HasKey(keysHeld_, name);
}

void Input::FeedTouchDown(std::int32_t fingerId, Vector2 position) {
  queue_.push_back({EventKind::TouchDown, fingerId, position, {}});
}
void Input::FeedTouchMove(std::int32_t fingerId, Vector2 position) {
  queue_.push_back({EventKind::TouchMove, fingerId, position, {}});
}
void Input::FeedTouchUp(std::int32_t fingerId, Vector2 position) {
  queue_.push_back({EventKind::TouchUp, fingerId, position, {}});
}
void Input::FeedTouchCancel(std::int32_t fingerId) {
  queue_.push_back({EventKind::TouchCancel, fingerId, {}, {}});
}
void Input::FeedMouseMove(Vector2 position) {
  queue_.push_back({EventKind::MouseMove, 0, position, {}});
}
void Input::FeedMouseDown(Vector2 position) {
  queue_.push_back({EventKind::MouseDown, 0, position, {}});
}
void Input::FeedMouseUp(Vector2 position) {
  queue_.push_back({EventKind::MouseUp, 0, position, {}});
}
void Input::FeedKey(std::string name) {
  queue_.push_back({EventKind::Key, 0, {}, std::move(name)});
}
void Input::FeedKeyDown(std::string name) {
  queue_.push_back({EventKind::KeyDown, 0, {}, std::move(name)});
}
void Input::FeedKeyUp(std::string name) {
  queue_.push_back({EventKind::KeyUp, 0, {}, std::move(name)});
}
void Input::FeedWheel(float notches) {
  queue_.push_back({EventKind::Wheel, 0, {}, {}, notches});
}

Touch* Input::FindTouch(std::int32_t fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [fingerId](const Touch& t) { return t.FingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool Input::ChangedThisFrame(std::int32_t fingerId) const {
  return std::find(changedFingers_.begin(), changedFingers_.end(), fingerId) !=
         changedFingers_.end();
}

void Input::AgeTouches() {
  // An ended or cancelled touch stays visible for the one frame in which it ended and goes here at
  // the start of the next. The others count as stationary until a move arrives.
  std::erase_if(touches_, [](const Touch& t) {
    return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Cancelled;
  });
  for (Touch& t : touches_) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {};
  }
}

// RuleOf uses its search result without an end check, so each EventKind needs a row here. The
// source decides which later events wait when one is held back.
const Input::EventRule Input::kEventRules[] = {
    {EventKind::TouchDown, Source::Touch, &Input::ApplyTouchDown},
    {EventKind::TouchMove, Source::Touch, &Input::ApplyTouchMove},
    {EventKind::TouchUp, Source::Touch, &Input::ApplyTouchEnd},
    {EventKind::TouchCancel, Source::Touch, &Input::ApplyTouchEnd},
    {EventKind::MouseMove, Source::Mouse, &Input::ApplyMouseMove},
    {EventKind::MouseDown, Source::Mouse, &Input::ApplyMouseDown},
    {EventKind::MouseUp, Source::Mouse, &Input::ApplyMouseUp},
    {EventKind::Key, Source::Keyboard, &Input::ApplyKey},
    {EventKind::KeyDown, Source::Keyboard, &Input::ApplyKeyDown},
    {EventKind::KeyUp, Source::Keyboard, &Input::ApplyKeyUp},
    {EventKind::Wheel, Source::Mouse, &Input::ApplyWheel},
};

const Input::EventRule& Input::RuleOf(EventKind kind) {
  return *std::find_if(std::begin(kEventRules), std::end(kEventRules),
                       [kind](const EventRule& rule) { return rule.Kind == kind; });
}

bool Input::ApplyTouchDown(const Event& e) {
  // The finger already began or ended in this frame. An up followed by a new down is thus spread
  // over two frames, and the end of the first touch is not overwritten.
  if (ChangedThisFrame(e.FingerId)) {
    return false;
  }
  if (Touch* t = FindTouch(e.FingerId)) {  // a down for a finger already down: a move
    t->DeltaPosition += e.Position - t->Position;
    t->Position = e.Position;
    t->Phase = TouchPhase::Moved;
    return true;
  }
  touches_.push_back(Touch{e.FingerId, e.Position, {}, TouchPhase::Began});
  changedFingers_.push_back(e.FingerId);
  return true;
}

bool Input::ApplyTouchMove(const Event& e) {
  Touch* t = FindTouch(e.FingerId);
  if (t == nullptr) {
    return true;  // a move of no finger: nothing to show
  }
  // The touch ended earlier in this frame, so its final state is kept. The move waits, then finds
  // no finger in the next frame and is dropped.
  if (t->Phase == TouchPhase::Ended || t->Phase == TouchPhase::Cancelled) {
    return false;
  }
  t->DeltaPosition += e.Position - t->Position;
  t->Position = e.Position;
  // A new touch keeps Began for its whole first frame, even when it moves: down at x 10 and a move
  // to 14 show as Began at 14 with a delta of 4.
  if (t->Phase != TouchPhase::Began) {
    t->Phase = TouchPhase::Moved;
  }
  return true;
}

bool Input::ApplyTouchEnd(const Event& e) {
  Touch* t = FindTouch(e.FingerId);
  if (t == nullptr) {
    return true;
  }
  if (ChangedThisFrame(e.FingerId)) {
    return false;  // began in this frame: it ends in the next one
  }
  if (e.Kind == EventKind::TouchUp) {
    t->DeltaPosition += e.Position - t->Position;
    t->Position = e.Position;
    t->Phase = TouchPhase::Ended;
  } else {
    // A cancel event carries no position, so the last known one stays.
    t->Phase = TouchPhase::Cancelled;
  }
  changedFingers_.push_back(e.FingerId);
  return true;
}

bool Input::ApplyMouseMove(const Event& e) {
  mousePosition_ = e.Position;
  return true;
}

bool Input::ApplyMouseDown(const Event& e) {
  // One button change per frame: down, up, down arriving together take three frames, so neither
  // the press nor the release is lost.
  if (mouseChanged_) {
    return false;
  }
  // A down while the button is already held is used up without a second press.
  if (!mouseHeld_) {
    mousePosition_ = e.Position;
    mousePressed_ = true;
    mouseHeld_ = true;
    mouseChanged_ = true;
  }
  return true;
}

bool Input::ApplyMouseUp(const Event& e) {
  if (mouseChanged_) {
    return false;
  }
  if (mouseHeld_) {
    mousePosition_ = e.Position;
    mouseReleased_ = true;
    mouseHeld_ = false;
    mouseChanged_ = true;
  }
  return true;
}

bool Input::ApplyKey(const Event& e) {
  // Reports a press without marking the key as held, so no key-up has to follow.
  keysPressed_.push_back(e.Key);
  return true;
}

bool Input::ApplyKeyDown(const Event& e) {
  if (HasKey(keysHeld_, e.Key)) {
    return true;  // the key is already down: a repeat, nothing new
  }
  keysPressed_.push_back(e.Key);
  keysHeld_.push_back(e.Key);
  // Kept apart from keysPressed_, which ApplyKey fills as well; only a real key-down may delay the
  // matching key-up.
  keysDownThisFrame_.push_back(e.Key);
  return true;
}

bool Input::ApplyKeyUp(const Event& e) {
  // The key went down in this frame, so its release waits and KeyHeld is true for at least one
  // frame.
  if (HasKey(keysDownThisFrame_, e.Key)) {
    return false;
  }
  std::erase_if(keysHeld_, [&e](const std::string& key) { return SameKey(key, e.Key); });
  return true;
}

bool Input::ApplyWheel(const Event& e) {
  // Several wheel events in one frame add up: 1 and -0.5 give 0.5.
  wheel_ += e.Amount;
  return true;
}

void Input::BeginFrame() {
  // Only one-frame state is reset here; the held button, the held keys and the mouse position
  // carry over.
  mousePressed_ = false;
  mouseReleased_ = false;
  mouseChanged_ = false;
  keysPressed_.clear();
  keysDownThisFrame_.clear();
  wheel_ = 0.0f;
  changedFingers_.clear();
  AgeTouches();

  // Apply the queue in order; an event that must wait also holds back the later events of the
  // same finger (or of the mouse, or of the keyboard), so each source keeps its order.
  std::deque<Event> waiting;
  std::vector<std::int32_t> heldFingers;
  bool mouseHeldBack = false;
  bool keyboardHeldBack = false;
  while (!queue_.empty()) {
    Event e = std::move(queue_.front());
    queue_.pop_front();
    const EventRule& rule = RuleOf(e.Kind);
    const bool isMouse = rule.From == Source::Mouse;
    const bool isTouch = rule.From == Source::Touch;
    const bool isKeyboard = rule.From == Source::Keyboard;
    const bool heldBack = (isMouse && mouseHeldBack) || (isKeyboard && keyboardHeldBack) ||
                          (isTouch && std::find(heldFingers.begin(), heldFingers.end(),
                                                e.FingerId) != heldFingers.end());
    // heldBack is tested first, so an event behind a waiting one is not applied out of turn. With
    // finger 1 down, finger 1 up and finger 2 down queued, only the up waits.
    if (heldBack || !(this->*rule.Apply)(e)) {
      if (isMouse) {
        mouseHeldBack = true;
      } else if (isKeyboard) {
        // One flag serves the whole keyboard: for A down, A up, B down in one frame, B also waits
        // for the next.
        keyboardHeldBack = true;
      } else {
        heldFingers.push_back(e.FingerId);
      }
      waiting.push_back(std::move(e));
    }
  }
  // The waiting events become the front of the next frame's queue, ahead of newly fed ones.
  queue_ = std::move(waiting);
}

}  // namespace lv::engine
