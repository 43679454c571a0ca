// A layout step replays a view's whole settings; a view that cannot read
// them back must not be left half way between two layouts.
#include <gtest/gtest.h>

#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "document/view_notification.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Two settings, stored in order; a load can be made to fail after the first.
class TwoSettingView final : public IDocumentView, public ILayoutUndoView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  void ExchangeLayout(CArchive& archive) override {
    if (archive.IsStoring()) {
      archive.WriteInt32(first);
      archive.WriteInt32(second);
      return;
    }
    first = archive.ReadInt32();
    if (failAfterFirst) throw CArchiveException(CArchiveException::endOfFile, "", "cut");
    second = archive.ReadInt32();
  }
  std::int32_t first = 1;
  std::int32_t second = 2;
  bool failAfterFirst = false;
};

class ViewLayoutUndoTest : public ::testing::Test {
 protected:
  ViewLayoutUndoTest() : plan(context.MakeNewPlan()) { plan->AddView(&view); }
  ~ViewLayoutUndoTest() override { plan->RemoveView(&view); }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  TwoSettingView view;
};

TEST_F(ViewLayoutUndoTest, UndoAndRedoReplayBothSettings) {
  CUndoView step(*plan, view);
  view.first = 10;
  view.second = 20;
  step.SaveAfterState();

  ASSERT_TRUE(step.Undo());
  EXPECT_EQ(view.first, 1);
  EXPECT_EQ(view.second, 2);
  ASSERT_TRUE(step.Redo());
  EXPECT_EQ(view.first, 10);
  EXPECT_EQ(view.second, 20);
}

TEST_F(ViewLayoutUndoTest, AFailedReplayLeavesTheViewAsItWas) {
  CUndoView step(*plan, view);
  view.first = 10;
  view.second = 20;
  step.SaveAfterState();

  view.failAfterFirst = true;
  EXPECT_FALSE(step.Undo());
  view.failAfterFirst = false;
  EXPECT_EQ(view.first, 10) << "the half-read first setting stayed";
  EXPECT_EQ(view.second, 20);
}

}  // namespace
}  // namespace quel
