// The grid view's in-place editors: made once, shown, placed and styled as
// the engine's editor state says, and reporting every change the user makes.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "core/colours/ole_colour.h"
#include "platform/ui/qt_colour.h"

namespace quel {

namespace {

// Yields the fallback when the value does not translate. StyleEditor and ShowEditors pass the
// palette's present colour as the fallback, so such a value leaves the widget's colour as it was.
QColor OleColour(std::int32_t colour, const QColor& otherwise) {
  const std::optional<ColourRef> translated = OleTranslateColor(colour);
  return translated ? ToQColor(*translated) : otherwise;
}

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Works on top of the editor's present font, so an empty name or a size of 0 or less keeps what an
// earlier call set: after a style of size 12, one of size 0 still shows 12 points.
void StyleEditor(QWidget& editor, const GridEditorStyle& style) {
  QFont font = editor.font();
  if (!style.FontName.empty()) font.setFamily(FromUtf8(style.FontName));
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  if (style.Size > 0) font.setPointSize(style.Size);
  // ShowEditors comes here for every editor on each run; comparing first spares an unchanged
  // editor a font change and the new layout that follows it.
  if (font != editor.font()) editor.setFont(font);
  QPalette colours = editor.palette();
  colours.setColor(QPalette::Base, OleColour(style.BackColor, colours.color(QPalette::Base)));
  colours.setColor(QPalette::Text, OleColour(style.ForeColor, colours.color(QPalette::Text)));
  editor.setPalette(colours);
  editor.setLayoutDirection(style.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// A line box's selection as start and length; with nothing selected, the caret.
void LineSelection(const QLineEdit& box, std::int32_t& start, std::int32_t& length) {
  // The branch is needed because Qt gives -1 as the selection's start when nothing is selected.
  if (box.hasSelectedText()) {
    start = static_cast<std::int32_t>(box.selectionStart());
    length = static_cast<std::int32_t>(box.selectionLength());
  } else {
    start = static_cast<std::int32_t>(box.cursorPosition());
    length = 0;
  }
}

void SelectInLine(QLineEdit& box, const GridEditor& state) {
  std::int32_t start = 0;
  std::int32_t length = 0;
  LineSelection(box, start, length);
  // Setting an equal selection again would not be harmless: setSelection leaves the caret at the
  // right end, so a selection the user made from right to left would be turned round.
  if (start == state.SelStart && length == state.SelLength) return;
  if (state.SelLength > 0) {
    box.setSelection(state.SelStart, state.SelLength);
  } else {
    box.setCursorPosition(state.SelStart);
  }
}

void SelectInText(QPlainTextEdit& box, const GridEditor& state) {
  QTextCursor cursor = box.textCursor();
  if (cursor.selectionStart() == state.SelStart && cursor.selectionEnd() - cursor.selectionStart() == state.SelLength) {
    return;
  }
  // The count includes the closing paragraph mark, so the last valid position is one less, and 0
  // for an empty box. With "abc" the count is 4 and end is 3; a start of 2 with length 5 then
  // selects from 2 to 3. Qt refuses a position past the end and would leave the cursor where it
  // was.
  const int end = box.document()->characterCount() - 1;
  cursor.setPosition(std::min(state.SelStart, end));
  // KeepAnchor holds the first position as the other end of the selection. The cursor is a copy,
  // so nothing shows until setTextCursor hands it back.
  cursor.setPosition(std::min(state.SelStart + state.SelLength, end), QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
}

QPlainTextEdit* MakeTextBox(QWidget* parent, bool rightAligned) {
  auto* box = new QPlainTextEdit(parent);
  box->setFrameStyle(QFrame::NoFrame);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->document()->setDocumentMargin(0);
  if (rightAligned) {
    // The alignment belongs to the document's default option, not to one paragraph, so it still
    // holds after setPlainText replaces the text.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    box->document()->setDefaultTextOption(option);
  }
  box->hide();
  return box;
}

}  // namespace

// The order matters: the frame is the parent of the four editors, and the connections below look
// the boxes up through EditorWidget, so the boxes must exist by then.
void QuelGridWidget::MakeEditors() {
  frame_ = new QFrame(this);
  frame_->setFrameStyle(QFrame::NoFrame);
  frame_->setAutoFillBackground(true);
  frame_->hide();
  line_ = new QLineEdit(frame_);
  line_->setFrame(false);
  line_->hide();
  multi_ = MakeTextBox(frame_, false);
  multiRight_ = MakeTextBox(frame_, true);
  combo_ = new QComboBox(frame_);
  // The combo has a line box only once it is editable; the connections to lineEdit() further down
  // rely on it. NoInsert keeps Enter from adding the typed text to the list, which would then
  // differ from the engine's.
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setFrame(false);
  combo_->hide();

  // textEdited comes only from the user's typing, not from setText. The multi-line boxes have no
  // such signal: their textChanged also fires when ShowEditors sets the text, and there the
  // showingEditors_ test in ReportText keeps it from going back to the engine.
  connect(line_, &QLineEdit::textEdited, this, [this] { ReportText(GridEditorKind::SingleLine); });
  connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(GridEditorKind::SingleLine); });
  connect(line_, &QLineEdit::selectionChanged, this, [this] { ReportSelection(GridEditorKind::SingleLine); });
  for (const GridEditorKind kind : {GridEditorKind::MultiLine, GridEditorKind::MultiLineRight}) {
    auto* box = static_cast<QPlainTextEdit*>(EditorWidget(kind));
    connect(box, &QPlainTextEdit::textChanged, this, [this, kind] { ReportText(kind); });
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this, kind] { ReportSelection(kind); });
    connect(box, &QPlainTextEdit::selectionChanged, this, [this, kind] { ReportSelection(kind); });
  }
  connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { ReportText(GridEditorKind::Combo); });
  connect(combo_->lineEdit(), &QLineEdit::cursorPositionChanged, this,
          [this] { ReportSelection(GridEditorKind::Combo); });
  connect(combo_->lineEdit(), &QLineEdit::selectionChanged, this, [this] { ReportSelection(GridEditorKind::Combo); });
  // Qt sends activated when the user picks an item, also when it is the one already current, and
  // not for setCurrentIndex.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (!showingEditors_) grid_.ComboPicked(static_cast<std::int16_t>(index));
  });
}

QWidget* QuelGridWidget::EditFrame() const { return frame_; }

QWidget* QuelGridWidget::EditorWidget(GridEditorKind kind) const {
  switch (kind) {
    case GridEditorKind::SingleLine: return line_;
    case GridEditorKind::MultiLine: return multi_;
    case GridEditorKind::MultiLineRight: return multiRight_;
    case GridEditorKind::Combo: return combo_;
  }
  return nullptr;
}

// Sends text and selection in one call, so the engine gets the caret that belongs to the new text.
// While ShowEditors runs it does nothing, as the widgets are then only half set.
void QuelGridWidget::ReportText(GridEditorKind kind) {
  if (showingEditors_) return;
  std::int32_t start = 0;
  std::int32_t length = 0;
  QString text;
  if (kind == GridEditorKind::SingleLine || kind == GridEditorKind::Combo) {
    const QLineEdit& box = kind == GridEditorKind::Combo ? *combo_->lineEdit() : *line_;
    text = box.text();
    LineSelection(box, start, length);
  } else {
    const auto* box = static_cast<QPlainTextEdit*>(EditorWidget(kind));
    text = box->toPlainText();
    const QTextCursor cursor = box->textCursor();
    // A text cursor's selection start is the lower end whichever way the user dragged: anchor 7
    // and caret 3 give start 3, length 4. With nothing selected both ends are the caret and the
    // length is 0.
    start = cursor.selectionStart();
    length = cursor.selectionEnd() - cursor.selectionStart();
  }
  // The text goes out as UTF-8, but start and length stay Qt's positions in 16-bit units: an "é"
  // is one position and two bytes.
  grid_.EditorTyped(kind, ToUtf8(text), start, length);
}

void QuelGridWidget::ReportSelection(GridEditorKind kind) {
  if (showingEditors_) return;
  std::int32_t start = 0;
  std::int32_t length = 0;
  if (kind == GridEditorKind::SingleLine || kind == GridEditorKind::Combo) {
    LineSelection(kind == GridEditorKind::Combo ? *combo_->lineEdit() : *line_, start, length);
  } else {
    const QTextCursor cursor = static_cast<QPlainTextEdit*>(EditorWidget(kind))->textCursor();
    start = cursor.selectionStart();
    length = cursor.selectionEnd() - cursor.selectionStart();
  }
  grid_.EditorSelectionMoved(kind, start, length);
}

void QuelGridWidget::ShowEditors() {
  if (frame_ == nullptr) return;
  // The flag is saved and put back at the end rather than cleared, so a call made from within
  // another one does not let reports through while the outer one is still setting widgets.
  const bool nested = showingEditors_;
  showingEditors_ = true;
  const GridEditors& editors = grid_.Editors();
  const GridEditFrame& frame = editors.Frame();
  const int f = FrameWidth();
  // The engine's places start inside the border, so the border's width is added: with a 2 pixel
  // border, Left 10 becomes 12. ClientPoint takes the same width off again. The editors are
  // children of the frame and need no such shift.
  frame_->setGeometry(f + frame.Place.Left, f + frame.Place.Top, std::max(frame.Place.Width, 0),
                      std::max(frame.Place.Height, 0));
  QPalette ground = frame_->palette();
  ground.setColor(QPalette::Window, OleColour(frame.BackColor, ground.color(QPalette::Window)));
  frame_->setPalette(ground);

  // The combo's list first, so that its selected item and text land on it.
  bool same = combo_->count() == editors.ListCount();
  // Stops at the first differing text. An unchanged list is left alone, so the current item is not
  // lost on each run.
  for (int i = 0; same && i < combo_->count(); ++i) {
    same = combo_->itemText(i) == FromUtf8(editors.Items()[static_cast<std::size_t>(i)].Text);
  }
  if (!same) {
    const QSignalBlocker quiet(combo_);
    // Clearing empties the edit text, and the first item added to an empty combo becomes current
    // and puts its own text there. The old text is therefore kept and set again.
    const QString text = combo_->currentText();
    combo_->clear();
    for (const GridComboItem& item : editors.Items()) combo_->addItem(FromUtf8(item.Text));
    combo_->setEditText(text);
  }

  for (const GridEditorKind kind : {GridEditorKind::SingleLine, GridEditorKind::MultiLine,
                                    GridEditorKind::MultiLineRight, GridEditorKind::Combo}) {
    const GridEditor& state = editors.Editor(kind);
    QWidget* widget = EditorWidget(kind);
    // A negative height asks for the height the widget itself prefers; 0 is taken as it stands.
    const int height = state.Place.Height < 0 ? widget->sizeHint().height() : state.Place.Height;
    widget->setGeometry(state.Place.Left, state.Place.Top, std::max(state.Place.Width, 0), std::max(height, 0));
    StyleEditor(*widget, state.Style);
    widget->setEnabled(state.Enabled);
    const QString text = FromUtf8(state.Text);
    if (kind == GridEditorKind::Combo) {
      // The index goes first because choosing an item overwrites the edit text with that item's
      // text; text that differs from the item's is then set on top.
      if (combo_->currentIndex() != editors.ListIndex()) combo_->setCurrentIndex(editors.ListIndex());
      if (combo_->currentText() != text) combo_->setEditText(text);
      SelectInLine(*combo_->lineEdit(), state);
    } else if (kind == GridEditorKind::SingleLine) {
      // Setting the text clears the undo history and moves the caret, so it is done only for a
      // real difference, and the selection is always restored after it.
      if (line_->text() != text) line_->setText(text);
      SelectInLine(*line_, state);
    } else {
      auto* box = static_cast<QPlainTextEdit*>(widget);
      if (box->toPlainText() != text) box->setPlainText(text);
      SelectInText(*box, state);
    }
    widget->setVisible(state.Visible);
  }
  frame_->setVisible(frame.Visible);
  if (frame.Visible) frame_->raise();
  showingEditors_ = nested;
}

void QuelGridWidget::FocusEditor(GridEditorKind kind) {
  if (QWidget* widget = EditorWidget(kind)) widget->setFocus(Qt::OtherFocusReason);
}

// The handle is the editor's place in the list plus one, so the third editor gets 3, and
// registering it again gives 3 again. Entries are only appended here. The null test also matters
// for the search: the entry of a destroyed editor has become null and would match a null argument.
std::int32_t QuelGridWidget::RegisterCustomEditor(QWidget* editor) {
  if (editor == nullptr) return 0;
  for (std::size_t i = 0; i < customEditors_.size(); ++i) {
    if (customEditors_[i] == editor) return static_cast<std::int32_t>(i + 1);
  }
  editor->setParent(this);
  editor->hide();
  customEditors_.emplace_back(editor);
  return static_cast<std::int32_t>(customEditors_.size());
}

// A null editor gives handle 0, which is what the engine is then told.
void QuelGridWidget::SetCustomEditor(QWidget* editor) { grid_.SetCustomhWnd(RegisterCustomEditor(editor)); }

QWidget* QuelGridWidget::CustomEditor(std::int32_t handle) const {
  if (handle <= 0 || static_cast<std::size_t>(handle) > customEditors_.size()) return nullptr;
  // Gives null as well for a valid handle whose editor has since been destroyed.
  return customEditors_[static_cast<std::size_t>(handle) - 1];
}

}  // namespace quel
