/*
 * Loads the selected tasks' styles into one IndividualStyleFields and builds six pages of controls
 * from it. OK runs the other way: StoreControls reads the controls back into fields_, the three
 * styles panes give their change masks, and TakeIndividualStyles gets both. A combo without a
 * current item stands for a value that matches none of its entries, such as one that differs
 * between the tasks, and it is stored as such again. Reset bypasses the fields and works on the
 * tasks directly. FormatIndividualStyles wraps the run and reports how the dialog ended through
 * End().
 */
#include "views/barchart/ui/individual_styles_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/outside_program.h"
#include "platform/string_ids.h"
#include "platform/ui/colour_picker.h"
#include "views/barchart/ui/style_item_icon.h"
#include "views/barchart/ui/styles_pane.h"
#include "views/barchart/view_barchart.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kLineStyleItems = 9;
constexpr int kMultipleBarModes = 4;
// The summary combos' items and the values they stand for.
constexpr int kIgnoreOutlineValues[] = {1, 0};
constexpr int kChildLinkValues[] = {-1, 1, 0};

QString StyleText(unsigned number) { return QString::fromStdString(LoadResString(number)); }

QGroupBox* Group(const char* title, QWidget* parent) { return new QGroupBox(QString::fromLatin1(title), parent); }

// A page of one titled group whose controls sit in a grid.
struct GroupPage {
  QWidget* page;
  QGroupBox* group;
  QGridLayout* grid;
};
// The page has no parent here; addTab hands it to the tab widget, which then owns it with
// everything on it. The stretch keeps the group at the top of a taller page.
GroupPage MakeGroupPage(const char* title) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QGroupBox* group = Group(title, page);
  auto* grid = new QGridLayout(group);
  layout->addWidget(group);
  layout->addStretch(1);
  return {page, group, grid};
}

// Takes two grid columns, caption and control, so an extra button for the same row goes in column
// + 2. The buddy makes the caption's '&' letter move the focus to the control.
void AddRow(QGridLayout* grid, const char* label, QWidget* control, int row, int column = 0) {
  auto* caption = new QLabel(QString::fromLatin1(label), control->parentWidget());
  caption->setBuddy(control);
  grid->addWidget(caption, row, column);
  grid->addWidget(control, row, column + 1);
}

// Turns a stored value into a combo index, the reverse of the table lookups in StoreControls: in
// kChildLinkValues the value 0 gives index 2. A value not in the table gives -1, which leaves the
// combo blank.
template <std::size_t N>
int IndexOfValue(const int (&values)[N], int value) {
  for (std::size_t i = 0; i < N; ++i)
    if (values[i] == value) return static_cast<int>(i);
  return -1;
}

// Unlike the panes of the plain style dialogs, this one is created with the "<default>" entries.
// UpdateControls comes last, once the style and both modes are set.
CStylesPane* MakePane(const ShapeStyle& style, bool symbolMode, bool barMode, QWidget* parent) {
  auto* pane = new CStylesPane(true, parent);
  pane->SetStyle(style);
  pane->Model().symbolMode = symbolMode;
  pane->Model().barMode = barMode;
  pane->UpdateControls();
  return pane;
}

}  // namespace

// fields_ is loaded from the member tasks_, not from the parameter, which has been moved from by
// then. This relies on tasks_ being declared before fields_ in the class, since members are
// initialised in declaration order.
CIndividualStylesDlg::CIndividualStylesDlg(CViewBarchart& view, std::vector<int> tasks, QWidget* parent)
    : QDialog(parent), view_(view), tasks_(std::move(tasks)), fields_(LoadIndividualStyles(view, tasks_)) {
  setWindowTitle(QStringLiteral("Individual Task Style"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  barPane_ = MakePane(fields_.barStyle, fields_.symbolMode, fields_.barMode, tabs_);
  tabs_->addTab(barPane_, StyleText(kStrBarStylesPage));
  tabs_->addTab(MakeBarTextPage(), StyleText(kStrBarTextPage));
  tabs_->addTab(MakeTextStylePage(), StyleText(kStrTextStylePage));
  tabs_->addTab(MakeSymbolPage(0), StyleText(kStrSymbol1Page));
  tabs_->addTab(MakeSymbolPage(1), StyleText(kStrSymbol2Page));
  tabs_->addTab(MakeOtherPage(), StyleText(kStrOtherPage));
  layout->addWidget(tabs_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  reset_ = buttons->addButton(QStringLiteral("&Reset "), QDialogButtonBox::ResetRole);
  auto* help = buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::accepted, this, &CIndividualStylesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CIndividualStylesDlg::reject);
  // A button with the reset role triggers neither accepted nor rejected of the box, so it needs
  // its own connection.
  connect(reset_, &QPushButton::clicked, this, &CIndividualStylesDlg::OnReset);
  connect(help, &QPushButton::clicked, this, [this] {
    if (CBrenmoDoc* plan = view_.GetDocument()) ShowHelpTopic(plan->Context(), "dlgf_indStyles.html");
  });
  layout->addWidget(buttons);
}

QComboBox* CIndividualStylesDlg::FieldCombo(bool dates, int selected, QWidget* parent) {
  // Bar texts carry the field id ("<default>" -1); the symbols' date lists
  // the id + 1 ("<default>" 0).
  const int shift = dates ? 1 : 0;
  auto* combo = new QComboBox(parent);
  combo->addItem(QString::fromStdString(LoadResString(kStrDefaultEntry)), dates ? 0 : -1);
  if (CBrenmoDoc* plan = view_.GetDocument()) {
    const CTaskFields& fields = plan->GetTaskFields();
    for (int id = 0; id < fields.GetCount(); ++id) {
      const CTaskField& field = fields.GetField(id);
      if (dates ? field.OfferDatePoint : field.OfferBarText)
        combo->addItem(QString::fromStdString(field.LongName), id + shift);
    }
  }
  // "Differs" is tested first and leaves the combo blank. Any other negative value selects
  // "<default>", whose data is shift - 1: -1 for bar texts, 0 for dates. Field 7 is looked up as 7
  // among the bar texts and as 8 among the dates. A field that the list does not offer is not
  // found and also leaves the combo blank.
  combo->setCurrentIndex(selected == kStyleDiffers ? -1 : combo->findData(selected < 0 ? shift - 1 : selected + shift));
  return combo;
}

// The items come from one string, split at '#', and a choice is known by its position, so the
// order within the string matters. A position outside the list, negative ones included, shows as
// blank.
QComboBox* CIndividualStylesDlg::ChoiceCombo(unsigned strings, int selected, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  StringArray items;
  SplitTokens(items, LoadResString(strings), U'#');
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
  return combo;
}

// The button shows the "<default>" text while it has no colour; the Default buttons on the text
// page return it to that state with -1.
ColourButton* CIndividualStylesDlg::MakeColour(int colour, QWidget* parent) {
  auto* button = new ColourButton(parent);
  button->SetEmptyText(LoadResString(kStrDefaultEntry));
  button->SetColour(colour);
  button->setMinimumWidth(60);
  return button;
}

QWidget* CIndividualStylesDlg::MakeBarTextPage() {
  const GroupPage texts = MakeGroupPage(" Text Around Bars ");
  // In the order of the barTexts array, with one label for each of its elements.
  const char* labels[] = {"&Top", "&Left", "&Right", "&Inside"};
  for (std::size_t i = 0; i < barTexts_.size(); ++i) {
    barTexts_[i] = FieldCombo(false, fields_.barTexts[i], texts.group);
    AddRow(texts.grid, labels[i], barTexts_[i], static_cast<int>(i));
  }
  return texts.page;
}

QWidget* CIndividualStylesDlg::MakeTextStylePage() {
  const GroupPage options = MakeGroupPage(" Text Options ");
  QGroupBox* group = options.group;
  QGridLayout* grid = options.grid;
  const char* labels[] = {"B&old", "&Italics", "&Underline"};
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    fonts_[i] = ChoiceCombo(kStrDefaultYesNoChoices, fields_.fontAttributes[i], group);
    AddRow(grid, labels[i], fonts_[i], static_cast<int>(i));
  }
  // The reference parameter lets the lambda fill the member itself. The click handler copies the
  // pointer instead, as it runs long after this call has returned.
  const auto colourRow = [&](ColourButton*& button, int colour, const char* label, int row) {
    button = MakeColour(colour, group);
    AddRow(grid, label, button, row);
    auto* reset = new QPushButton(QStringLiteral("&Default"), group);
    connect(reset, &QPushButton::clicked, button, [button] { button->SetColour(-1); });
    grid->addWidget(reset, row, 2);
  };
  colourRow(textColour_, fields_.textColour, "&Color", 3);
  colourRow(backColour_, fields_.backColour, "&Background", 4);
  show_ = ChoiceCombo(kStrIndividualShowChoices, fields_.show, group);
  AddRow(grid, "&Show", show_, 5);
  return options.page;
}

// Called once for each symbol; `symbol` is 0 or 1 and picks the array elements that the page
// fills.
QWidget* CIndividualStylesDlg::MakeSymbolPage(int symbol) {
  const auto i = static_cast<std::size_t>(symbol);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* group = Group(" Symbol Around Bar ", page);
  auto* groupLayout = new QVBoxLayout(group);
  symbolPanes_[i] = MakePane(fields_.symbols[i], true, false, group);
  groupLayout->addWidget(symbolPanes_[i]);
  auto* at = new QGridLayout;
  symbolAt_[i] = FieldCombo(true, fields_.symbolFields[i], group);
  AddRow(at, "S&how at", symbolAt_[i], 0);
  groupLayout->addLayout(at);
  layout->addWidget(group);
  return page;
}

QWidget* CIndividualStylesDlg::MakeOtherPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* lines = Group(" Horizontal Lines ", page);
  auto* lineGrid = new QGridLayout(lines);
  const char* lineLabels[] = {"&Above", "B&elow"};
  for (std::size_t line = 0; line < 2; ++line) {
    QComboBox* combo = MakeLineStyleCombo(true, kLineStyleItems, lines);
    const int style = fields_.lineStyles[line];
    combo->setCurrentIndex(style >= 0 && style < kLineStyleItems ? style : -1);
    lineStyles_[line] = combo;
    ColourButton* colour = MakeColour(fields_.lineColours[line], lines);
    colour->setEnabled(fields_.LineColourUsableOnOpening(line));
    lineColours_[line] = colour;
    AddRow(lineGrid, lineLabels[line], combo, static_cast<int>(line));
    lineGrid->addWidget(colour, static_cast<int>(line), 2);
    // activated fires for the user's choice only, not for setCurrentIndex above. The button's
    // colour is saved first because ChooseLineStyle works on the fields and the button is then set
    // from them; otherwise a colour just picked on the button would be replaced by the older one.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, line](int index) {
      fields_.lineColours[line] = lineColours_[line]->Colour();
      lineColours_[line]->setEnabled(fields_.ChooseLineStyle(line, index));
      lineColours_[line]->SetColour(fields_.lineColours[line]);
    });
  }
  layout->addWidget(lines);

  auto* bars = Group(" Multiple bars  (summary and monitor tasks only) ", page);
  auto* barsLayout = new QVBoxLayout(bars);
  auto* group = new QButtonGroup(bars);
  const char* modes[] = {"&One bar", "O&wn style", "&Child styles", "&All Child Styles"};
  for (int mode = 0; mode < kMultipleBarModes; ++mode) {
    auto* button = new QRadioButton(QString::fromLatin1(modes[mode]), bars);
    // A value outside 0 to 3 checks no button, and StoreControls turns that back into -1.
    button->setChecked(fields_.multipleBars == mode);
    button->setEnabled(fields_.summaryControls);
    group->addButton(button, mode);
    barsLayout->addWidget(button);
    multipleBars_[static_cast<std::size_t>(mode)] = button;
  }
  layout->addWidget(bars);

  auto* summaries = Group(" Summary Tasks ", page);
  auto* summaryGrid = new QGridLayout(summaries);
  // The combo's index is not the stored value: 1 is shown as item 0 and 0 as item 1.
  ignoreOutline_ =
      ChoiceCombo(kStrYesNoChoices, IndexOfValue(kIgnoreOutlineValues, fields_.ignoreOutlineColours), summaries);
  childLinks_ = ChoiceCombo(kStrDefaultYesNoChoices, IndexOfValue(kChildLinkValues, fields_.childLinks), summaries);
  AddRow(summaryGrid, "Ignore summary task outline colors", ignoreOutline_, 0);
  AddRow(summaryGrid, "Show links from children under rolled up summary tasks", childLinks_, 1);
  ignoreOutline_->setEnabled(fields_.summaryControls);
  childLinks_->setEnabled(fields_.summaryControls);
  layout->addWidget(summaries);
  layout->addStretch(1);
  return page;
}

// Reads every control except the styles panes, whose changes accept collects as masks. Disabled
// controls are read as well, so they give back what they were showing.
void CIndividualStylesDlg::StoreControls() {
  for (std::size_t i = 0; i < barTexts_.size(); ++i) {
    const int index = barTexts_[i]->currentIndex();
    fields_.barTexts[i] = index < 0 ? kStyleDiffers : barTexts_[i]->itemData(index).toInt();
  }
  // The index itself is the value here, so a blank combo is stored as -1, as it is for show and
  // the line styles below.
  for (std::size_t i = 0; i < fonts_.size(); ++i) fields_.fontAttributes[i] = fonts_[i]->currentIndex();
  fields_.textColour = textColour_->Colour();
  fields_.backColour = backColour_->Colour();
  fields_.show = show_->currentIndex();
  for (std::size_t i = 0; i < 2; ++i) {
    const int index = symbolAt_[i]->currentIndex();
    // Undoes the shift of the date lists: data 8 becomes field 7, and the 0 of "<default>" becomes
    // -1.
    fields_.symbolFields[i] = index < 0 ? kStyleDiffers : symbolAt_[i]->itemData(index).toInt() - 1;
    fields_.lineStyles[i] = lineStyles_[i]->currentIndex();
    fields_.lineColours[i] = lineColours_[i]->Colour();
  }
  fields_.multipleBars = -1;
  for (int mode = 0; mode < kMultipleBarModes; ++mode)
    if (multipleBars_[static_cast<std::size_t>(mode)]->isChecked()) fields_.multipleBars = mode;
  const int ignore = ignoreOutline_->currentIndex();
  // Blank has to be caught before the table lookup, as -1 is no valid index. The two summary
  // combos store it differently: kNoChoice here, kStyleDiffers for the child links.
  fields_.ignoreOutlineColours = ignore < 0 ? kNoChoice : kIgnoreOutlineValues[ignore];
  const int links = childLinks_->currentIndex();
  fields_.childLinks = links < 0 ? kStyleDiffers : kChildLinkValues[links];
}

// The fields must be filled before TakeIndividualStyles gets them. Cancel needs no counterpart,
// since end_ starts as cancelled and nothing has been written to the tasks.
void CIndividualStylesDlg::accept() {
  StoreControls();
  IndividualStyleFields::ChangeMasks masks;
  masks.bar = barPane_->GetChangeMask();
  for (std::size_t i = 0; i < 2; ++i) masks.symbols[i] = symbolPanes_[i]->GetChangeMask();
  TakeIndividualStyles(view_, tasks_, fields_, masks);
  end_ = IndividualStylesEnd::ok;
  QDialog::accept();
}

// Without a document, or with any answer but Yes, the dialog stays open and unchanged. No is the
// default answer. Edits made in the controls are not stored on this path.
void CIndividualStylesDlg::OnReset() {
  CBrenmoDoc* plan = view_.GetDocument();
  if (plan == nullptr) return;
  PromptRequest request;
  request.text = LoadResString(kStrResetIndividualStylesQuestion);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  if (plan->Context().Prompt().Ask(request).result != PromptResult::Yes) return;
  ResetIndividualStyles(view_, tasks_);
  end_ = IndividualStylesEnd::reset;
  // The dialog's own result for a completed Reset.
  done(5);
}

bool FormatIndividualStyles(CViewBarchart& view, QWidget* parent, const std::function<void(CIndividualStylesDlg&)>& exec) {
  return FormatIndividualTaskStyles(view, [parent, &exec](CViewBarchart& v, const std::vector<int>& tasks) {
    // Each call builds a new dialog for the tasks it is given. The outcome is taken from End(),
    // not from the result of exec(), so OK, Reset and Cancel stay distinct, also when the `exec`
    // replacement drives the dialog without a modal run.
    CIndividualStylesDlg dialog(v, tasks, parent);
    if (exec)
      exec(dialog);
    else
      dialog.exec();
    return dialog.End();
  });
}

}  // namespace quel
