// The plan document as the tornado's plan: bookmarks set from the graph
// mark the plan changed, so that they are saved with it.
#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "outputs/tornado/document_tornado_plan.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

int AppendBookmarkTask(CBrenmoDoc& document, const std::string& id) {
  CTask task = document.GetRecords().GetDefaultTask();
  task.ID = id;
  EXPECT_TRUE(document.AppendTask(task, false));
  return document.GetTaskCount() - 1;
}

TEST(DocumentTornadoPlan, BookmarksMarkThePlanChangedOnlyWhenOneIsNew) {
  DocumentTestContext context;
  const auto document = context.MakeNewPlan();
  const int first = AppendBookmarkTask(*document, "A");
  const int second = AppendBookmarkTask(*document, "B");
  document->SetModifiedFlag(false);
  DocumentTornadoPlan plan(*document);
  plan.BookmarkTasks({second, 99, -1});
  EXPECT_TRUE(document->GetTask(second)->Bookmark);
  EXPECT_FALSE(document->GetTask(first)->Bookmark);
  EXPECT_TRUE(document->IsModified());
  // Flags already set change nothing.
  document->SetModifiedFlag(false);
  plan.BookmarkTasks({second});
  EXPECT_FALSE(document->IsModified());
}

}  // namespace
}  // namespace quel
