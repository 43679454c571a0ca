/*
 * Builds the settings sheet for one text box or picture, fills its controls from the item and
 * writes them back on OK. The constructor chooses the pages by item.isText, so controls of a page
 * or row that was not built stay null, and later code tests for that. Font and position are edited
 * in the copies font_ and position_, while the other values wait in their controls. accept()
 * gathers all of it: it reads the controls, has StorePosition() bring position_ up to date, then
 * applies that copy to the item. Cancel skips these steps and leaves the item as it was.
 */
#include "views/barchart/ui/free_text_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_fonts.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/barchart/ui/style_item_icon.h"
#include "views/barchart/view_barchart.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

constexpr int kMarginMaximum = 100;
constexpr int kLineWeightMaximum = 20;
constexpr int kBoxSizeMinimum = 5;
constexpr int kBoxSizeMaximum = 100;
constexpr int kLineStyleCount = 6;
constexpr int kVertical = 0;
constexpr int kHorizontal = 1;

// The range is set before the value because a new QSpinBox stops at 99: the other way round, a
// margin of 100 would end up as 99. A value outside the range shows as the nearest limit, so a
// line weight of 0 appears as 1.
QSpinBox* MakeSpin(QWidget* parent, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(minimum, maximum);
  spin->setValue(std::clamp(value, minimum, maximum));
  return spin;
}

// The position in the string list is itself the stored number: accept() writes the current index
// back, so the order of the texts must agree with the item's values. A number past the end shows
// the last entry (7 with three texts selects index 2). The list must hold at least one text, since
// the clamp's upper bound is the count less one.
QComboBox* MakeChoices(QWidget* parent, unsigned int number, int value) {
  auto* combo = new QComboBox(parent);
  StringArray texts;
  LoadStringList(texts, number);
  for (const std::string& text : texts) combo->addItem(QString::fromStdString(text));
  combo->setCurrentIndex(std::clamp(value, 0, combo->count() - 1));
  return combo;
}

}  // namespace

// The sheet keeps a reference to the item, which must outlive it. font_ and position_ are filled
// in the initializer list because the page builders called below already read them.
CFreeTextSheet::CFreeTextSheet(CFreeTextItem& item, CViewBarchart* view, QWidget* parent)
    : QDialog(parent),
      item_(item),
      view_(view),
      font_(FreeTextFont::FromItem(item)),
      position_(FreeTextPosition::FromItem(item)) {
  const bool picture = item.isText == 0;
  setWindowTitle(QString::fromStdString(LoadResString(picture ? kStrPictureSettings : kStrFreeTextSettings)));
  tabs_ = new QTabWidget(this);
  if (picture) {
    tabs_->addTab(MakeSizePage(true), QStringLiteral("&Size and Position"));
    tabs_->addTab(MakeStylePage(true), QStringLiteral("Box Style"));
  } else {
    tabs_->addTab(MakeTextPage(), QStringLiteral("&Text"));
    tabs_->addTab(MakeStylePage(false), QStringLiteral("Box Style"));
    // A single & in a tab title marks the shortcut letter; the doubled one here shows as a plain
    // ampersand.
    tabs_->addTab(MakeSizePage(false), QStringLiteral("Size && Position"));
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* help = buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFreeTextSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFreeTextSheet::reject);
  // `picture` is captured by value, as the click comes long after the constructor's local is gone.
  // The help call needs the document's context, so without a view or document the button does
  // nothing.
  connect(help, &QPushButton::clicked, this, [this, picture] {
    if (view_ != nullptr && view_->GetDocument() != nullptr)
      ShowHelpTopic(view_->GetDocument()->Context(), picture ? "dlge_picture.html" : "dlge_textBox.html");
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  tabs_->setCurrentIndex(0);
}

QWidget* CFreeTextSheet::MakeTextPage() {
  auto* textPage = new QWidget(tabs_);
  auto* textLayout = new QVBoxLayout(textPage);
  textLayout->addWidget(new QLabel(QStringLiteral("Box Contents:"), textPage));
  contents_ = new QPlainTextEdit(QString::fromStdString(item_.text), textPage);
  textLayout->addWidget(contents_);
  auto* marginBox = new QGroupBox(QStringLiteral("Internal Margin"), textPage);
  auto* marginLayout = new QGridLayout(marginBox);
  // The order left, top, bottom, right is shared by margins_, the Margin() accessor and the fixed
  // indexes in accept(). Change it in all of them or the margins swap sides.
  const std::array<int, 4> margins{item_.marginLeft, item_.marginTop, item_.marginBottom, item_.marginRight};
  const std::array<const char*, 4> marginNames{"Left", "Top", "Bottom", "Right"};
  for (std::size_t side = 0; side < margins_.size(); ++side) {
    margins_[side] = MakeSpin(marginBox, 0, kMarginMaximum, margins[side]);
    // Two margins go on a row, each taking a label column and a spin box column: side 1 lands at
    // row 0, columns 2 and 3, and side 2 at row 1, columns 0 and 1.
    const int row = static_cast<int>(side) / 2;
    const int column = static_cast<int>(side) % 2 * 2;
    marginLayout->addWidget(new QLabel(QString::fromLatin1(marginNames[side]), marginBox), row, column);
    marginLayout->addWidget(margins_[side], row, column + 1);
  }
  textLayout->addWidget(marginBox);
  auto* justifyRow = new QFormLayout();
  justification_ = MakeChoices(textPage, kStrJustificationChoices, item_.justification);
  justifyRow->addRow(QStringLiteral("Justification:"), justification_);
  textLayout->addLayout(justifyRow);
  fontButton_ = new QPushButton(QStringLiteral("Font..."), textPage);
  // Push buttons in a QDialog are auto-default, so without this Enter could open the font dialog
  // instead of pressing OK.
  fontButton_->setAutoDefault(false);
  connect(fontButton_, &QPushButton::clicked, this, &CFreeTextSheet::ChooseFont);
  textLayout->addWidget(fontButton_, 0, Qt::AlignLeft);
  // Comes after contents_ is made, because ShowFont() returns at once while that pointer is null.
  ShowFont();
  return textPage;
}

// For a picture the back colour and transparency controls are left out and their pointers stay
// null. accept() tests backColour_ alone for the pair, so the two must be made together.
QWidget* CFreeTextSheet::MakeStylePage(bool picture) {
  auto* stylePage = new QWidget(tabs_);
  auto* styleLayout = new QFormLayout(stylePage);
  if (!picture) {
    backColour_ = new ColourButton(stylePage);
    backColour_->SetColour(static_cast<int>(item_.boxBackColor));
    styleLayout->addRow(QStringLiteral("&Back Color"), backColour_);
    transparent_ = new QCheckBox(QStringLiteral("&Transparent"), stylePage);
    transparent_->setChecked(item_.transparent != 0);
    styleLayout->addRow(transparent_);
  }
  lineColour_ = new ColourButton(stylePage);
  lineColour_->SetColour(static_cast<int>(item_.lineColor));
  styleLayout->addRow(QStringLiteral("Line &Color"), lineColour_);
  lineStyle_ = MakeLineStyleCombo(false, kLineStyleCount, stylePage);
  // The combo index is the stored style number, held to 0 to 5: a stored 9 selects entry 5.
  lineStyle_->setCurrentIndex(std::clamp(item_.lineStyle, 0, kLineStyleCount - 1));
  styleLayout->addRow(QStringLiteral("Line &Style"), lineStyle_);
  lineWeight_ = MakeSpin(stylePage, 1, kLineWeightMaximum, item_.lineWeight);
  styleLayout->addRow(QStringLiteral("Line &Weight"), lineWeight_);
  return stylePage;
}

// Both anchors are built by one loop, and the anchor number (0 vertical, 1 horizontal) indexes the
// local arrays as well as fromTask_, fromPage_ and anchorTasks_. StorePosition() and
// AnchorChanged() rely on the same numbering.
QWidget* CFreeTextSheet::MakeSizePage(bool picture) {
  auto* sizePage = new QWidget(tabs_);
  auto* layout = new QVBoxLayout(sizePage);
  const char* titles[] = {"Vertical Positioning", "Horizontal Positioning"};
  const bool fromPage[] = {position_.vertFromPage, position_.horizFromPage};
  const std::string* taskIds[] = {&position_.vertTaskId, &position_.horizTaskId};
  CBrenmoDoc* plan = view_ != nullptr ? view_->GetDocument() : nullptr;
  for (int anchor = kVertical; anchor <= kHorizontal; ++anchor) {
    const auto a = static_cast<std::size_t>(anchor);
    auto* group = new QGroupBox(QString::fromLatin1(titles[a]), sizePage);
    auto* grid = new QGridLayout(group);
    // Radio buttons under one parent exclude each other unless they are grouped. The horizontal
    // box also holds the Start, Center and Finish buttons, so without separate groups picking a
    // date would clear "From task:".
    auto* choice = new QButtonGroup(group);
    fromTask_[a] = new QRadioButton(QStringLiteral("From task:"), group);
    fromPage_[a] = new QRadioButton(QStringLiteral("From page"), group);
    choice->addButton(fromTask_[a]);
    choice->addButton(fromPage_[a]);
    anchorTasks_[a] = new QComboBox(group);
    if (plan != nullptr)
      for (int i = 0; i < plan->GetTaskCount(); ++i)
        if (const CTask* task = plan->GetTask(i)) anchorTasks_[a]->addItem(QString::fromStdString(task->ID));
    // A combo selects its first entry as it is filled. findText() gives -1 for an ID that is not
    // listed, and setting -1 clears that selection, so a wrong task is not shown as the anchor.
    anchorTasks_[a]->setCurrentIndex(anchorTasks_[a]->findText(QString::fromStdString(*taskIds[a])));
    (fromPage[a] ? fromPage_[a] : fromTask_[a])->setChecked(true);
    anchorTasks_[a]->setEnabled(!fromPage[a]);
    grid->addWidget(fromTask_[a], 0, 0);
    grid->addWidget(anchorTasks_[a], 0, 1);
    grid->addWidget(fromPage_[a], 2, 0);
    // clicked, and activated for the combo, fire on user action and not on setChecked() or
    // setCurrentIndex(). Building the page therefore raises no warning, and AnchorChanged() can
    // select a task without calling itself again.
    connect(fromTask_[a], &QRadioButton::clicked, this, [this, anchor] { AnchorChanged(anchor); });
    connect(fromPage_[a], &QRadioButton::clicked, this, [this, anchor] { AnchorChanged(anchor); });
    connect(anchorTasks_[a], qOverload<int>(&QComboBox::activated), this, [this, anchor] { AnchorChanged(anchor); });
    if (anchor == kHorizontal) {
      auto* dates = new QHBoxLayout;
      dates_ = new QButtonGroup(group);
      const char* names[] = {"Start", "Center", "Finish"};
      for (int align = 0; align < 3; ++align) {
        auto* button = new QRadioButton(QString::fromLatin1(names[align]), group);
        button->setChecked(position_.horizAlign == align);
        // The button id is the horizAlign value: 0 start, 1 center, 2 finish. With a value outside
        // these no button is checked, and StorePosition() then leaves the stored one alone.
        dates_->addButton(button, align);
        dates->addWidget(button);
        anchorDates_[static_cast<std::size_t>(align)] = button;
      }
      grid->addLayout(dates, 1, 1);
    }
    layout->addWidget(group);
  }
  auto* sizes = new QFormLayout;
  // The spin box may show a clamped size while position_ keeps the real one; StorePosition()
  // compares the two to tell whether the user changed it.
  height_ = MakeSpin(sizePage, kBoxSizeMinimum, kBoxSizeMaximum, position_.height);
  width_ = MakeSpin(sizePage, kBoxSizeMinimum, kBoxSizeMaximum, position_.width);
  sizes->addRow(QStringLiteral("Height:"), height_);
  sizes->addRow(QStringLiteral("Width:"), width_);
  layout->addLayout(sizes);
  if (picture) {
    lockAspect_ = new QCheckBox(QStringLiteral("Lock aspect ratio"), sizePage);
    lockAspect_->setChecked(position_.lockAspectRatio);
    resetDimensions_ = new QPushButton(QStringLiteral("Reset Dimensions"), sizePage);
    resetDimensions_->setAutoDefault(false);
    // position_ is reset first and the spin boxes follow it. If the height becomes 240 the box
    // shows 100, and OK still keeps 240 because 100 is just its clamped form.
    connect(resetDimensions_, &QPushButton::clicked, this, [this] {
      position_.ResetDimensions();
      height_->setValue(position_.height);
      width_->setValue(position_.width);
    });
    layout->addWidget(lockAspect_);
    layout->addWidget(resetDimensions_, 0, Qt::AlignLeft);
  }
  layout->addStretch(1);
  return sizePage;
}

// Shows the text in its font without touching the item: the font is put together in a scratch
// item, starting from the item's logFont and overlaid with font_ once the user has chosen one.
void CFreeTextSheet::ShowFont() {
  if (contents_ == nullptr) return;
  CFreeTextItem preview;
  preview.logFont = item_.logFont;
  if (fontChanged_) font_.ApplyTo(preview);
  contents_->setFont(ToQFont(preview.logFont));
  QPalette palette = contents_->palette();
  // The red part is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128,
  // blue 255.
  const ColourRef c = font_.colour;
  palette.setColor(QPalette::Text, QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                          static_cast<int>((c >> 16) & 0xFF)));
  contents_->setPalette(palette);
}

// Works on a copy, so a cancelled font dialog leaves font_ alone. With neither a runner nor a
// document to open the dialog with, `ok` stays false and nothing changes.
void CFreeTextSheet::ChooseFont() {
  FreeTextFont chosen = font_;
  bool ok = false;
  if (fontRunner_) {
    ok = fontRunner_(chosen);
  } else if (view_ != nullptr && view_->GetDocument() != nullptr) {
    CFontDlg dialog(view_->GetDocument()->Context(), this);
    dialog.faceName = chosen.face;
    dialog.pointSize = chosen.pointSize;
    dialog.bold = chosen.bold;
    dialog.italic = chosen.italic;
    dialog.underline = chosen.underline;
    dialog.color = chosen.colour;
    dialog.Load();
    ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
      chosen.face = dialog.faceName;
      chosen.pointSize = dialog.pointSize;
      chosen.bold = dialog.bold;
      chosen.italic = dialog.italic;
      chosen.underline = dialog.underline;
      chosen.colour = dialog.color;
    }
  }
  if (!ok) return;
  font_ = chosen;
  // accept() applies font_ to the item only when this is set, so pressing OK without choosing a
  // font leaves the item's logFont as it was.
  fontChanged_ = true;
  ShowFont();
}

void CFreeTextSheet::AnchorChanged(int anchor) {
  const auto a = static_cast<std::size_t>(anchor);
  anchorTasks_[a]->setEnabled(fromTask_[a]->isChecked());
  // "From task:" with no task picked takes the task on the box's row (the
  // first one below the last row), so the box stays on a task it shows with.
  if (fromTask_[a]->isChecked() && anchorTasks_[a]->currentIndex() < 0 && anchorTasks_[a]->count() > 0)
    anchorTasks_[a]->setCurrentIndex(std::max(0, anchorTasks_[a]->findText(QString::fromStdString(TaskOnBoxRow()))));
  // The box shows only while its task does: say so when the chosen one
  // does not.
  const std::string id = anchorTasks_[a]->currentText().toStdString();
  // The check needs a view and a chosen task. The message only informs: the chosen task stays
  // selected, and OK stores it.
  if (view_ == nullptr || id.empty() || AnchorTaskShown(*view_, id)) return;
  CBrenmoDoc* plan = view_->GetDocument();
  if (plan == nullptr) return;
  PromptRequest request;
  request.text = LoadResString(kStrAnchorTaskNotShown);
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Warning;
  plan->Context().Prompt().Ask(request);
}

// The box position counts five units to a row, so rowPos 12 lies in row 2. A negative position, or
// a row that yields no valid task index, gives an empty ID, on which AnchorChanged() falls back to
// the first listed task.
std::string CFreeTextSheet::TaskOnBoxRow() const {
  CBrenmoDoc* plan = view_ != nullptr ? view_->GetDocument() : nullptr;
  if (plan == nullptr || item_.rowPos < 0) return {};
  const int task = view_->GetTaskAtRow(item_.rowPos / 5);
  if (task < 0 || task >= plan->GetTaskCount()) return {};
  return plan->GetTask(task)->ID;
}

// Fills position_ and not the item, so accept() must call this before position_.ApplyTo(). The
// anchor and size controls exist for both kinds of item; just the aspect lock needs a null test.
void CFreeTextSheet::StorePosition() {
  position_.vertFromPage = fromPage_[kVertical]->isChecked();
  position_.vertTaskId = anchorTasks_[kVertical]->currentText().toStdString();
  position_.horizFromPage = fromPage_[kHorizontal]->isChecked();
  position_.horizTaskId = anchorTasks_[kHorizontal]->currentText().toStdString();
  if (dates_->checkedId() >= 0) position_.horizAlign = dates_->checkedId();
  // A size is kept unless the user changed it: a box sized with the mouse,
  // or a picture's inserted size, may lie outside the page's range.
  const auto take = [](const QSpinBox* spin, int& size) {
    // With a stored size of 140 the spin box starts at 100. Left there it equals the clamped size
    // and 140 is kept; set to 60 it differs, and 60 is stored.
    if (spin->value() != std::clamp(size, kBoxSizeMinimum, kBoxSizeMaximum)) size = spin->value();
  };
  take(height_, position_.height);
  take(width_, position_.width);
  if (lockAspect_ != nullptr) position_.lockAspectRatio = lockAspect_->isChecked();
}

// The item is complete before QDialog::accept() closes the sheet, so whoever ran it can read the
// item as soon as the run returns.
void CFreeTextSheet::accept() {
  if (contents_ != nullptr) {
    item_.text = contents_->toPlainText().toStdString();
    item_.marginLeft = margins_[0]->value();
    item_.marginTop = margins_[1]->value();
    item_.marginBottom = margins_[2]->value();
    item_.marginRight = margins_[3]->value();
    item_.justification = justification_->currentIndex();
    if (fontChanged_) font_.ApplyTo(item_);
  }
  if (backColour_ != nullptr) {
    // A negative colour from the button counts as no choice and keeps the item's own; the line
    // colour below follows the same rule.
    if (backColour_->Colour() >= 0) item_.boxBackColor = static_cast<ColourRef>(backColour_->Colour());
    item_.transparent = transparent_->isChecked() ? 1 : 0;
  }
  if (lineColour_->Colour() >= 0) item_.lineColor = static_cast<ColourRef>(lineColour_->Colour());
  item_.lineStyle = lineStyle_->currentIndex();
  item_.lineWeight = lineWeight_->value();
  StorePosition();
  position_.ApplyTo(item_);
  QDialog::accept();
}

// The result is just what the run reports. A replacement `exec` must call the sheet's accept()
// itself if the item is to change, since returning true alone writes nothing.
bool RunFreeTextSheet(CFreeTextItem& item, CViewBarchart* view, QWidget* parent,
                      const std::function<bool(CFreeTextSheet&)>& exec) {
  CFreeTextSheet sheet(item, view, parent);
  return exec ? exec(sheet) : sheet.exec() == QDialog::Accepted;
}

}  // namespace quel
