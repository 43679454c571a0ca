/*
 * Replaces the editor's window, deferred-call queue and view with objects that append a short
 * string to a CallLog owned by the test. Sharing one log between the three lets a test compare the
 * order of calls across them, for example a commit before a destroy. Posted work waits until the
 * test calls RunAll, so the state before and after a deferred step can be checked apart. Each
 * object holds the log by reference, so the log must outlive them.
 */
#pragma once
// A recording editor window, deferred-call queue and view for tests of the
// sheet cell editor: every call lands in one ordered log.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "document/task_edit/cell_editor_ports.h"

namespace quel {

using CallLog = std::vector<std::string>;

class FakeDeferredCalls final : public IDeferredCalls {
 public:
  explicit FakeDeferredCalls(CallLog& log) : log_(log) {}
  void Post(std::function<void()> call) override {
    log_.push_back("post");
    queue_.push_back(std::move(call));
  }
  // Runs what was posted, and what that posts, in order.
  void RunAll() {
    while (!queue_.empty()) {
      // The call leaves the queue before it runs, so it may post more work, and Pending no longer
      // counts it while it runs.
      auto call = std::move(queue_.front());
      queue_.pop_front();
      call();
    }
  }
  std::size_t Pending() const { return queue_.size(); }

 private:
  CallLog& log_;
  std::deque<std::function<void()>> queue_;
};

// An editor window holding a text; each character is appended at the end.
class FakeEditorHost final : public ICellEditorHost {
 public:
  explicit FakeEditorHost(CallLog& log) : log_(log) {}
  void CreateTextEditor(const CellRect&, bool multi) override {
    log_.push_back(multi ? "create text multi" : "create text");
    multiLine = multi;
  }
  void CreateDateEditor(const CellRect&, bool finish) override {
    log_.push_back(finish ? "create date finish" : "create date start");
  }
  void CreateListEditor(const CellRect&, const std::vector<std::string>& list, int, int width) override {
    log_.push_back("create list");
    items = list;
    dropWidth = width;
  }
  void DestroyEditor() override { log_.push_back("destroy"); }
  // Seven units for each UTF-16 code unit, so "abc" is 21 wide and no real font is involved.
  int TextWidth(const std::string& t) const override { return 7 * Utf16Length(t); }
  void ShowText(const std::string& t, int select) override {
    log_.push_back("show " + t);
    text = t;
    selected = select;
  }
  std::string EditorText() const override { return text; }
  void CutText(const std::string& t) override {
    log_.push_back("cut");
    text = t;
  }
  void FocusEditor() override { log_.push_back("focus editor"); }
  void ShowDropDown() override { log_.push_back("drop down"); }
  void DisableEditor() override { log_.push_back("disable"); }
  void Clipboard(ClipboardAction action) override {
    if (action == ClipboardAction::Paste) text += pasted;
    log_.push_back("clipboard");
  }
  void InsertLineBreak() override {
    // Without a multi-line editor the text stays as it is. Neither case is logged, so a test has
    // to look at text.
    if (multiLine) text += "\n";
  }

  std::string text;
  std::string pasted;
  int selected = -2;
  int dropWidth = 0;
  bool multiLine = false;
  std::vector<std::string> items;

 private:
  CallLog& log_;
};

class FakeEditClient final : public ICellEditClient {
 public:
  explicit FakeEditClient(CallLog& log) : log_(log) {}
  int CommitCellEdit(int key) override {
    log_.push_back("commit " + std::to_string(key));
    // The test sets this result beforehand; the call is in the log whatever the result is.
    return commitResult;
  }
  void EndCellEdit(bool cancelled) override { log_.push_back(cancelled ? "end cancelled" : "end"); }
  void OnCellEditEscape() override { log_.push_back("escape"); }
  void CancelCellEdit() override { log_.push_back("cancel"); }
  void TakeFocus() override { log_.push_back("view focus"); }
  void Beep() override { log_.push_back("beep"); }

  int commitResult = 0;

 private:
  CallLog& log_;
};

}  // namespace quel
