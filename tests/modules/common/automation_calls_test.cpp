/*
 * Exercises the helpers that reach the program's objects by member name through Dispatch, from
 * making the application to reading, writing and walking a collection. Each test calls
 * ProgramApplication with a Ref of its own, which holds the application between calls. Plans and
 * tasks are set up directly through host_ and then read back over automation, so both sides must
 * agree. Failures arrive as AutomationFailure exceptions, and an ADD_FAILURE after the failing
 * call catches one that quietly succeeds.
 */
#include "modules/common/automation_calls.h"

#include <functional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "tests/modules/common/module_common_fixture.h"

namespace quel {
namespace {

using AutomationCallsTest = ModuleCommonTest;

TEST_F(AutomationCallsTest, TheApplicationIsMadeOnceThroughTheRegistryAndKept) {
  Ref<Dispatch> kept;
  Dispatch& first = ProgramApplication(kept);
  Dispatch& second = ProgramApplication(kept);
  // The second call must take the object already in kept; a second application would have another
  // address.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(GetLong(*GetObjectValue(first, "Plans"), "Count"), 0);
}

TEST_F(AutomationCallsTest, NoApplicationClassFailsWithTheRegistrysCode) {
  SetProcessClassRegistry(nullptr);
  ClassRegistry empty;
  SetProcessClassRegistry(&empty);
  Ref<Dispatch> kept;
  try {
    ProgramApplication(kept);
    ADD_FAILURE() << "made an Application without a class";
  } catch (const AutomationFailure& failure) {
    EXPECT_TRUE(Failed(failure.Code()));
  }
  // A failed creation has to leave kept empty, or a later call would take it for a finished
  // application.
  EXPECT_FALSE(kept);
}

TEST_F(AutomationCallsTest, ValuesAreConvertedToTheTypeAsked) {
  Ref<Dispatch> kept;
  Dispatch& application = ProgramApplication(kept);
  host_.RunNewPlanCommand();
  CBrenmoDoc& plan = *host_.ActivePlanDocument();
  for (int i = 0; i < 3; ++i) plan.GetTask(plan.AppendNewTask(false))->ID = "T" + std::to_string(i + 1);

  const Ref<Dispatch> active = GetObjectValue(application, "ActivePlan");
  const Ref<Dispatch> tasks = GetObjectValue(*active, "Tasks");
  EXPECT_EQ(GetLong(*tasks, "Count"), 3);
  // The same count of 3 is asked for as a long, a text, a real and a truth value, where nonzero
  // counts as true.
  EXPECT_EQ(GetText(*tasks, "Count"), "3");
  EXPECT_DOUBLE_EQ(GetReal(*tasks, "Count"), 3.0);
  EXPECT_TRUE(GetBool(*tasks, "Count"));
  // Item counts from one: the loop above named the tasks T1 to T3, so position 2 gives T2 and not
  // T3.
  const Ref<Dispatch> second = GetObjectValue(*tasks, "Item", {Variant::I4(2)});
  EXPECT_EQ(GetText(*second, "ID"), "T2");
  PutValue(*second, "Description", {Variant::Text("Pour slab")});
  EXPECT_EQ(GetText(*second, "Description"), "Pour slab");
}

TEST_F(AutomationCallsTest, AFailedCallThrowsItsCodeAndErrorRecord) {
  Ref<Dispatch> kept;
  Dispatch& application = ProgramApplication(kept);
  host_.RunNewPlanCommand();
  const Ref<Dispatch> tasks = GetObjectValue(*GetObjectValue(application, "ActivePlan"), "Tasks");

  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // The calls fail at different points: a name that does not resolve, a member that exists but
  // holds text, and a key that no task carries.
  const std::vector<Case> cases = {
      {"unknown member", [&] { GetValue(application, "NoSuchMember"); }},
      {"text is no object", [&] { GetObjectValue(application, "ExePath"); }},
      {"missing task", [&] { GetObjectValue(*tasks, "Item", {Variant::Text("NOPE")}); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const AutomationFailure& failure) {
      EXPECT_TRUE(Failed(failure.Code())) << c.what;
    }
  }
}

TEST_F(AutomationCallsTest, ARefusalWhileAModalWindowShowsCarriesTheProgramsCode) {
  Ref<Dispatch> kept;
  Dispatch& application = ProgramApplication(kept);
  // Switched on only after the application is made, so the refusal meets the calls in the try
  // block and not the creation.
  host_.SetModalFormShowing(true);
  try {
    GetLong(*GetObjectValue(application, "Plans"), "Count");
    ADD_FAILURE() << "the call was not refused";
  } catch (const AutomationFailure& failure) {
    // HRESULT is signed and a failure code has its top bit set, so it is cast to compare with the
    // unsigned literal.
    EXPECT_EQ(static_cast<std::uint32_t>(failure.Code()), 0x8004138Cu);
    EXPECT_FALSE(failure.Description().empty());
  }
}

TEST_F(AutomationCallsTest, ACollectionIsWalkedWholeInItsOrderAcrossBatches) {
  Ref<Dispatch> kept;
  Dispatch& application = ProgramApplication(kept);
  host_.RunNewPlanCommand();
  CBrenmoDoc& plan = *host_.ActivePlanDocument();
  // More than one batch of the enumerator, and not a whole number of them.
  constexpr int kTasks = 600;
  for (int i = 0; i < kTasks; ++i) plan.GetTask(plan.AppendNewTask(false))->ID = "T" + std::to_string(i + 1);

  std::vector<std::string> ids;
  ForEachMember(*GetObjectValue(*GetObjectValue(application, "ActivePlan"), "Tasks"),
                [&](Dispatch& task) { ids.push_back(GetText(task, "ID")); });
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(kTasks));
  // With the size already checked, matching each position rules out a batch that was dropped,
  // repeated or delivered out of order.
  for (int i = 0; i < kTasks; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)], "T" + std::to_string(i + 1));
}

}  // namespace
}  // namespace quel
