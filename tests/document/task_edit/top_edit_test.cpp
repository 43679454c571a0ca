// The sheet cell editor's state machine: which keys commit, move or cancel,
// what is posted and in which order, and the length limit.
#include <gtest/gtest.h>

#include "document/task_edit/top_edit.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

// Runs the editor against a fake host, view and call queue that all write to one log. A comparison
// with that log therefore checks the order of calls across all three, and posted calls take effect
// only when a test runs the queue.
class TopEditTest : public ::testing::Test {
 protected:
  TopEditTest() : calls(log), host(log), view(log), edit(host, calls) {}

  // Opens a text editor as the view does for a typed character or F2.
  void Open(const std::string& initial, bool editMode, bool multiLine = false) {
    edit.CreateTextEditor({0, 0, 80, 20}, multiLine);
    edit.SetView(&view);
    edit.SetMaxLength(10);
    edit.SetText(initial);
    edit.SetEditMode(editMode);
    edit.SetOpen(true);
    edit.Activate();
    edit.OnEditorFocusIn();
    // Opening posts calls of its own. They are run and the log is emptied here, so a test sees
    // only what its own keys cause.
    calls.RunAll();
    log.clear();
  }
  // Sends the press and then the release, because a release without its press is ignored. The
  // modifiers reach the editor only with the release, so shortcuts such as paste are decided
  // there.
  void Release(int key, CellKeyModifiers modifiers = {}) {
    edit.OnEditorKeyDown(key);
    edit.OnEditorKeyUp(key, modifiers);
  }
  void Type(const std::string& characters) {
    for (char c : characters) {
      edit.OnEditorKeyDown(c);
      // Plays the part of the text control: a character enters the text only if the editor accepts
      // it, and the change is reported afterwards. That report is what marks the edit as modified.
      if (edit.OnEditorChar(static_cast<char32_t>(c))) {
        host.text += c;
        edit.OnEditorTextChanged();
      }
      edit.OnEditorKeyUp(c, {});
    }
  }

  // The log comes first because the fakes are built on it, and the editor last so that it is
  // destroyed before the host and queue it uses.
  CallLog log;
  FakeDeferredCalls calls;
  FakeEditorHost host;
  FakeEditClient view;
  CTopEdit edit;
};

TEST_F(TopEditTest, ALetterOpensWithThatLetterAndRightCommitsWithTheKey) {
  Open("x", false);
  EXPECT_EQ(host.text, "x");
  EXPECT_TRUE(edit.IsEditing());
  Release(cell_keys::kRight);
  // The view is asked before anything closes, and 39 is the key it is told. Handing the focus to
  // the view is only posted at this point and happens when the queue runs.
  EXPECT_EQ(log, (CallLog{"commit 39", "post", "end", "cancel"}));
  calls.RunAll();
  EXPECT_EQ(log.back(), "view focus");
  EXPECT_FALSE(edit.IsEditing());
}

TEST_F(TopEditTest, AfterF2TheArrowsStayInTheText) {
  Open("", true);
  for (int key : {cell_keys::kLeft, cell_keys::kRight, cell_keys::kUp, cell_keys::kDown}) Release(key);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(edit.IsEditing());
}

TEST_F(TopEditTest, ARefusedCommitForcesEditModeAndGivesTheFocusBack) {
  Open("abc", false);
  view.commitResult = CTopEdit::kRefused;
  Release(cell_keys::kReturn);
  // There is no end entry: a refusal leaves the editor open with its text. The posted call returns
  // the focus, and edit mode is now on although the cell was opened without it.
  EXPECT_EQ(log, (CallLog{"commit 13", "post"}));
  calls.RunAll();
  EXPECT_EQ(log.back(), "focus editor");
  EXPECT_TRUE(edit.IsEditMode());
  EXPECT_TRUE(edit.IsEditing());
  EXPECT_EQ(host.text, "abc");
  // Now the arrows move the caret only.
  log.clear();
  Release(cell_keys::kLeft);
  EXPECT_TRUE(log.empty());
}

TEST_F(TopEditTest, NothingToApplyClosesAsCancelled) {
  Open("", false);
  view.commitResult = CTopEdit::kNothingToApply;
  Release(cell_keys::kTab);
  EXPECT_EQ(log, (CallLog{"commit 9", "end cancelled", "cancel"}));
  // The view answered that there was nothing to apply, yet the stored result is kApplied, so a
  // later caller does not take the closed edit for a refused one.
  EXPECT_EQ(edit.GetLastResult(), CTopEdit::kApplied);
}

TEST_F(TopEditTest, EscapeEndsCancelledWithoutCommitting) {
  Open("abc", false);
  Release(cell_keys::kEscape);
  EXPECT_EQ(log, (CallLog{"end cancelled", "escape", "post", "cancel"}));
  calls.RunAll();
  EXPECT_EQ(log.back(), "view focus");
}

TEST_F(TopEditTest, AnEnterReleasedWithoutItsPressIsIgnored) {
  Open("abc", false);
  edit.OnEditorKeyUp(cell_keys::kReturn, {});
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(edit.IsEditing());
}

TEST_F(TopEditTest, AtTheMaximumLengthACharacterBeepsButBackspaceWorks) {
  Open("", true);
  Type("0123456789");
  log.clear();
  Type("Z");
  EXPECT_EQ(host.text, "0123456789");
  EXPECT_EQ(log.front(), "beep");
  // Backspace has to pass at the limit, or a full cell could not be shortened from the keyboard.
  EXPECT_TRUE(edit.OnEditorChar(static_cast<char32_t>(cell_keys::kBackspace)));
}

TEST_F(TopEditTest, APasteLongerThanTheLimitIsCut) {
  Open("", true);
  host.pasted = "abcdefghijklmnop";
  Release(cell_keys::kV, {.control = true});
  // Sixteen characters were pasted into an empty text with a limit of ten, so the first ten
  // remain.
  EXPECT_EQ(host.text, "abcdefghij");
  // Shift+Insert pastes too.
  host.text.clear();
  host.pasted = "xy";
  Release(cell_keys::kInsert, {.shift = true});
  EXPECT_EQ(host.text, "xy");
}

TEST_F(TopEditTest, AltEnterBreaksTheLineOfAMultiLineCellWithoutCommitting) {
  Open("ab", true, true);
  edit.OnEditorAltEnter();
  Release(cell_keys::kReturn, {.alt = true});
  calls.RunAll();
  EXPECT_EQ(host.text, "ab\n");
  // Looks for the prefix alone, so a commit with any key would be found.
  for (const std::string& entry : log) EXPECT_EQ(entry.rfind("commit", 0), std::string::npos) << entry;
  // Once another character is typed, a carriage return is dropped again.
  Type("c");
  EXPECT_FALSE(edit.OnEditorChar(U'\r'));
}

TEST_F(TopEditTest, ClickCommitsOnlyWhenModifiedOrForced) {
  Open("abc", false);
  view.commitResult = CTopEdit::kRefused;
  Type("d");
  // The typed character marks the text as modified, so the view is asked even without force, and
  // its refusal becomes the last result.
  EXPECT_EQ(edit.CommitEdit(false, cell_keys::kNone), CTopEdit::kRefused);
  log.clear();
  // Unmodified: the last result stands and the view is not asked again.
  EXPECT_EQ(edit.CommitEdit(false, cell_keys::kNone), CTopEdit::kRefused);
  // The log has no commit entry, so the refusal came from the stored result. A call is still
  // posted.
  EXPECT_EQ(log, (CallLog{"post"}));
}

TEST_F(TopEditTest, LeavingTheProgramAndComingBackKeepsTheEditOpen) {
  Open("abc", false);
  edit.OnFocusChanged(true);
  EXPECT_TRUE(edit.IsCommitPending());
  calls.RunAll();
  EXPECT_EQ(log, (CallLog{"post", "focus editor"}));
  EXPECT_TRUE(edit.IsEditing());
  // A change inside the frame, or while busy, leaves it alone.
  edit.SetCommitPending(false);
  edit.OnFocusChanged(false);
  edit.SetBusy(true);
  edit.OnFocusChanged(true);
  EXPECT_FALSE(edit.IsCommitPending());
}

// Taking the view away closes the edit without a commit or an end entry, since nobody is left to
// receive them. Even a forced commit then answers kApplied.
TEST_F(TopEditTest, LosingTheViewEmptiesAndDisablesTheEditor) {
  Open("abc", false);
  edit.SetView(nullptr);
  EXPECT_FALSE(edit.IsEditing());
  EXPECT_EQ(log, (CallLog{"disable"}));
  EXPECT_EQ(edit.CommitEdit(true, cell_keys::kReturn), CTopEdit::kApplied);
}

// Queued calls outlive the editor that posted them. Running them after its deletion must neither
// touch the editor nor write its text to the host.
TEST_F(TopEditTest, CallsPostedBeforeTheEditorWentDoNothing) {
  auto doomed = std::make_unique<CTopEdit>(host, calls);
  doomed->CreateTextEditor({}, false);
  doomed->SetText("late");
  doomed.reset();
  calls.RunAll();
  EXPECT_EQ(host.text, "");
}

// Unlike Open, OpenList keeps the log, so a test can see the list drop down on opening. Tests of
// later keys clear it themselves.
class ListEditorTest : public TopEditTest {
 protected:
  void OpenList(const std::string& initial) {
    edit.CreateListEditor({0, 0, 80, 20}, {"delta", "Bravo", "alpha", "beta"}, 18);
    edit.SetView(&view);
    edit.SetMaxLength(10);
    edit.SetText(initial);
    edit.Activate();
    calls.RunAll();
  }
};

TEST_F(ListEditorTest, ALetterSelectsTheFirstItemBeginningWithItInEitherCase) {
  OpenList("b");
  // The sort ignores case; otherwise Bravo would come first. The letter b therefore finds beta at
  // index 1 before Bravo at index 2.
  EXPECT_EQ(host.items, (std::vector<std::string>{"alpha", "beta", "Bravo", "delta"}));
  EXPECT_EQ(host.selected, 1);
  EXPECT_EQ(edit.FindListItem("B"), 1);
  EXPECT_EQ(edit.FindListItem("q"), -1);
  EXPECT_EQ(log.back(), "drop down");
}

TEST_F(ListEditorTest, TheDroppedWidthIsTheWidestTextTimesOnePointTwoTruncated) {
  OpenList("");
  // The longest items have five characters of width 7, and 35 times 1.2 gives 42.
  EXPECT_EQ(host.dropWidth, static_cast<int>(5 * 7 * 1.2));
}

TEST_F(ListEditorTest, UpAndDownNeverCommitButEnterDoes) {
  OpenList("a");
  log.clear();
  Release(cell_keys::kUp);
  Release(cell_keys::kDown);
  EXPECT_TRUE(log.empty());
  Release(cell_keys::kReturn);
  EXPECT_EQ(log.front(), "commit 13");
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

struct DropButtonCase {
  CellRect cell;
  bool hidden;
  CellRect expected;
};

// Each side is the smaller of 16 and the cell's side less 4, but at least 0. A 12 by 10 cell gives
// 8 by 6, which set 2 inside the top right corner is {2, 2, 10, 8}. A 2 by 2 cell gives a button
// of no size that still has a position, unlike the all-zero rectangle of a hidden one.
TEST(TopEditDropButton, SitsTwoPixelsInsideTheTopRightAndShrinksToSmallCells) {
  const DropButtonCase cases[] = {
      {{10, 20, 110, 40}, false, {92, 22, 108, 38}},  // scroll-bar size, 2 inside the corner
      {{0, 0, 12, 10}, false, {2, 2, 10, 8}},         // at most the cell less 4
      {{-2, -2, -2, -2}, false, {}},                  // a hidden cell
      {{10, 20, 110, 40}, true, {}},                  // the button hidden
      {{5, 5, 7, 7}, false, {5, 7, 5, 7}},            // no room: empty
  };
  for (const DropButtonCase& c : cases) {
    const CellRect button = CTopEdit::DropButtonRect(c.cell, 16, 16, c.hidden);
    EXPECT_EQ(button, c.expected) << c.cell.left << "," << c.cell.top << "," << c.cell.right << "," << c.cell.bottom;
  }
}

}  // namespace
}  // namespace quel
