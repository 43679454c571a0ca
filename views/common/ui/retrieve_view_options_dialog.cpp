/*
 * Lets the user pick which parts of a retrieved view are taken over, and carries those choices
 * between callers and a column of check boxes. One table drives the constructor, which files each
 * box under its switch's index, so loading and reading back are plain loops over that index.
 * Values travel from `options` into the boxes when exec starts and back again on OK. Two free
 * functions wrap the dialog: one hands out a callback for a retrieval, the other answers a generic
 * choice request.
 */
#include "views/common/ui/retrieve_view_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "views/common/version7/retrieve_view_request.h"
#include "views/string_ids.h"

namespace quel {

namespace {

struct RetrieveBox {
  const char* key;
  // Becomes the box's object name in decimal, so 1267 is found as "1267".
  int id;
  const char* text;
  // Index into kRetrieveGroups, used unchecked: a new group needs its title there first.
  int group;
};

constexpr const char* kRetrieveGroups[] = {"Gantt Chart View", "Other View Types", "Additional options", "Advanced"};

// In the order the groups show them.
constexpr RetrieveBox kRetrieveBoxes[] = {
    {"SORT", 1267, "&Sort", 0},
    {"FILTER", 1266, "&Filter", 0},
    {"TITLES", 1271, "&View Titles", 0},
    {"OUTLINECOLS", 1279, "&Outline Color Schemes", 0},
    {"TEXTPICS", 1269, "&Text boxes and Pictures", 0},
    {"BARSTYLES", 1270, "&Gantt Chart Styles", 0},
    {"DEFAULTSTYLES", 1268, "&Default Task Styles and Colors ", 0},
    {"CUSTOMBARS", 1274, "C&ustom Task Bars", 0},
    {"TIMESCALE", 1273, "&Timescale Settings", 0},
    {"GRAPH", 1276, "&Resource Graph and Sheet Settings", 1},
    {"PERT", 1278, "&Precedence Network Settings", 1},
    {"DELETETEXTPICS", 1272, "&Delete existing text boxes and pictures", 2},
    {"WINSIZEPOS", 1277, "Retrieve &window size and position", 2},
    {"HIDEDIALOG", 1275, "Do &not show this dialog again for this view", 3},
};

}  // namespace

CRetrieveViewOptionsDlg::CRetrieveViewOptionsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(LoadResString(kStrRetrieveViewOptionsCaption)));
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("768"));
  layout->addWidget(text_);
  std::array<QVBoxLayout*, std::size(kRetrieveGroups)> groups{};
  for (std::size_t group = 0; group < groups.size(); ++group) {
    auto* box = new QGroupBox(QString::fromLatin1(kRetrieveGroups[group]), this);
    groups[group] = new QVBoxLayout(box);
    layout->addWidget(box);
  }
  for (const RetrieveBox& entry : kRetrieveBoxes) {
    auto* box = new QCheckBox(QString::fromLatin1(entry.text), this);
    box->setObjectName(QString::number(entry.id));
    groups[static_cast<std::size_t>(entry.group)]->addWidget(box);
    // Filed by switch index, not by table position, so the table can be reordered freely. The key
    // must be a known switch, because a negative index would turn into a huge one in the cast.
    boxes_[static_cast<std::size_t>(RetrieveViewSwitchIndex(entry.key))] = box;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRetrieveViewOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRetrieveViewOptionsDlg::reject);
  layout->addWidget(buttons);
}

// Null has two sources: an unknown key, and a known switch whose slot in boxes_ was never filled
// by the constructor.
QCheckBox* CRetrieveViewOptionsDlg::Box(std::string_view key) const {
  const int index = RetrieveViewSwitchIndex(key);
  return index < 0 ? nullptr : boxes_[static_cast<std::size_t>(index)];
}

void CRetrieveViewOptionsDlg::LoadValues() {
  text_->setText(QString::fromStdString(text));
  for (std::size_t n = 0; n < boxes_.size(); ++n)
    if (boxes_[n] != nullptr) boxes_[n]->setChecked(options.Get(kRetrieveViewSwitches[n].key) != 0);
}

// Loading here lets callers set `options` and `text` after construction and still see them shown.
int CRetrieveViewOptionsDlg::exec() {
  LoadValues();
  return QDialog::exec();
}

// Switches without a box are skipped and keep the value they came with. Cancel does not pass here,
// so `options` then stays as it was set.
void CRetrieveViewOptionsDlg::accept() {
  for (std::size_t n = 0; n < boxes_.size(); ++n)
    if (boxes_[n] != nullptr) options.Set(kRetrieveViewSwitches[n].key, boxes_[n]->isChecked() ? 1 : 0);
  QDialog::accept();
}

RetrieveViewOptionsAsk RetrieveViewOptionsDialog(const std::string& viewName, QWidget* parent) {
  // The callback owns a copy of the name but holds `parent` as a bare pointer, so the parent must
  // still exist when the callback runs.
  return [viewName, parent](RetrieveViewOptions& options) {
    CRetrieveViewOptionsDlg dialog(parent);
    dialog.options = options;
    dialog.text = Format(LoadResString(kStrRetrieveViewName), viewName.c_str());
    if (dialog.exec() != QDialog::Accepted) return false;
    options = dialog.options;
    return true;
  };
}

ChoicePromptAnswer AskRetrieveViewOptions(const ChoicePromptRequest& request, QWidget* parent) {
  CRetrieveViewOptionsDlg dialog(parent);
  // Checks and switches are paired by position. Surplus checks are ignored, and switches beyond
  // the last check keep their default.
  for (std::size_t n = 0; n < kRetrieveViewSwitches.size() && n < request.checks.size(); ++n)
    dialog.options.Set(kRetrieveViewSwitches[n].key, request.checks[n].checked ? 1 : 0);
  dialog.text = request.text;
  ChoicePromptAnswer answer;
  answer.result = dialog.exec() == QDialog::Accepted ? kChoicePromptOk : kChoicePromptCancel;
  // The answer has one check per switch in table order, after Cancel too; it then repeats the
  // states the dialog was opened with.
  for (const RetrieveViewSwitch& entry : kRetrieveViewSwitches) answer.checks.push_back(dialog.options.Get(entry.key) != 0);
  return answer;
}

}  // namespace quel
