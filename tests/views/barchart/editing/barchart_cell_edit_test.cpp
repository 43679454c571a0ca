// Editing a Gantt sheet cell in place, with the real plan, field setter and
// undo history: what a typed text does, what is refused, and where the cell
// moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "document/view_notification.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/document/task_edit/cell_edit_fakes.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/editing/barchart_cell_edit.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

namespace tf = task_field;

// Sheet columns counted from 0. The fixture sets up no columns itself, so these numbers rely on
// the order a new view starts with; if that order changes, the tests type into other fields.
constexpr int kIdColumn = 0;
constexpr int kDescriptionColumn = 1;
constexpr int kRemainingColumn = 2;
constexpr int kStartColumn = 3;

// Counts how often the view's window is given the focus, which shows that ending an edit hands the
// keyboard back.
class WindowHost final : public QuietViewHost {
 public:
  WindowHost() : QuietViewHost(1000, 400, 1280) {}
  void TakeFocus() override { ++focused; }
  int focused = 0;
};

class BarchartCellEditTest : public ::testing::Test {
 protected:
  // Tasks T1 to T3 fill rows 0 to 2, which makes row 3 the empty row where typing can add a task.
  // Appending them leaves the undo history empty, so the tests can count steps from 0.
  BarchartCellEditTest() : plan(context.MakeNewPlan()), calls(log), editor(log) {
    for (int i = 0; i < 3; ++i) {
      CTask task;
      task.ID = "T" + std::to_string(i + 1);
      task.RemainingDuration = 3;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    view = std::make_unique<CViewBarchart>(plan.get());
    view->SetHost(&host);
    view->SetTextMeasurer(&measurer);
    view->OnSize(1000, 400);
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
    RecordingCanvas canvas(measurer);
    view->Draw(canvas, true);
    // Made only after the view has been sized, updated and drawn, because the cell editor works
    // with the rectangles of a laid-out sheet.
    edit = std::make_unique<BarchartCellEdit>(*view, slot);
    edit->SetPorts(&editor, &calls);
  }
  ~BarchartCellEditTest() override {
    // The cell editor was built on the view and the slot, so it has to go while both still exist.
    edit.reset();
    view->SetTextMeasurer(nullptr);
  }

  // Null when no edit is open, so tests also use it to see whether an edit has ended.
  CTopEdit* TopEdit() { return slot.current.get(); }
  // Opens the cell as typing the first character does, types the rest and
  // ends with the key.
  int TypeInto(int column, int row, const std::string& text, int key = cell_keys::kReturn) {
    edit->MoveAnchor(column, row);
    // The result -1 says that the cell did not open at all. The cast keeps a character above 127
    // from turning into a negative code.
    if (!edit->OnCellChar(static_cast<unsigned char>(text[0]))) return -1;
    // Opening leaves some work for later, which the fake queues. It has to run before the editor
    // is given the focus and text.
    calls.RunAll();
    TopEdit()->OnEditorFocusIn();
    // This replaces the editor's whole text, first character included, so the character that
    // opened the cell is not doubled.
    editor.text = text;
    TopEdit()->OnEditorTextChanged();
    TopEdit()->OnEditorKeyDown(key);
    // Releasing the key can end the edit and empty the slot. The result is therefore read
    // beforehand, and used when no editor is left to ask afterwards.
    const int lastBefore = TopEdit()->GetLastResult();
    TopEdit()->OnEditorKeyUp(key, {});
    const int result = TopEdit() != nullptr ? TopEdit()->GetLastResult() : lastBefore;
    calls.RunAll();
    return result;
  }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }
  std::string Field(int task, int field) { return plan->GetTaskFieldText(field, *plan->GetTask(task)); }

  DocumentTestContext context;
  CellEditorSlot slot;
  std::unique_ptr<CBrenmoDoc> plan;
  CallLog log;
  FakeDeferredCalls calls;
  FakeEditorHost editor;
  WindowHost host;
  FixedTextMeasurer measurer;
  std::unique_ptr<CViewBarchart> view;
  std::unique_ptr<BarchartCellEdit> edit;
};

TEST_F(BarchartCellEditTest, ALetterInTheEmptyRowsDescriptionMakesATaskInOneUndoStep) {
  // With three tasks the new one gets index 3, which is the old count, so before serves as both
  // count and index.
  const int before = plan->GetTaskCount();
  TypeInto(kDescriptionColumn, 3, "Pour concrete");
  ASSERT_EQ(plan->GetTaskCount(), before + 1);
  EXPECT_EQ(plan->GetTask(before)->Description, "Pour concrete");
  // Adding the task and setting its description change the plan twice but must share one step, or
  // a single Undo would leave a task without its text.
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(History().GetUndoDescriptions().front(), "add task");
  EXPECT_EQ(TopEdit(), nullptr);
  plan->OnUndo();
  EXPECT_EQ(plan->GetTaskCount(), before);
  plan->OnRedo();
  ASSERT_EQ(plan->GetTaskCount(), before + 1);
  EXPECT_EQ(plan->GetTask(before)->Description, "Pour concrete");
}

TEST_F(BarchartCellEditTest, OnlyFieldsThatMakeATaskAreEditableInTheEmptyRow) {
  // Row 3 has no task, so a start date is refused there, while a remaining duration may create
  // one. Preparing the edit does not create it yet, which is why the context's task is still -1.
  edit->MoveAnchor(kStartColumn, 3);
  EXPECT_FALSE(edit->PrepareCellEdit(true));
  edit->MoveAnchor(kRemainingColumn, 3);
  EXPECT_TRUE(edit->PrepareCellEdit(true));
  EXPECT_TRUE(edit->Context().newRow);
  EXPECT_EQ(edit->Context().task, -1);
}

TEST_F(BarchartCellEditTest, ATypedRemainingDurationIsOneStepNamedAfterTheField) {
  EXPECT_EQ(TypeInto(kRemainingColumn, 0, "12"), CTopEdit::kApplied);
  // Finding the text at position 0 is a test for a prefix: the field's text may carry a unit after
  // the number, so only its beginning is compared.
  EXPECT_EQ(Field(0, tf::kRemainingDuration).rfind("12", 0), 0U) << Field(0, tf::kRemainingDuration);
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(History().GetUndoDescriptions().front(), "Remaining Duration");
  plan->OnUndo();
  EXPECT_EQ(Field(0, tf::kRemainingDuration).rfind("3", 0), 0U);
}

TEST_F(BarchartCellEditTest, AWrongTextGivesTheFieldsMessageAndLeavesTheTaskUnchanged) {
  const std::string old = Field(1, tf::kRemainingDuration);
  // A refusal shows exactly one message and records no undo step, so a later Undo does not spend
  // itself on an edit that changed nothing.
  EXPECT_EQ(TypeInto(kRemainingColumn, 1, "abc"), CTopEdit::kRefused);
  EXPECT_EQ(context.Prompt().Shown().size(), 1U);
  EXPECT_EQ(Field(1, tf::kRemainingDuration), old);
  EXPECT_EQ(History().GetUndoCount(), 0);
  // The editor stays open with the text, in edit mode.
  ASSERT_NE(TopEdit(), nullptr);
  EXPECT_TRUE(TopEdit()->IsEditMode());
  EXPECT_EQ(TopEdit()->GetEditText(), "abc");
}

TEST_F(BarchartCellEditTest, AnIdClearedToNothingEndsWithoutChangeOrMessage) {
  // The helper needs a first character to open the cell, so a single space stands for the cleared
  // text. The edit counts as applied although the ID stays T1.
  EXPECT_EQ(TypeInto(kIdColumn, 0, " "), CTopEdit::kApplied);
  EXPECT_TRUE(context.Prompt().Shown().empty());
  EXPECT_EQ(plan->GetTask(0)->ID, "T1");
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_EQ(TopEdit(), nullptr);
}

TEST_F(BarchartCellEditTest, ATypedStartNudgesTheTask) {
  // Written in the plan's own date format, so that the same string can be typed in and compared
  // with the field afterwards.
  const std::string date = plan->FormatDate(plan->GetTask(0)->Start + 10 * 24, false);
  TypeInto(kStartColumn, 0, date);
  EXPECT_EQ(Field(0, tf::kNudgedDate), date);
  // A typed start is stored as the nudge date, so the undo step bears that field's name and not
  // the name of the column typed into.
  EXPECT_EQ(History().GetUndoDescriptions().front(), plan->GetTaskFields().GetField(tf::kNudgedDate).LongName);
}

// One ending key, the cursor option in force and the cell expected afterwards, given as column and
// row. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct MoveCase {
  const char* name;
  int key;
  int cursorOption;
  SheetCell after;
};

class BarchartCellMoveTest : public BarchartCellEditTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BarchartCellMoveTest, TheCellMovesByTheEndingKey) {
  context.Context().options.cursor = GetParam().cursorOption;
  // The edit begins at column 2, row 1. Tab therefore leads to {3, 1} and Up to {2, 0}, while
  // Enter moves down to {2, 2} with the option at 1 and stays at {2, 1} with it at 0.
  TypeInto(kRemainingColumn, 1, "5", GetParam().key);
  EXPECT_EQ(edit->Anchor(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Keys, BarchartCellMoveTest,
                         ::testing::Values(MoveCase{"Tab", cell_keys::kTab, 1, {3, 1}},
                                           MoveCase{"Right", cell_keys::kRight, 1, {3, 1}},
                                           MoveCase{"Left", cell_keys::kLeft, 1, {1, 1}},
                                           MoveCase{"Up", cell_keys::kUp, 1, {2, 0}},
                                           MoveCase{"Down", cell_keys::kDown, 1, {2, 2}},
                                           MoveCase{"EnterWithCursor", cell_keys::kReturn, 1, {2, 2}},
                                           MoveCase{"EnterWithoutCursor", cell_keys::kReturn, 0, {2, 1}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BarchartCellEditTest, EscapeAppliesNothing) {
  const int before = plan->GetTask(0)->RemainingDuration;
  edit->MoveAnchor(kRemainingColumn, 0);
  ASSERT_TRUE(edit->StartCellEdit("", true));
  calls.RunAll();
  // The editor holds 99 when Escape arrives, so an edit that was applied by mistake would show as
  // a changed duration.
  editor.text = "99";
  TopEdit()->OnEditorKeyDown(cell_keys::kEscape);
  TopEdit()->OnEditorKeyUp(cell_keys::kEscape, {});
  calls.RunAll();
  EXPECT_EQ(TopEdit(), nullptr);
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, before);
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_GT(host.focused, 0);
}

TEST_F(BarchartCellEditTest, F2OpensWithTheCellsTextOverTheCell) {
  edit->MoveAnchor(kDescriptionColumn, 1);
  // Set before the edit is opened, because the editor takes the cell's text at that moment.
  plan->GetTask(1)->Description = "Survey";
  ASSERT_TRUE(edit->StartCellEdit("", true));
  calls.RunAll();
  EXPECT_EQ(editor.text, "Survey");
  EXPECT_TRUE(TopEdit()->IsEditMode());
  CellRect rect;
  ASSERT_TRUE(edit->CellRectangle(kDescriptionColumn, 1, rect));
  // A point 2 pixels inside the rectangle's corner must lead back to the same cell, so CellAt and
  // CellRectangle have to agree on the layout.
  EXPECT_EQ(edit->CellAt(rect.left + 2, rect.top + 2), (SheetCell{kDescriptionColumn, 1}));
  EXPECT_EQ(rect.bottom - rect.top, view->Geometry().m_rowHeight + 1);
}

// With the left sheet scrolled by a column, the cell under a point and the
// editor's rectangle still name the same column.
TEST_F(BarchartCellEditTest, AScrolledSheetEditsTheColumnUnderThePointer) {
  // Scrolling by one column makes column 1 the first one shown. Cell numbers stay those of the
  // sheet and are not counted from the scrolled edge.
  view->OnHScrollBar(kLineDown, 0, 0);
  ASSERT_EQ(view->FirstLeftColumn(), 1);
  CellRect rect;
  ASSERT_TRUE(edit->CellRectangle(kDescriptionColumn, 1, rect));
  EXPECT_EQ(edit->CellAt(rect.left + 2, rect.top + 2), (SheetCell{kDescriptionColumn, 1}));
  CanvasRect shown;
  ASSERT_TRUE(view->GetCellRect(kDescriptionColumn, 1, shown));
  EXPECT_EQ(rect.left, shown.left);
}

TEST_F(BarchartCellEditTest, ClosingTheViewLeavesNoLiveEditor) {
  edit->MoveAnchor(kDescriptionColumn, 0);
  ASSERT_TRUE(edit->StartCellEdit("", true));
  // The edit is dropped right after opening, while calls queued by the opening may still be
  // waiting.
  edit.reset();
  EXPECT_EQ(TopEdit(), nullptr);
  EXPECT_EQ(log.back(), "destroy");
  // Running the leftover calls now shows that they no longer reach for the editor that was
  // destroyed.
  calls.RunAll();
}

}  // namespace
}  // namespace quel
