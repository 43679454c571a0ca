/*
 * Tests a list of dispatch objects searched by position or key, the enumerator it hands out, and
 * the connection point that fires events to sinks. One helper class serves both as list element
 * and as sink: its public fields switch on behaviour such as cancelling, removing another sink or
 * firing a further event, and they record what was heard. The connection point tests advise the
 * sinks, set those fields, fire, and then compare the records.
 */
#include "platform/automation/variant_list.h"

#include <cstdint>
#include <set>

#include <gtest/gtest.h>

#include "platform/automation/connection_point.h"
#include "platform/automation/enum_variant.h"

namespace quel {
namespace {

const InterfaceInfo& KeyedElementInfo() {
  // Static storage keeps the returned reference valid for every element and connection point that
  // uses it.
  static const InterfaceInfo info{"_Element", "{0E0E0E0E-0000-0000-0000-000000000001}", false, {}, "", 0, 0, nullptr};
  return info;
}

// An element with a key; as a sink it records the events it hears and may
// set a by-reference Cancel.
class KeyedElement : public Dispatch {
 public:
  explicit KeyedElement(std::string elementKey) : key(std::move(elementKey)) {}
  const InterfaceInfo& Interface() const override { return KeyedElementInfo(); }
  // The order of the steps shows in the records: the id is noted on entry, but a plain argument
  // only at the end, after any inner event has run.
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments& args) override {
    heard.push_back(id);
    if (!args.positional.empty() && args.positional[0].IsByRef()) {
      // The flag is read before it is overwritten, so seenCancel holds what earlier sinks left and
      // not this sink's own answer.
      seenCancel.push_back(args.positional[0].BoolValue());
      if (cancels) args.positional[0].Deref() = Variant::Bool(true);
    }
    if (unadviseOther) points->Unadvise(otherCookie);
    // The inner event has the next id, which no longer equals firesWhenHearing, so the nesting
    // ends after one level: hearing 5 fires 6, and hearing 6 fires nothing.
    if (firesWhenHearing != 0 && id == firesWhenHearing) {
      // Another event of the same point, with its own argument.
      std::vector<Variant> inner = {Variant::I4(id + 1)};
      points->Fire(id + 1, inner);
    }
    if (!args.positional.empty() && !args.positional[0].IsByRef()) values.push_back(args.positional[0].IntValue());
    return {};
  }
  bool HearsEvent(DispId event) const override { return hears.empty() || hears.count(event) != 0; }
  std::string key;
  std::set<DispId> hears;  // empty: every event
  std::vector<DispId> heard;
  std::vector<bool> seenCancel;
  bool cancels = false;
  bool unadviseOther = false;
  // Not owned, and dereferenced without a check, so it must be set before unadviseOther or
  // firesWhenHearing takes effect.
  ConnectionPoint* points = nullptr;
  std::uint32_t otherCookie = 0;
  DispId firesWhenHearing = 0;
  std::vector<std::int64_t> values;
};

class KeyedTestList : public CVariantList {
 public:
  // The cast is unchecked, so only KeyedElement objects may be added to this list.
  std::string GetKey(Dispatch& element) const override { return static_cast<KeyedElement&>(element).key; }
};

struct ItemIndexCase {
  const char* name;
  Variant index;
  int expected;  // 1-based element, 0 for none
};

Variant ByRefTwoForItemIndex() {
  // Static because the by-reference variant is stored in the test parameters and read later, long
  // after this function has returned.
  static Variant two = Variant::I4(2);
  return Variant::ByRef(two);
}

class ItemIndexTable : public ::testing::TestWithParam<ItemIndexCase> {};

TEST_P(ItemIndexTable, FindsByPositionOrKey) {
  KeyedTestList list;
  list.SetKeyed(true);
  // The first and third elements share a key on purpose, so that looking up "A1" shows which of
  // the two is found.
  std::vector<Ref<KeyedElement>> elements = {MakeRef<KeyedElement>("A1"), MakeRef<KeyedElement>("B2"),
                                             MakeRef<KeyedElement>("A1")};
  for (auto& element : elements) list.Add(element);
  Dispatch* found = list.Find(GetParam().index);
  if (GetParam().expected == 0)
    EXPECT_EQ(found, nullptr);
  else
    EXPECT_EQ(found, elements[static_cast<std::size_t>(GetParam().expected - 1)].Get());
}

// Reals round to the nearest whole number with halves going to the even one, so 1.5 and 2.5 both
// give 2. Currency counts ten-thousandths, so 10000 is position 1. Dates, booleans and
// by-reference numbers find nothing, even where their value would be a valid position. Keys are
// matched with letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemIndexTable,
    ::testing::Values(ItemIndexCase{"I2_2", Variant::I2(2), 2}, ItemIndexCase{"I4_2", Variant::I4(2), 2},
                      ItemIndexCase{"R8_2_4", Variant::R8(2.4), 2}, ItemIndexCase{"R8_1_5", Variant::R8(1.5), 2},
                      ItemIndexCase{"R8_2_5", Variant::R8(2.5), 2}, ItemIndexCase{"R4_3", Variant::R4(3.0f), 3},
                      ItemIndexCase{"CY_1", Variant::Currency(10000), 1}, ItemIndexCase{"zero", Variant::I4(0), 0},
                      ItemIndexCase{"past_end", Variant::I4(4), 0}, ItemIndexCase{"empty", Variant(), 0},
                      ItemIndexCase{"null", Variant::Null(), 0}, ItemIndexCase{"date", Variant::Date(2.0), 0},
                      ItemIndexCase{"bool", Variant::Bool(true), 0},
                      ItemIndexCase{"by_ref_I4_2", ByRefTwoForItemIndex(), 0},
                      ItemIndexCase{"huge_real", Variant::R8(1e12), 0},
                      ItemIndexCase{"key_exact_nearest_head", Variant::Text("A1"), 1},
                      ItemIndexCase{"key_other_case", Variant::Text("a1"), 0},
                      ItemIndexCase{"key_B2", Variant::Text("B2"), 2}),
    [](const ::testing::TestParamInfo<ItemIndexCase>& param) { return std::string(param.param.name); });

TEST(CVariantList, AnUnkeyedListNeverFindsAText) {
  // SetKeyed is not called here, so the text finds nothing although GetKey would return the same
  // string.
  KeyedTestList list;
  list.Add(MakeRef<KeyedElement>("A1"));
  EXPECT_EQ(list.Find(Variant::Text("A1")), nullptr);
  EXPECT_NE(list.Find(Variant::I4(1)), nullptr);
}

TEST(CVariantList, KeysMatchAfterTheCodePageRoundTrip) {
  KeyedTestList list;
  list.SetKeyed(true);
  Ref<KeyedElement> replaced = MakeRef<KeyedElement>("?");
  list.Add(replaced);
  // The two bytes are one Greek letter in UTF-8, which turns into a single '?' and so equals the
  // stored key.
  EXPECT_EQ(list.Find(Variant::Text("\xCE\xB1")), replaced.Get()) << "a character the code page lacks became '?'";
}

TEST(EnumVariant, IsASnapshotWalkedInBatches) {
  KeyedTestList list;
  for (const char* key : {"1", "2", "3"}) list.Add(MakeRef<KeyedElement>(key));
  // The enumerator must be taken before the removal, since the test is about it keeping all three
  // elements.
  Ref<Dispatch> walker = list.NewEnum();
  list.RemoveAt(1);
  auto& enumerator = static_cast<EnumVariant&>(*walker);
  std::vector<Variant> batch;
  EXPECT_EQ(enumerator.Next(2, batch), S_OK);
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_EQ(static_cast<KeyedElement*>(batch[1].ObjectValue())->key, "2") << "the removed element is still yielded";
  // The clone is taken after two elements. The original then has one left, so asking for five
  // gives one and S_FALSE, and the batch is replaced, not extended. Reset takes the clone back to
  // all three.
  Ref<EnumVariant> clone = enumerator.Clone();
  EXPECT_EQ(enumerator.Next(5, batch), S_FALSE);
  EXPECT_EQ(batch.size(), 1u);
  EXPECT_EQ(clone->Skip(5), S_FALSE);
  clone->Reset();
  // Through dispatch, as a remote client walks it.
  const InvokeResult next = CallMember(*clone, "next", InvokeKind::Method, {Variant::I4(10)});
  EXPECT_EQ(next.hr, S_FALSE);
  ASSERT_NE(next.value.ArrayValue(), nullptr);
  EXPECT_EQ(next.value.ArrayValue()->elements.size(), 3u);
}

TEST(ConnectionPoint, FiresInOrderPassingCancelAlong) {
  ConnectionPoint point(KeyedElementInfo());
  Ref<KeyedElement> first = MakeRef<KeyedElement>("first");
  Ref<KeyedElement> second = MakeRef<KeyedElement>("second");
  first->cancels = true;
  std::uint32_t cookieFirst = 0, cookieSecond = 0;
  ASSERT_EQ(point.Advise(first, cookieFirst), S_OK);
  ASSERT_EQ(point.Advise(second, cookieSecond), S_OK);
  EXPECT_NE(cookieFirst, cookieSecond);
  Variant cancel = Variant::Bool(false);
  // The argument refers to the local variable, so what a sink writes through it can be read from
  // cancel after Fire.
  std::vector<Variant> args = {Variant::ByRef(cancel)};
  point.Fire(7, args);
  EXPECT_EQ(second->seenCancel, std::vector<bool>{true}) << "the second sink sees what the first left";
  EXPECT_TRUE(cancel.BoolValue());
  EXPECT_EQ(point.Unadvise(cookieFirst), S_OK);
  // A cookie is good for one removal; the second attempt reports that there is no such connection.
  EXPECT_EQ(point.Unadvise(cookieFirst), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point.Advise(nullptr, cookieFirst), E_POINTER);
}

TEST(ConnectionPoint, ASinkThatLeftDuringTheEventIsNotCalled) {
  ConnectionPoint point(KeyedElementInfo());
  Ref<KeyedElement> first = MakeRef<KeyedElement>("first");
  Ref<KeyedElement> second = MakeRef<KeyedElement>("second");
  std::uint32_t cookieFirst = 0, cookieSecond = 0;
  point.Advise(first, cookieFirst);
  point.Advise(second, cookieSecond);
  // These fields are set after both Advise calls because the second cookie is not known earlier.
  first->unadviseOther = true;
  first->points = &point;
  first->otherCookie = cookieSecond;
  std::vector<Variant> none;
  point.Fire(5, none);
  EXPECT_EQ(first->heard.size(), 1u);
  EXPECT_TRUE(second->heard.empty());
}

TEST(ConnectionPoint, AnEventFiredFromASinkReachesEverySinkAndTheOuterOneGoesOn) {
  ConnectionPoint point(KeyedElementInfo());
  Ref<KeyedElement> first = MakeRef<KeyedElement>("first");
  Ref<KeyedElement> second = MakeRef<KeyedElement>("second");
  std::uint32_t cookie = 0;
  point.Advise(first, cookie);
  point.Advise(second, cookie);
  first->points = &point;
  first->firesWhenHearing = 5;
  // The second round shows that a nested event leaves the point able to fire and nest again.
  for (int round = 0; round < 2; ++round) {
    std::vector<Variant> outer = {Variant::I4(50)};
    point.Fire(5, outer);
  }
  // Each sink got each event's own argument, the inner event inside the
  // first sink's call, in both rounds.
  EXPECT_EQ(first->heard, (std::vector<DispId>{5, 6, 5, 6}));
  // The inner event goes to both sinks before the outer one moves on, so the second sink hears 6
  // ahead of 5.
  EXPECT_EQ(second->heard, (std::vector<DispId>{6, 5, 6, 5}));
  EXPECT_EQ(first->values, (std::vector<std::int64_t>{6, 50, 6, 50}));
  EXPECT_EQ(second->values, (std::vector<std::int64_t>{6, 50, 6, 50}));
}

TEST(ConnectionPoint, ASinkIsCalledOnlyWithTheEventsItHears) {
  ConnectionPoint point(KeyedElementInfo());
  Ref<KeyedElement> choosy = MakeRef<KeyedElement>("choosy");
  Ref<KeyedElement> all = MakeRef<KeyedElement>("all");
  choosy->hears = {9};
  std::uint32_t cookie = 0;
  point.Advise(choosy, cookie);
  point.Advise(all, cookie);
  std::vector<Variant> none;
  for (const DispId event : {5, 9, 14}) point.Fire(event, none);
  EXPECT_EQ(choosy->heard, std::vector<DispId>{9});
  EXPECT_EQ(all->heard, (std::vector<DispId>{5, 9, 14}));
  EXPECT_TRUE(point.AnySinkHears(14));
  // The second Advise overwrote the cookie, so this removes the sink that hears everything. The
  // one left accepts only 9, hence nobody hears 14.
  point.Unadvise(cookie);
  EXPECT_FALSE(point.AnySinkHears(14));
}

}  // namespace
}  // namespace quel
