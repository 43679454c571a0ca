/*
 * Keeps the rule grid, the table of named filters its rows refer to, and the controls showing the
 * current row in step with each other. Cell edits arrive as grid requests, row changes through the
 * focus hook; changes to the template enable the Save button, whose enabled state doubles as the
 * page's changed flag. A template comes in as text from the plan, the profile or a file and
 * replaces rows and filters together. On the way out the rows are checked, then the template is
 * stored, and Apply Template alone goes on to apply the rows to the plan.
 */
#include "document/risk/quick/ui/risk_quick_template_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_library.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/definitions/ui/filter_dialog.h"
#include "document/document_messages.h"
#include "document/risk/quick/quick_risk_template.h"
#include "document/risk/quick/quick_risk_template_apply.h"
#include "document/string_ids.h"
#include "platform/outside_program.h"
#include "platform/profile/profile.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

// Given to both the load and the save dialog, so the two work on the same kind of definition file.
constexpr int kQuickRiskTemplateType = 31;

// Each setting missing from the profile falls back to the value QuickRiskRowDefaults starts with;
// without a profile all four do.
QuickRiskRowDefaults ProfileRowDefaults(const Profile* profile) {
  QuickRiskRowDefaults defaults;
  if (profile == nullptr) return defaults;
  defaults.minimum = profile->GetProfileInt("Risk", "QuickRiskMinPercent", defaults.minimum);
  defaults.mostLikely = profile->GetProfileInt("Risk", "QuickRiskMLPercent", defaults.mostLikely);
  defaults.maximum = profile->GetProfileInt("Risk", "QuickRiskMaxPercent", defaults.maximum);
  defaults.distribution = profile->GetProfileInt("Risk", "QuickRiskDistribution", defaults.distribution);
  return defaults;
}

// Anything but Yes, closing the prompt included, counts as a refusal.
bool Confirm(ApplicationContext& context, std::string text) {
  return ShowDocumentMessage(context, std::move(text), PromptButtons::YesNo, PromptIcon::Question).result ==
         PromptResult::Yes;
}

}  // namespace

CRiskQuickDlgAdv::CRiskQuickDlgAdv(CBrenmoDoc& plan, QDialog& frame, const std::string& templatePath)
    : CRiskQuickPage(&frame), plan_(plan), frame_(frame),
      grid_(plan, [this](QuickRiskGridRequest request) { OnGridRequest(request); }) {
  // The grid gets its defaults before the view is built on its cells and before a template fills
  // its rows.
  grid_.SetUp(ProfileRowDefaults(plan_.Context().GetProfile()));

  auto* layout = new QVBoxLayout(this);
  view_ = new GridWidget(grid_.Cells(), this);
  view_->setObjectName(QStringLiteral("1836"));
  view_->SetUseModelWidths(true);
  // The model's first row is the header.
  view_->horizontalHeader()->hide();
  view_->verticalHeader()->hide();
  // The grid hears of the new focus cell first, so that CellEntered reads the row with the grid
  // already on it.
  view_->SetFocusCellHook([this](int row, int column) {
    grid_.FocusCell(row, column);
    CellEntered(row, column);
  });
  layout->addWidget(view_, 1);

  auto* rowButtons = new QHBoxLayout;
  rowButtons->addStretch();
  up_ = new QPushButton(QStringLiteral("Move Up"), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  down_ = new QPushButton(QStringLiteral("Move Down"), this);
  // Disabled until a rule row is entered; CellEntered then decides for each button by the row's
  // position.
  for (QPushButton* button : {up_, delete_, down_}) {
    button->setEnabled(false);
    rowButtons->addWidget(button);
  }
  rowButtons->addStretch();
  layout->addLayout(rowButtons);
  connect(up_, &QPushButton::clicked, this, [this] { MoveRow(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveRow(1); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteRow(); });

  auto* lower = new QGridLayout;
  auto* descriptionLabel = new QLabel(QStringLiteral("Description:"), this);
  description_ = new QPlainTextEdit(this);
  description_->setEnabled(false);
  description_->setMaximumHeight(60);
  descriptionLabel->setBuddy(description_);
  lower->addWidget(descriptionLabel, 0, 0);
  lower->addWidget(description_, 1, 0, 1, 4);
  connect(description_, &QPlainTextEdit::textChanged, this, [this] {
    // CellEntered also fills this box, which fires the same signal. The focus test lets only the
    // user's typing through; without it, merely walking over the rows would write texts back and
    // mark the template changed. Row 0 is the header, and -1 means no row.
    if (!description_->hasFocus() || currentRow_ < 1) return;
    std::string text = description_->toPlainText().toStdString();
    // Rows keep line breaks as CR LF.
    std::string crlf;
    // "a\nb" is stored as "a\r\nb"; CellEntered strips the CR again before showing the text.
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    grid_.Cells().SetItemText(currentRow_, kQuickRiskDescriptionColumn, crlf);
    // The text went straight into the cells, so the view's model has to be told which cell to
    // redraw.
    view_->ItemModel().CellChanged(currentRow_, kQuickRiskDescriptionColumn);
    MarkChanged();
  });
  useAsDefault_ = new QCheckBox(QStringLiteral("Use as default for new projects"), this);
  lower->addWidget(useAsDefault_, 2, 0, 1, 2);
  auto* clearAll = new QPushButton(QStringLiteral("Clear All"), this);
  auto* load = new QPushButton(QStringLiteral("Load..."), this);
  save_ = new QPushButton(QStringLiteral("Save..."), this);
  save_->setEnabled(false);
  lower->addWidget(clearAll, 3, 0);
  lower->addWidget(load, 3, 1);
  lower->addWidget(save_, 3, 2);
  layout->addLayout(lower);

  auto* buttons = new QHBoxLayout;
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  apply_ = new QPushButton(QStringLiteral("Apply Template"), this);
  auto* ok = new QPushButton(QStringLiteral("Save and Exit"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch();
  for (QPushButton* button : {apply_, ok, cancel, help}) buttons->addWidget(button);
  layout->addLayout(buttons);

  connect(clearAll, &QPushButton::clicked, this, [this] {
    if (Confirm(plan_.Context(), LoadResString(kStrQuickRiskClearAllQuestion))) ClearAll();
  });
  connect(load, &QPushButton::clicked, this, [this] {
    CDocFileSelectorDlg dialog(plan_.Context(), kQuickRiskTemplateType, {}, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.GetSelectedPath().empty())
      LoadTemplateFile(dialog.GetSelectedPath().string());
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    CDocFileDlg dialog(plan_.Context(), kQuickRiskTemplateType, this);
    if (dialog.exec() == QDialog::Accepted) SaveTemplateFile(dialog.GetDefinitionPath().string());
  });
  connect(apply_, &QPushButton::clicked, this, [this] { ApplyTemplate(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  // Cancel does not pass through CheckAndStore, so edits made since the last Apply Template are
  // not stored.
  connect(cancel, &QPushButton::clicked, &frame_, [this] { frame_.reject(); });
  connect(help, &QPushButton::clicked, this,
          [this] { ShowHelpTopic(plan_.Context(), "dlgr_tempQuickRisk.html"); });

  // Reading a template sets the Save button and refreshes the view, so it has to wait until all
  // controls exist. If the read fails, the grid stays as SetUp left it.
  if (templatePath.empty())
    ReadTemplateText(StoredQuickRiskTemplate(plan_, plan_.Context().GetProfile()));
  else
    LoadTemplateFile(templatePath);
  // Must follow the template: reading one clears the filter table, and a filter the template
  // brought wins over a folder filter of the same name.
  AddFolderFilters();
  Refresh();
}

void CRiskQuickDlgAdv::AddFolderFilters() {
  const std::filesystem::path folder = GetDefinitionFolder(plan_.Context(), true);
  for (const std::string& file : ListDefinitionNames(folder, "flt")) {
    const std::filesystem::path path = MakeDefinitionPath(folder, file, "flt");
    std::unique_ptr<CFilter> filter = ReadFilterFile(plan_.Context(), &plan_.GetTaskFields(), path);
    // A filter file that gives no filter is skipped without a message, so it cannot keep the page
    // from opening.
    if (filter == nullptr) continue;
    // A filter without a description goes by its file name, as the table needs a name to find it
    // under.
    const std::string name = filter->GetDescription().empty() ? path.filename().string() : filter->GetDescription();
    if (grid_.HasFilterEntry(name)) continue;
    grid_.PutFilter(name, QuickRiskFilterEntry{*filter, false});
  }
}

CRiskQuickDlgAdv::~CRiskQuickDlgAdv() = default;

// Besides rows and filters the text carries the Save button's state, so a template stored in the
// plan with unsaved edits comes back with Save enabled. Callers must therefore set the button
// before they ask for the text.
std::string CRiskQuickDlgAdv::TemplateText() const {
  QuickRiskTemplate quickTemplate;
  quickTemplate.overwrite = overwrite_;
  quickTemplate.isSaved = save_->isEnabled() ? 1 : 0;
  quickTemplate.rows = grid_.Rows();
  for (const QuickRiskFilterEntry* entry : grid_.Filters()) quickTemplate.filters.push_back(*entry);
  return WriteQuickRiskTemplate(quickTemplate);
}

// Parses into a local template first: unusable text returns false with the page's rows, filters
// and flags untouched.
bool CRiskQuickDlgAdv::ReadTemplateText(const std::string& text) {
  QuickRiskTemplate read;
  if (!ReadQuickRiskTemplate(text, &plan_.GetTaskFields(), read)) return false;
  overwrite_ = read.overwrite;
  save_->setEnabled(read.isSaved != 0);
  // Filters first, so that the rows' counts find them.
  grid_.ClearFilters();
  for (QuickRiskFilterEntry& entry : read.filters) {
    // Copied before the entry is moved away. Removing the name first means that of two entries
    // with the same description the later one stays.
    const std::string name = entry.filter.GetDescription();
    grid_.RemoveFilter(name);
    grid_.PutFilter(name, std::move(entry));
  }
  grid_.LoadRows(read.rows);
  // The old index would point into the replaced rows; -1 makes MoveRow and DeleteRow do nothing
  // until a cell is entered.
  currentRow_ = -1;
  Refresh();
  return true;
}

// Two failures are told apart: a file that cannot be read shows the file error, and one that reads
// but does not parse shows the "not usable" message. The page keeps its template in both cases.
bool CRiskQuickDlgAdv::LoadTemplateFile(const std::string& path) {
  std::string text;
  CFileException error;
  if (!LoadQuickRiskTemplateFile(path, text, error)) {
    GetFileExceptionText(plan_.Context(), error, true, false);
    return false;
  }
  if (!ReadTemplateText(text)) {
    ShowDocumentMessage(plan_.Context(), LoadResString(kStrFileNotUsable));
    return false;
  }
  return true;
}

bool CRiskQuickDlgAdv::SaveTemplateFile(const std::string& path) {
  CFileException error;
  // Disabled before TemplateText runs, so that the file records a template without unsaved changes
  // and loads with Save disabled. A failed write enables the button again.
  save_->setEnabled(false);
  if (!SaveQuickRiskTemplateFile(path, TemplateText(), error)) {
    save_->setEnabled(true);
    GetFileExceptionText(plan_.Context(), error, true, false);
    return false;
  }
  plan_.RebuildDefinitionMenus();
  return true;
}

// Shared by Apply Template and Save and Exit. When the check has a message, Cancel returns false
// before anything is stored and leaves `rows` as it was; OK goes on with the rows the check
// returned. Without a message no prompt appears.
bool CRiskQuickDlgAdv::CheckAndStore(std::vector<int>& rows) {
  const QuickRiskRowCheck check = CheckQuickRiskRows(grid_);
  if (!check.message.empty() &&
      ShowDocumentMessage(plan_.Context(), check.message, PromptButtons::OkCancel).result != PromptResult::Ok)
    return false;
  rows = check.rows;
  StoreQuickRiskTemplate(plan_, plan_.Context().GetProfile(), TemplateText(), useAsDefault_->isChecked());
  return true;
}

// The template is already stored when the rows are applied, so the plan keeps the rules that
// produced its risks. The count in the closing message is what ApplyQuickRiskRows returned.
bool CRiskQuickDlgAdv::ApplyTemplate() {
  plan_.RebuildDefinitionMenus();
  std::vector<int> rows;
  if (!CheckAndStore(rows)) return false;
  const int count = ApplyQuickRiskRows(grid_, rows);
  plan_.UpdateViewBases(nullptr, 3);
  ShowDocumentMessage(plan_.Context(), Format(LoadResString(kStrQuickRiskTemplateApplied), count),
                      PromptButtons::Ok, PromptIcon::Information);
  return true;
}

// Stores the rules without applying them: the checked rows are not used further here. A cancelled
// check keeps the frame open.
void CRiskQuickDlgAdv::OnOK() {
  plan_.RebuildDefinitionMenus();
  std::vector<int> rows;
  if (CheckAndStore(rows)) frame_.accept();
}

void CRiskQuickDlgAdv::ClearAll() {
  grid_.ClearFilters();
  // One row is the header, which stays; the empty row after it gives the user a place to start a
  // new rule.
  grid_.Cells().SetRowCount(1);
  grid_.AddEmptyRow();
  description_->clear();
  description_->setEnabled(false);
  currentRow_ = -1;
  MarkChanged();
  Refresh();
}

// `by` is -1 or 1 from the buttons. With row 1 current, -1 gives row 0, the header, and is
// refused; a target past RuleRowCount is refused too.
void CRiskQuickDlgAdv::MoveRow(int by) {
  const int row = currentRow_;
  const int other = row + by;
  if (row < 1 || other < 1 || other > grid_.RuleRowCount()) return;
  grid_.SwapRows(row, other);
  // The current row follows the moved rule, so pressing the button again moves the same rule
  // further.
  currentRow_ = other;
  MarkChanged();
  Refresh();
  view_->setCurrentIndex(view_->model()->index(other, kQuickRiskFieldColumn));
  // Works out the buttons again for the new position: a rule moved to row 1 can no longer move up.
  CellEntered(other, kQuickRiskFieldColumn);
}

void CRiskQuickDlgAdv::DeleteRow() {
  const int row = currentRow_;
  if (row < 1 || row > grid_.RuleRowCount()) return;
  if (!Confirm(plan_.Context(), LoadResString(kStrQuickRiskDeleteRowQuestion))) return;
  grid_.Cells().DeleteRow(row);
  MarkChanged();
  Refresh();
  // The rule below has moved up into this index, so its description and buttons are shown. After
  // deleting row 2 of three rules, the former row 3 is entered as row 2.
  if (row <= grid_.RuleRowCount()) CellEntered(row, kQuickRiskFieldColumn);
  else delete_->setEnabled(false);
}

// Brings the description box and the three row buttons in line with the row. Row 0, the header,
// empties and disables them all.
void CRiskQuickDlgAdv::CellEntered(int row, int column) {
  (void)column;
  currentRow_ = row;
  if (row < 1) {
    description_->clear();
    description_->setEnabled(false);
    for (QPushButton* button : {up_, down_, delete_}) button->setEnabled(false);
    return;
  }
  std::string text = grid_.Cells().GetItemText(row, kQuickRiskDescriptionColumn);
  std::erase(text, '\r');
  description_->setPlainText(QString::fromStdString(text));
  // A row without a field chosen is not a rule yet and takes no description.
  description_->setEnabled(!grid_.Cells().GetItemText(row, kQuickRiskFieldColumn).empty());
  // With four grid rows, header included, row 3 is the last: it can be neither deleted nor moved
  // down, while row 2 can be deleted and moves down only if it lies before the last rule row.
  const bool lastRow = row == grid_.Cells().RowCount() - 1;
  up_->setEnabled(row > 1);
  down_->setEnabled(!lastRow && row < grid_.RuleRowCount());
  delete_->setEnabled(!lastRow);
}

// Called from inside the grid's own handling of an edit. Refreshes and dialogs are therefore
// queued on the page and run from the event loop after that handling has returned; run directly,
// they would rebuild cells or open a modal dialog in the middle of it.
void CRiskQuickDlgAdv::OnGridRequest(QuickRiskGridRequest request) {
  switch (request) {
    case QuickRiskGridRequest::Changed:
      MarkChanged();
      // Rows, counts and states may all have changed.
      QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
      break;
    case QuickRiskGridRequest::ShowDescription:
      if (currentRow_ >= 1) CellEntered(currentRow_, kQuickRiskFieldColumn);
      break;
    case QuickRiskGridRequest::NewFilter:
      QMetaObject::invokeMethod(this, [this] { EditFilter(true); }, Qt::QueuedConnection);
      break;
    case QuickRiskGridRequest::EditFilter:
      QMetaObject::invokeMethod(this, [this] { EditFilter(false); }, Qt::QueuedConnection);
      break;
    case QuickRiskGridRequest::DeleteFilter:
      QMetaObject::invokeMethod(this, [this] { DeleteFilter(); }, Qt::QueuedConnection);
      break;
  }
}

void CRiskQuickDlgAdv::EditFilter(bool isNew) {
  // This runs queued, so the row is taken from the grid's focus cell, with the last entered row as
  // the fallback when the focus is on no rule row.
  const int row = grid_.Cells().FocusCell().row >= 1 ? grid_.Cells().FocusCell().row : currentRow_;
  if (row < 1) return;
  const std::string oldName = isNew ? std::string() : grid_.FilterNameInHand();
  const QuickRiskFilterEntry* existing = isNew ? nullptr : grid_.FindFilter(oldName);
  if (!isNew && existing == nullptr) return;
  CFilterDlg dialog(plan_, FilterCriteriaTable::Mode::list, false, this);
  std::string names;
  // The edited filter's own name is left out, so the list holds only the other filters' names,
  // each ended by a tab.
  for (const QuickRiskFilterEntry* entry : grid_.Filters())
    if (entry->filter.GetDescription() != oldName) names += entry->filter.GetDescription() + '\t';
  dialog.Table().existingNames = names;
  if (existing != nullptr) {
    dialog.GetFilter() = existing->filter;
  } else {
    // Proposes the first free number: with the names for 1 and 2 taken, the new filter gets the
    // one for 3.
    int n = 1;
    while (grid_.HasFilterEntry(Format(LoadResString(kStrQuickRiskFilterName), n))) ++n;
    dialog.GetFilter() = CFilter(&plan_.GetTaskFields());
    dialog.GetFilter().SetDescription(Format(LoadResString(kStrQuickRiskFilterName), n));
  }
  std::string shown = oldName;
  if (dialog.exec() == QDialog::Accepted) {
    // `existing` points into the filter table, so its `local` flag is copied here, before
    // RemoveFilter drops that entry.
    QuickRiskFilterEntry entry{dialog.GetFilter(), existing != nullptr && existing->local};
    shown = entry.filter.GetDescription().empty() ? oldName : entry.filter.GetDescription();
    // A rename must not leave the filter under its old name as well; the second removal clears any
    // entry already under the new one.
    if (!isNew) grid_.RemoveFilter(oldName);
    grid_.RemoveFilter(shown);
    grid_.PutFilter(shown, std::move(entry));
    MarkChanged();
  }
  // Reached after Cancel too: an edited filter's cell gets its old name back, and the cell of a
  // cancelled new filter is left empty. HandleValue then lets the grid take up the value, and the
  // choices are rebuilt from the current filter table.
  grid_.Cells().SetItemText(row, kQuickRiskValueColumn, shown);
  grid_.HandleValue(row, shown);
  grid_.Cells().SetChoices(row, kQuickRiskValueColumn, grid_.FilterChoices(shown));
  Refresh();
}

void CRiskQuickDlgAdv::DeleteFilter() {
  const int row = currentRow_;
  const std::string name = grid_.FilterNameInHand();
  if (row < 1) return;
  if (Confirm(plan_.Context(), Format(LoadResString(kStrQuickRiskDeleteFilterQuestion), name))) {
    grid_.RemoveFilter(name);
    grid_.Cells().SetItemText(row, kQuickRiskValueColumn, "");
    grid_.HandleValue(row, "");
    MarkChanged();
  }
  // Done after a refusal as well, so the cell's list is rebuilt around the value it still shows.
  grid_.Cells().SetChoices(row, kQuickRiskValueColumn,
                           grid_.FilterChoices(grid_.Cells().GetItemText(row, kQuickRiskValueColumn)));
  Refresh();
}

// Enabling Save is all it takes to mark a change, since TemplateText reads the flag from the
// button.
void CRiskQuickDlgAdv::MarkChanged() { save_->setEnabled(true); }

void CRiskQuickDlgAdv::Refresh() {
  view_->ItemModel().Refresh();
  view_->ApplyLayout();
}

// The frame is passed on as the page's dialog, and the template name as its path, where an empty
// one means the stored template. The view scope is not used by this page.
CRiskQuickDlg::TemplatedPageFactory TemplatedQuickRiskPageFactory() {
  return [](CRiskQuickDlg& frame, CBrenmoDoc& plan, const QuickRiskViewScope&, const std::string& templateName) {
    return static_cast<CRiskQuickPage*>(new CRiskQuickDlgAdv(plan, frame, templateName));
  };
}

}  // namespace quel
