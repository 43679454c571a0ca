/*
 * Checks how a document spreads a change to its views, its frame title and its plan event sink.
 * The fakes write to one shared journal, so a single vector comparison proves which calls were
 * made, in what order, and that no others happened. A table covers the combinations of modified
 * flag, risk run and arguments of SetModifiedAndUpdate, and separate tests cover view order,
 * removal during an update, nested edits and a document with nothing attached. The last tests read
 * the flags of a new document and the risk run message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_hooks.h"
#include "document/view_notification.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Everything the document reaches, in the order it happened.
struct Journal {
  std::vector<std::string> entries;
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

// Copies what it needs out of the hint during the call, so tests can compare the renumbered ids
// and the collapsed task after the update has returned.
class JournalView final : public IDocumentView {
 public:
  JournalView(Journal& journal, std::string name, bool planView = true)
      : journal_(journal), name_(std::move(name)), planView_(planView) {}
  bool IsPlanView() const override { return planView_; }
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override {
    lastSender = sender;
    lastHint = hint;
    lastHintObject = hintObject;
    // A dynamic_cast of a null hint gives null, so plain updates pass both checks and leave the
    // earlier values in place.
    if (const auto* renumber = dynamic_cast<const CPlanChangeMsgTaskRenumber*>(hintObject)) {
      renumbered = renumber->m_strOldId + ">" + renumber->m_strNewId;
    }
    if (const auto* collapse = dynamic_cast<const CPlanCollapseOrExpandTask*>(hintObject)) {
      collapsedTask = collapse->m_nTask;
    }
    // The entry is the view's name and the hint number, such as "first:5". It is written before
    // the callback runs, so whatever the callback causes appears after it.
    journal_.Add(name_ + ":" + std::to_string(hint));
    if (onUpdate) onUpdate();
  }

  IDocumentView* lastSender = nullptr;
  int lastHint = -1;
  // Kept for a comparison with null. The object may be gone once the update returns, so it should
  // not be dereferenced later.
  const CUpdateHintObject* lastHintObject = nullptr;
  std::string renumbered;
  int collapsedTask = -1;
  std::function<void()> onUpdate;

 private:
  Journal& journal_;
  std::string name_;
  bool planView_;
};

// One object plays both the frame host and the event sink, which puts title updates and plan
// events into the same sequence as the view entries.
class RecordingHooks final : public IDocumentFrameHost, public IPlanEventSink {
 public:
  explicit RecordingHooks(Journal& journal) : journal_(journal) {}
  void UpdateFrameTitle(CBrenmoDoc&) override { journal_.Add("title"); }
  void AfterPlanModify(CBrenmoDoc& plan) override {
    journal_.Add("AfterPlanModify");
    // Runs after the entry is written, so journal entries from a nested edit follow
    // "AfterPlanModify".
    if (onAfterPlanModify) onAfterPlanModify(plan);
  }
  void PlanAfterPlanModify(CBrenmoDoc&) override { journal_.Add("PlanAfterPlanModify"); }
  std::function<void(CBrenmoDoc&)> onAfterPlanModify;

 private:
  Journal& journal_;
};

// The first two flags set the document's state, the next four values are arguments of the call,
// and the list is the exact journal expected.
struct ModifyCase {
  const char* name;
  bool modifiedBefore;
  bool riskRunning;
  bool onlyWhenChanged;
  bool modified;
  bool raiseEvents;
  int hint;
  std::vector<std::string> expected;
};

// Two independent rules explain the rows. Title and views are updated when no risk run is active
// and either onlyWhenChanged is false or the flag really changes. The events depend on raiseEvents
// alone, even during a risk run, and come after the updates. For example, a modified plan set to
// modified again with onlyWhenChanged gets no update but still raises both events.
std::vector<ModifyCase> ModifyCases() {
  const std::vector<std::string> updates = {"title", "view:0"};
  const std::vector<std::string> events = {"AfterPlanModify", "PlanAfterPlanModify"};
  return {
      {"EditOnCleanPlanUpdatesAndRaises", false, false, true, true, true, 0,
       {"title", "view:0", "AfterPlanModify", "PlanAfterPlanModify"}},
      {"EditOnModifiedPlanOnlyRaises", true, false, true, true, true, 0, events},
      {"QuietClearOnModifiedPlanUpdates", true, false, true, false, false, 0, updates},
      {"QuietClearOnCleanPlanDoesNothing", false, false, true, false, false, 0, {}},
      {"CommandRefreshOnModifiedPlan", true, false, false, true, true, 3,
       {"title", "view:3", "AfterPlanModify", "PlanAfterPlanModify"}},
      {"RefreshWithoutEvents", false, false, false, false, false, 5, {"title", "view:5"}},
      {"RiskRunEditOnlyRaises", false, true, true, true, true, 0, events},
      {"RiskRunRefreshLeavesTitleAndViews", true, true, false, true, false, 3, {}},
      {"RiskRunQuietClear", true, true, true, false, false, 0, {}},
  };
}

class SetModifiedAndUpdateTable : public ::testing::TestWithParam<ModifyCase> {};

TEST_P(SetModifiedAndUpdateTable, FollowsTheTruthTable) {
  const ModifyCase& c = GetParam();
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  Journal journal;
  RecordingHooks hooks(journal);
  JournalView view(journal, "view");
  document->SetFrameHost(&hooks);
  document->SetPlanEventSink(&hooks);
  document->AddView(&view);
  // The state is set with the hooks already attached and the journal is not cleared, so an entry
  // written by either setter would fail the comparison below.
  document->SetModifiedFlag(c.modifiedBefore);
  document->SetRiskRunning(c.riskRunning);

  document->SetModifiedAndUpdate(c.onlyWhenChanged, c.modified, c.raiseEvents, nullptr, c.hint);

  EXPECT_EQ(journal.entries, c.expected);
  // The flag takes the requested value in every row, including those where a risk run holds back
  // the updates.
  EXPECT_EQ(document->IsModified(), c.modified);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, SetModifiedAndUpdateTable, ::testing::ValuesIn(ModifyCases()),
                         [](const ::testing::TestParamInfo<ModifyCase>& param) { return param.param.name; });

TEST(ChangeNotification, SetModifiedFlagHasNoSideEffect) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  Journal journal;
  RecordingHooks hooks(journal);
  JournalView view(journal, "view");
  document->SetFrameHost(&hooks);
  document->SetPlanEventSink(&hooks);
  document->AddView(&view);
  EXPECT_FALSE(document->IsModified());
  document->SetModifiedFlag(true);
  EXPECT_TRUE(document->IsModified());
  document->SetModifiedFlag(false);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(journal.entries.empty());
}

TEST(ChangeNotification, ViewsInOrderWithoutTheSenderAndHostedWindows) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  Journal journal;
  JournalView first(journal, "first");
  JournalView hosted(journal, "hosted", false);
  JournalView sender(journal, "sender");
  JournalView last(journal, "last");
  for (IDocumentView* view : {static_cast<IDocumentView*>(&first), static_cast<IDocumentView*>(&hosted),
                              static_cast<IDocumentView*>(&sender), static_cast<IDocumentView*>(&last)}) {
    document->AddView(view);
  }
  document->AddView(&first);  // a second registration keeps one entry
  EXPECT_EQ(document->GetViews().size(), 4u);

  // Of the four views, the sender is skipped because it made the change and the hosted one because
  // IsPlanView() is false. That leaves first and last, in the order they were added.
  document->SetModifiedAndUpdate(false, true, false, &sender, kHintResources);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"first:5", "last:5"}));
  EXPECT_EQ(first.lastSender, &sender);
  EXPECT_EQ(last.lastSender, &sender);
  EXPECT_EQ(last.lastHintObject, nullptr);

  journal.entries.clear();
  // With a null sender nobody is left out as the originator, so the sender view is now called too,
  // while the hosted one stays out.
  document->UpdateViewBases(nullptr, kHintCalendars);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"first:2", "sender:2", "last:2"}));
}

TEST(ChangeNotification, ViewClosingDuringAnUpdateIsNotCalledAfterwards) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  Journal journal;
  JournalView first(journal, "first");
  JournalView second(journal, "second");
  JournalView third(journal, "third");
  document->AddView(&first);
  document->AddView(&second);
  document->AddView(&third);
  // Removes the second view while the document is still going through its views. The loop must
  // neither call the removed view nor skip the third one that moves up behind it.
  first.onUpdate = [&] { document->RemoveView(&second); };

  document->UpdateViewBases(nullptr, kHintGeneral);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"first:0", "third:0"}));
  EXPECT_FALSE(document->HasView(&second));
}

TEST(ChangeNotification, RenumberAndCollapseCarryTheirMessages) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  Journal journal;
  JournalView view(journal, "view");
  document->AddView(&view);

  document->NotifyTaskRenumbered("A100", "A110");
  EXPECT_EQ(view.lastHint, kHintTaskRenumbered);
  EXPECT_EQ(view.lastSender, nullptr);
  EXPECT_EQ(view.renumbered, "A100>A110");

  document->NotifyTaskCollapsed(42);
  EXPECT_EQ(view.lastHint, kHintCollapseTask);
  EXPECT_EQ(view.collapsedTask, 42);
  // Both notifications only inform the views. Neither counts as an edit of the plan.
  EXPECT_FALSE(document->IsModified());
}

TEST(ChangeNotification, EditsInsideAModifyHandlerDoNotRaiseTheEventsAgain) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  Journal journal;
  RecordingHooks hooks(journal);
  // The nested call asks for events again. Without a guard in the document it would re-enter this
  // handler endlessly.
  hooks.onAfterPlanModify = [](CBrenmoDoc& plan) { plan.SetModifiedAndUpdate(false, true, true, nullptr, 0); };
  JournalView view(journal, "view");
  document->SetFrameHost(&hooks);
  document->SetPlanEventSink(&hooks);
  document->AddView(&view);

  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  // The second "title" and "view:0" come from the nested call, which passes onlyWhenChanged as
  // false and so updates even though the flag is already set. Only its events are held back, and
  // the outer call then finishes with "PlanAfterPlanModify".
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"title", "view:0", "AfterPlanModify", "title", "view:0",
                                                       "PlanAfterPlanModify"}));

  // The guard is released afterwards.
  journal.entries.clear();
  hooks.onAfterPlanModify = nullptr;
  // The plan is still modified from before, so with onlyWhenChanged the title and view stay quiet
  // and the journal shows the events alone.
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"AfterPlanModify", "PlanAfterPlanModify"}));
}

TEST(ChangeNotification, HeadlessDocumentNeedsNoHooks) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  // No host, sink or view is attached, yet updates and events are both requested, so each missing
  // hook must be tolerated while the flag is still set.
  document->SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled);
  EXPECT_TRUE(document->IsModified());
}

TEST(DocumentState, FlagsOfANewDocument) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(document->IsRiskRunning());
  EXPECT_FALSE(document->IsLoadFailed());
  EXPECT_TRUE(document->IsSavePermitted());
  EXPECT_FALSE(document->IsOpenedAsCopy());
  EXPECT_FALSE(document->IsNoRelockOnce());
  EXPECT_EQ(document->GetDemergeTarget(), -1);
  EXPECT_EQ(document->GetProjectServerId(), -1);
  EXPECT_EQ(document->GetStandardCalendar(), -1);
  EXPECT_EQ(document->GetSevenDayCalendar(), -1);
  EXPECT_EQ(document->GetSixDayCalendar(), -1);
}

// The argument only decides whether a message is shown. The answer is the same with or without it,
// and an idle document stays silent even when asked with true.
TEST(DocumentState, RiskRunningMessageOnlyWhenAskedAndRunning) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  EXPECT_FALSE(document->IsRiskRunning(true));
  EXPECT_TRUE(test.Prompt().Shown().empty());
  document->SetRiskRunning(true);
  EXPECT_TRUE(document->IsRiskRunning(false));
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_TRUE(document->IsRiskRunning(true));
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, "Sorry, this function is not available during a risk analysis");
}

}  // namespace

}  // namespace quel
