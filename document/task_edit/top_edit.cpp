/*
 * Runs one cell edit between an editor window (the host) and the view that owns the cell. Creating
 * an editor replaces the previous one; focus then starts the edit, text changes are passed to the
 * view, and a key release either commits, cancels or counts as a text change. CommitEdit lets the
 * view decide and ends the edit unless the text is refused. Work that must wait for the current
 * event goes through Post. The view and the maximum length have to be set before typing can work.
 */
#include "document/task_edit/top_edit.h"

#include <algorithm>
#include <utility>

#include "core/text.h"

namespace quel {

namespace {

// The dropped list is a little wider than its widest text.
constexpr double kDropWidthFactor = 1.2;

// Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
int TranslateClipboardKey(int key, CellKeyModifiers& modifiers) {
  // Control is set along with the new key because OnEditorKeyUp acts on C, V and X only with
  // Control held. Ctrl+Insert already has it.
  if (modifiers.shift && key == cell_keys::kDelete) {
    modifiers.control = true;
    return cell_keys::kX;
  }
  if (modifiers.control && key == cell_keys::kInsert) return cell_keys::kC;
  if (modifiers.shift && key == cell_keys::kInsert) {
    modifiers.control = true;
    return cell_keys::kV;
  }
  return key;
}

// Gives 0 for an empty text, which FindListItem takes as no match.
char32_t FirstCharacter(const std::string& text) {
  if (text.empty()) return 0;
  std::size_t length = 0;
  return ToLowerChar(DecodeUtf8At(text, 0, &length));
}

}  // namespace

CTopEdit::CTopEdit(ICellEditorHost& host, IDeferredCalls& calls)
    : host_(host), calls_(calls), alive_(std::make_shared<bool>(true)) {}

CTopEdit::~CTopEdit() {
  *alive_ = false;
  if (hasEditor_) host_.DestroyEditor();
}

// The queued call holds its own share of the flag, so it can still read it after the editor is
// gone and then skips the call, which uses this.
void CTopEdit::Post(std::function<void()> call) {
  calls_.Post([alive = alive_, call = std::move(call)] {
    if (*alive) call();
  });
}

// Clears the old list items too, so CreateListEditor must fill items_ after this call.
void CTopEdit::ReplaceEditor(CellEditorKind kind) {
  if (hasEditor_) host_.DestroyEditor();
  hasEditor_ = true;
  kind_ = kind;
  items_.clear();
}

void CTopEdit::CreateTextEditor(const CellRect& rect, bool multiLine) {
  ReplaceEditor(CellEditorKind::Text);
  host_.CreateTextEditor(rect, multiLine);
}

void CTopEdit::CreateDateEditor(const CellRect& rect, bool finishSense) {
  ReplaceEditor(CellEditorKind::Date);
  finishSense_ = finishSense;
  host_.CreateDateEditor(rect, finishSense);
}

void CTopEdit::CreateListEditor(const CellRect& rect, std::vector<std::string> items, int itemHeight) {
  ReplaceEditor(CellEditorKind::List);
  // Sorted before being stored and handed to the host, so an index from FindListItem names the
  // same row in the window. Items equal but for case keep their given order.
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  int widest = 0;
  for (const std::string& item : items) widest = std::max(widest, host_.TextWidth(item));
  items_ = std::move(items);
  // The cast drops the fraction: a widest text of 51 gives 61.2, so 61.
  host_.CreateListEditor(rect, items_, itemHeight, static_cast<int>(widest * kDropWidthFactor));
}

int CTopEdit::FindListItem(const std::string& text) const {
  const char32_t first = FirstCharacter(text);
  if (first == 0) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (FirstCharacter(items_[i]) == first) return static_cast<int>(i);
  return -1;
}

void CTopEdit::SetView(ICellEditClient* view) {
  view_ = view;
  editing_ = false;
  if (view != nullptr) return;
  // A ShowText call still queued reads text_ when it runs, so it shows an empty text once the view
  // has gone.
  text_.clear();
  if (hasEditor_) host_.DisableEditor();
}

void CTopEdit::SetText(std::string text) {
  text_ = std::move(text);
  if (!hasEditor_) return;
  // Text and kind are read when the call runs, not when it is posted: after two quick SetText
  // calls both show the second text.
  Post([this] { host_.ShowText(text_, kind_ == CellEditorKind::List ? FindListItem(text_) : -1); });
}

std::string CTopEdit::GetEditText() const { return hasEditor_ ? host_.EditorText() : std::string(); }

void CTopEdit::Activate() {
  if (!hasEditor_) return;
  host_.FocusEditor();
  if (kind_ == CellEditorKind::List) Post([this] { host_.ShowDropDown(); });
}

int CTopEdit::CommitEdit(bool force, int key) {
  if (view_ == nullptr) return lastResult_;
  // Kept in a local so that every step below, and the posted focus call, reaches the view that
  // started the commit even if view_ changes on the way.
  ICellEditClient* view = view_;
  view->SetWaitCursor(true);
  int result = lastResult_;
  // Without a change or force the view is not asked and the last result stands. After a refusal
  // that is kRefused again; after kNothingToApply it is kApplied, since that branch stores
  // kApplied.
  if (modified_ || force) result = view->CommitCellEdit(key);
  modified_ = false;
  lastResult_ = result;
  if (result == kApplied) {
    lastResult_ = kApplied;
    Post([view] { view->TakeFocus(); });
    EndEdit(false);
    view->CancelCellEdit();
  } else if (result == kNothingToApply) {
    // Ends as cancelled, and unlike the applied case does not post the focus back to the view.
    lastResult_ = kApplied;
    EndEdit(true);
    view->CancelCellEdit();
  } else {
    // Refused: the view has said why; the text stays for correction.
    editMode_ = true;
    Post([this] { host_.FocusEditor(); });
  }
  view->SetWaitCursor(false);
  return result;
}

void CTopEdit::EndEdit(bool cancelled) {
  editing_ = false;
  if (view_ != nullptr) view_->EndCellEdit(cancelled);
}

// A cell from (0, 0) to (100, 20) with scroll-bar sizes of 17 gives width 17 and height 16, as 20
// less 4 is the smaller, so the result is (81, 2, 98, 18). Cells smaller than the insets give a
// size of 0, never a negative one.
CellRect CTopEdit::DropButtonRect(const CellRect& cell, int scrollBarWidth, int scrollBarHeight, bool hidden) {
  constexpr int kHiddenCell = -2;
  constexpr int kInset = 2;
  const bool hiddenCell =
      cell.left == kHiddenCell && cell.top == kHiddenCell && cell.right == kHiddenCell && cell.bottom == kHiddenCell;
  if (hidden || hiddenCell) return {};
  const int width = std::max(0, std::min(scrollBarWidth, cell.right - cell.left - 2 * kInset));
  const int height = std::max(0, std::min(scrollBarHeight, cell.bottom - cell.top - 2 * kInset));
  const int right = cell.right - kInset;
  const int top = cell.top + kInset;
  return {right - width, top, right, top + height};
}

void CTopEdit::Refresh(const ICellEditClient* view) {
  if (view == view_ && view_ != nullptr && editing_ && hasEditor_) OnEditorTextChanged();
}

void CTopEdit::OnFocusChanged(bool fromOutsideFrame) {
  if (busy_ || !fromOutsideFrame || !editing_) return;
  // Nothing in this class clears the flag; the caller does so through SetCommitPending.
  commitPending_ = true;
  Post([this] { host_.FocusEditor(); });
}

void CTopEdit::CancelSequence() {
  ICellEditClient* view = view_;
  // The edit ends first, so editing_ is already false when the view handles Escape.
  EndEdit(true);
  if (view == nullptr) return;
  view->OnCellEditEscape();
  Post([view] { view->TakeFocus(); });
  view->CancelCellEdit();
}

void CTopEdit::OnEditorKeyDown(int /*key*/) { keyDown_ = true; }

void CTopEdit::OnEditorKeyUp(int key, CellKeyModifiers modifiers) {
  // An Enter pressed elsewhere (the key that opened the editor) ends here.
  if (key == cell_keys::kReturn && !keyDown_) return;
  keyDown_ = false;
  modified_ = true;
  key = TranslateClipboardKey(key, modifiers);
  const bool list = kind_ == CellEditorKind::List;
  switch (key) {
    case cell_keys::kTab:
    case cell_keys::kReturn:
      // Alt+Enter does not commit here; it leaves the switch and is handled as a text change.
      if (kind_ == CellEditorKind::Text && modifiers.alt) break;
      CommitEdit(true, key);
      return;
    case cell_keys::kEscape:
      CancelSequence();
      return;
    case cell_keys::kLeft:
    case cell_keys::kRight:
      // In edit mode, which a refused commit switches on, the arrows stay within the text instead
      // of committing and leaving the cell.
      if (!editMode_) CommitEdit(true, key);
      return;
    case cell_keys::kUp:
    case cell_keys::kDown:
      // In a list the key press already moved the selection.
      if (!list && !editMode_) CommitEdit(true, key);
      return;
    case cell_keys::kC:
    case cell_keys::kV:
    case cell_keys::kX:
      if (!modifiers.control) break;
      host_.Clipboard(key == cell_keys::kC ? ClipboardAction::Copy
                      : key == cell_keys::kX ? ClipboardAction::Cut
                                             : ClipboardAction::Paste);
      OnEditorTextChanged();
      return;
    default:
      break;
  }
  OnEditorTextChanged();
}

bool CTopEdit::OnEditorChar(char32_t character) {
  if (kind_ == CellEditorKind::List) return true;
  // Counts UTF-16 units, and Backspace passes at the limit so a full text can be shortened.
  // maxLength_ starts at 0, so before SetMaxLength every other character is dropped with a beep.
  if (character != cell_keys::kBackspace && Utf16Length(host_.EditorText()) >= maxLength_) {
    if (view_ != nullptr) view_->Beep();
    return false;
  }
  if (character == U'\r') return kind_ == CellEditorKind::Text && altEnter_;
  if (character == static_cast<char32_t>(cell_keys::kEscape)) return false;
  altEnter_ = false;
  return true;
}

void CTopEdit::OnEditorAltEnter() {
  if (kind_ != CellEditorKind::Text) return;
  altEnter_ = true;
  // The break goes through OnEditorChar like a typed character, so a text already at its maximum
  // length refuses it.
  Post([this] {
    if (!OnEditorChar(U'\r')) return;
    host_.InsertLineBreak();
    OnEditorTextChanged();
  });
}

void CTopEdit::OnEditorTextChanged() {
  std::string text = host_.EditorText();
  // Pasted text can arrive without passing OnEditorChar, so the limit is applied again here, and
  // the window is cut before the view hears of the text. List texts are exempt.
  if (kind_ != CellEditorKind::List && Utf16Length(text) > maxLength_) {
    text = Utf16Left(text, maxLength_);
    host_.CutText(text);
  }
  modified_ = true;
  if (view_ != nullptr) view_->OnCellTextChanged(text);
}

void CTopEdit::OnEditorFocusIn() {
  if (view_ == nullptr) return;
  view_->OnCellEditorFocus();
  if (!editing_) {
    if (kind_ != CellEditorKind::List) host_.ShowText(host_.EditorText(), -1);
    OnEditorTextChanged();
  }
  // Set last: until then Refresh does nothing, and a later focus gain in the same edit skips the
  // block above.
  editing_ = true;
}

}  // namespace quel
