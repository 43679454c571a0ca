// The plan's undo and redo commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Compared word for word with the prompt's text, so a change of wording in the program must be
// made here as well.
constexpr const char* kRiskRunning = "Sorry, this function is not available during a risk analysis";

// A record that counts its replays and reports a fixed size.
class CountingUndo final : public CUndo {
 public:
  // The log is kept by reference and must outlive the record's replays. Records built with the
  // default view 0 replay in these tests without an owning view being named.
  CountingUndo(std::string name, int size, std::vector<std::string>& log, int view = 0)
      : CUndo(std::move(name), view), size_(size), log_(log) {}
  int GetSize() const override { return size_; }
  bool Undo() override {
    log_.push_back("undo " + GetDescription());
    return replays_;
  }
  bool Redo() override {
    log_.push_back("redo " + GetDescription());
    return replays_;
  }
  // Returned by both Undo and Redo, after the log entry is written, so a refused replay still
  // shows in the log.
  bool replays_ = true;

 private:
  int size_;
  std::vector<std::string>& log_;
};

class QuietView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int hint, const CUpdateHintObject*) override { hints.push_back(hint); }
  std::vector<int> hints;
};

class DocumentUndo : public ::testing::Test {
 protected:
  DocumentUndo() : plan(context.MakeNewPlan()) {
    plan->SetDocumentShell(&shell);
    plan->AddView(&view);
  }

  std::unique_ptr<CountingUndo> Record(const std::string& name, int size = 100, int owner = 0) {
    return std::make_unique<CountingUndo>(name, size, log, owner);
  }

  // Members are destroyed in reverse order: the plan goes before the view, shell and context it
  // was given, but after the log. A record's destructor therefore must not write to the log.
  DocumentTestContext context;
  FakeDocumentShell shell;
  QuietView view;
  std::unique_ptr<CBrenmoDoc> plan;
  std::vector<std::string> log;
};

TEST_F(DocumentUndo, TheProfileLimitCapsTheHistoryButKeepsTheNewest) {
  context.GetProfile().WriteProfileInt("Undo", "Buffer Size", 1);
  // The limit is 1 KB, or 1024 bytes, and this record has 5120. It stays because it is the newest.
  // The next one brings the total to 5130, so the older is dropped and 10 remain.
  EXPECT_TRUE(plan->AddUndo(Record("big", 5 * 1024)));
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), 1);
  EXPECT_TRUE(plan->AddUndo(Record("next", 10)));
  EXPECT_EQ(plan->GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"next"}));
  EXPECT_EQ(plan->GetUndoHistory().GetTotalSize(), 10);
}

TEST_F(DocumentUndo, UndoAndRedoMoveTheRecordAndRefreshThePlan) {
  plan->AddUndo(Record("Edit Task", 300));
  // Cleared after the record is added, so that the IsModified check further down can be met only
  // by the replays.
  plan->SetModifiedFlag(false);
  for (int i = 0; i < 10; ++i) {
    plan->OnUndo();
    EXPECT_EQ(plan->GetUndoHistory().GetTotalSize(), 0);
    EXPECT_EQ(plan->GetUndoHistory().GetRedoCount(), 1);
    plan->OnRedo();
    EXPECT_EQ(plan->GetUndoHistory().GetTotalSize(), 300);
  }
  // Ten rounds of one undo and one redo give 20 log entries, and the task box is refreshed once
  // per replay.
  EXPECT_EQ(log.size(), 20u);
  EXPECT_EQ(log.front(), "undo Edit Task");
  EXPECT_EQ(log.back(), "redo Edit Task");
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(shell.taskBoxUpdates, 20);
  EXPECT_TRUE(shell.beeps.empty());

  // Adding after an undo discards what could have been redone.
  plan->OnUndo();
  plan->AddUndo(Record("Other"));
  EXPECT_FALSE(plan->GetUndoHistory().CanRedo());
}

TEST_F(DocumentUndo, MenuItemsFollowTheListsTheEditBarAndARiskRun) {
  UndoMenuItem undo = plan->OnUpdateUndo();
  EXPECT_TRUE(undo.setText);
  EXPECT_EQ(undo.text, "Can't Undo");
  EXPECT_FALSE(undo.enabled);
  EXPECT_EQ(plan->OnUpdateRedo().text, "Can't Redo");

  plan->AddUndo(Record("Delete Task"));
  undo = plan->OnUpdateUndo();
  EXPECT_EQ(undo.text, "Undo Delete Task\tCtrl+Z");
  EXPECT_TRUE(undo.enabled);
  shell.editing = true;
  EXPECT_FALSE(plan->OnUpdateUndo().enabled);
  shell.editing = false;
  plan->OnUndo();
  EXPECT_EQ(plan->OnUpdateRedo().text, "Redo Delete Task\tCtrl+Y");

  // An empty list still sets a "Can't" text, but a risk run leaves the item's text alone and just
  // disables it.
  plan->SetRiskRunning(true);
  EXPECT_FALSE(plan->OnUpdateRedo().enabled);
  EXPECT_FALSE(plan->OnUpdateRedo().setText);
}

TEST_F(DocumentUndo, KeysAndCommandsRefusedOrBeepingChangeNothing) {
  // Empty lists: the command beeps with the exclamation, the key by default.
  plan->OnUndo();
  plan->OnRedoKey();
  EXPECT_EQ(shell.beeps, (std::vector<bool>{true, false}));

  plan->AddUndo(Record("Edit"));
  // This refusal is silent: the prompt count of two below covers the risk run's refusals and
  // leaves no room for a message from here.
  shell.moduleCommandRunning = true;
  plan->OnUndoKey();
  EXPECT_TRUE(log.empty());
  shell.moduleCommandRunning = false;

  plan->SetRiskRunning(true);
  plan->OnUndoKey();
  plan->OnUndo();
  EXPECT_TRUE(log.empty());
  // One message for the key and one for the command. ASSERT stops the test before Shown()[0] could
  // read an empty list.
  ASSERT_EQ(context.Prompt().Shown().size(), 2u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, kRiskRunning);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), 1);
  plan->SetRiskRunning(false);

  // The same record replays once both states are lifted, which shows that the refusals left it in
  // place.
  plan->OnUndoKey();
  EXPECT_EQ(log, (std::vector<std::string>{"undo Edit"}));
}

TEST_F(DocumentUndo, ARecordOfAClosedViewClearsTheHistory) {
  QuietView closed;
  plan->AddUndo(Record("First"));
  plan->AddView(&closed);
  // Read while the view is open, because the number belongs to this opening. Adding the view again
  // gives it another one, so the record below names a view that is gone.
  const int closedNumber = plan->GetViewNumber(&closed);
  plan->RemoveView(&closed);
  // A view opened later at the same address is another view.
  plan->AddView(&closed);
  plan->AddUndo(Record("In view", 100, closedNumber));
  plan->SetModifiedFlag(false);
  plan->OnUndo();
  EXPECT_TRUE(log.empty());
  // "First" has no closed view of its own but goes too, since the whole history is cleared. The
  // plan stays unmodified because nothing was replayed.
  EXPECT_FALSE(plan->GetUndoHistory().CanUndo());
  EXPECT_FALSE(plan->GetUndoHistory().CanRedo());
  EXPECT_EQ(shell.beeps, (std::vector<bool>{true}));
  EXPECT_FALSE(plan->IsModified());

  // A record of an open view gives that view the focus first.
  plan->AddUndo(Record("Here", 100, plan->GetViewNumber(&view)));
  plan->OnUndo();
  EXPECT_EQ(shell.focused, (std::vector<IDocumentView*>{&view}));
  EXPECT_EQ(log, (std::vector<std::string>{"undo Here"}));
}

TEST_F(DocumentUndo, ARefusedRecordIsDroppedAndThePlanStillRefreshed) {
  auto record = Record("Broken");
  // Must be set before the move below, which hands the record over to the plan.
  record->replays_ = false;
  plan->AddUndo(std::move(record));
  plan->SetModifiedFlag(false);
  // Drops the updates received so far, so the last check sees exactly those sent by OnUndo.
  view.hints.clear();
  plan->OnUndo();
  EXPECT_FALSE(plan->GetUndoHistory().CanUndo());
  EXPECT_FALSE(plan->GetUndoHistory().CanRedo());
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(view.hints, (std::vector<int>{kHintGeneral}));
}

}  // namespace

}  // namespace quel
