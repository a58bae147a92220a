/*
 * Pins down how Callback behaves when its list of subscribers changes, above all while Invoke is
 * running through it: removals take effect at once, additions wait for the next Invoke, and an
 * exception leaves the list usable. The last test follows SubscriptionCount, a process-wide total
 * that must stay right through copies, moves, clearing and destruction.
 */
#include "core/clock/Callback.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lv::core {
namespace {

TEST(Callback, InvokesSubscribersInOrderWithArguments) {
  Callback<int> callback;
  std::vector<std::string> calls;
  callback.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  callback.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  callback.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
  EXPECT_EQ(callback.SubscriberCount(), 2u);
}

TEST(Callback, UnsubscribeRemovesOnlyThatSubscriber) {
  Callback<> callback;
  int a = 0, b = 0;
  auto idA = callback.Subscribe([&] { ++a; });
  callback.Subscribe([&] { ++b; });
  callback.Unsubscribe(idA);
  callback.Unsubscribe(999);  // unknown ids are ignored
  callback.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// The first Invoke records 1, which removes the first and third subscribers, then 2; the third is
// skipped though its turn had not yet come. The second Invoke records only 2, giving {1, 2, 2}.
TEST(Callback, SubscriberCanUnsubscribeItselfAndOthersWhileInvoked) {
  Callback<> callback;
  std::vector<int> calls;
  // Declared ahead of the subscribers and captured by reference, because each id is known only
  // once Subscribe has returned.
  Callback<>::SubscriptionId first = 0, third = 0;
  first = callback.Subscribe([&] {
    calls.push_back(1);
    callback.Unsubscribe(first);
    callback.Unsubscribe(third);
  });
  callback.Subscribe([&] { calls.push_back(2); });
  third = callback.Subscribe([&] { calls.push_back(3); });
  callback.Invoke();
  callback.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(callback.SubscriberCount(), 1u);
}

TEST(Callback, SubscriberAddedDuringInvokeRunsFromTheNextInvoke) {
  Callback<> callback;
  int late = 0;
  bool added = false;
  callback.Subscribe([&] {
    // Without the flag the second Invoke would subscribe another counter.
    if (!added) {
      added = true;
      callback.Subscribe([&] { ++late; });
    }
  });
  callback.Invoke();
  EXPECT_EQ(late, 0);
  callback.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(Callback, InvokeWithoutSubscribersDoesNothing) {
  Callback<int> callback;
  EXPECT_FALSE(callback.HasSubscribers());
  callback.Invoke(1);
  callback.Subscribe([](int) {});
  callback.Clear();
  EXPECT_FALSE(callback.HasSubscribers());
}

TEST(Callback, ThrowingSubscriberLeavesTheListUsable) {
  Callback<> callback;
  int calls = 0;
  Callback<>::SubscriptionId thrower = 0;
  thrower = callback.Subscribe([&] {
    // Removing itself before throwing lets the second Invoke below run without an exception.
    callback.Unsubscribe(thrower);
    throw std::runtime_error("subscriber failed");
  });
  callback.Subscribe([&] { ++calls; });
  EXPECT_THROW(callback.Invoke(), std::runtime_error);
  EXPECT_EQ(callback.SubscriberCount(), 1u);
  callback.Invoke();
  // One call, not two: the exception ended the first Invoke before this subscriber's turn.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lv::core

namespace lv::core {
namespace {

TEST(Callback, TheProcessWideCountFollowsEverySubscriberHeld) {
  // Measured as a difference, since subscribers held elsewhere in the process would count as well.
  const std::size_t before = SubscriptionCount::Live();
  {
    Callback<int> callback;
    const auto a = callback.Subscribe([](int) {});
    callback.Subscribe([](int) {});
    EXPECT_EQ(SubscriptionCount::Live(), before + 2);
    callback.Unsubscribe(a);
    callback.Unsubscribe(a);  // twice: counted once
    EXPECT_EQ(SubscriptionCount::Live(), before + 1);
    {
      // One subscriber is left at this point, so the copy brings the total to two; the move then
      // hands that one over without adding a third.
      Callback<int> copy = callback;
      EXPECT_EQ(SubscriptionCount::Live(), before + 2) << "a copy holds its own subscriber";
      Callback<int> moved = std::move(copy);
      EXPECT_EQ(SubscriptionCount::Live(), before + 2);
      moved.Clear();
      EXPECT_EQ(SubscriptionCount::Live(), before + 1);
    }
    // A subscriber that unsubscribes itself while invoked stops counting at once.
    Callback<int>::SubscriptionId self = 0;
    self = callback.Subscribe([&](int) { callback.Unsubscribe(self); });
    callback.Invoke(1);
    EXPECT_EQ(SubscriptionCount::Live(), before + 1);
  }
  // One subscriber was still held when the scope closed, so the destructor has to give it back.
  EXPECT_EQ(SubscriptionCount::Live(), before) << "a destroyed callback counts nothing";
}

}  // namespace
}  // namespace lv::core
