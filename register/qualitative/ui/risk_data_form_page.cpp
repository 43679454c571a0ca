/*
 * Mirrors the data form's Values in Qt controls and turns the user's edits into calls on the form.
 * Edits in the boxes pass through Run, which copies the controls into Values, performs one form
 * step and loads the controls again. Escape goes round it so that typed text is dropped, and a
 * change in an impact grid only asks for a reload. loading_ is set while Load fills the controls,
 * which keeps signals raised by the filling from starting another step.
 */
#include "register/qualitative/ui/risk_data_form_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "document/brenmo_doc.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/qualitative/risk_data_form.h"
#include "register/qualitative/ui/rbs_select_dialog.h"
#include "register/register_context.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Base colours the line edits and Button the combo boxes, so one function serves both. Text is
// white on colour 0, which is black, and black on every other colour.
void Paint(QWidget& box, ColourRef colour) {
  QPalette palette = box.palette();
  const QColor background = ToQColor(colour);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Button, background);
  palette.setColor(QPalette::Text, colour == 0 ? Qt::white : Qt::black);
  box.setPalette(palette);
}

void Fill(QComboBox& box, const std::vector<std::string>& items) {
  box.clear();
  for (const std::string& item : items) box.addItem(Q(item));
}

}  // namespace

RiskDataFormPage::RiskDataFormPage(CRiskRegisterDataForm& form, CRiskRegisterDlg& owner, QWidget* parent)
    : QWidget(parent), form_(form), register_(owner) {
  setObjectName("RiskDetailsPage");
  // Cancel gives nullopt, and ChooseRbs then leaves the risk as it is.
  chooseRbs_ = [this](const std::string& guid, QWidget* window) -> std::optional<std::string> {
    RbsSelectDialog dialog(register_, guid, window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.SelectedGuid();
  };
  auto* layout = new QGridLayout(this);
  const auto label = [&](const char* text, int row, int column) { layout->addWidget(new QLabel(text, this), row, column); };
  const auto line = [this](bool readOnly) {
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(readOnly);
    return edit;
  };
  // Plain text edits have no editingFinished signal, so the event filter watches for the loss of
  // focus instead. Tab leaves the box rather than being typed into the text.
  const auto text = [this] {
    auto* edit = new QPlainTextEdit(this);
    edit->setTabChangesFocus(true);
    edit->installEventFilter(this);
    return edit;
  };
  label("ID:", 0, 0);
  id_ = line(false);
  layout->addWidget(id_, 0, 1);
  label("Title:", 0, 2);
  title_ = line(false);
  layout->addWidget(title_, 0, 3, 1, 3);
  label("RBS:", 1, 0);
  auto* rbsRow = new QHBoxLayout;
  rbs_ = line(true);
  rbsRow->addWidget(rbs_);
  rbsButton_ = new QPushButton("...", this);
  rbsButton_->setFixedWidth(32);
  rbsRow->addWidget(rbsButton_);
  layout->addLayout(rbsRow, 1, 1, 1, 5);
  label("Cause:", 2, 0);
  cause_ = text();
  layout->addWidget(cause_, 2, 1);
  label("Description:", 2, 2);
  description_ = text();
  layout->addWidget(description_, 2, 3);
  label("Effect:", 2, 4);
  effect_ = text();
  layout->addWidget(effect_, 2, 5);

  // Builds one impact group and hands its widgets back through the pointer references, which fill
  // the page's members. The grid's hook keeps a reference to the form's impact object, which must
  // therefore outlive the grid.
  const auto position = [&](const char* title, CGridImpact& impacts, GridWidget*& grid, QLineEdit*& score,
                            QLineEdit*& overall, int column) {
    auto* group = new QGroupBox(title, this);
    auto* inner = new QGridLayout(group);
    grid = new GridWidget(impacts.Cells(), group);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->SetFocusCellHook([&impacts](int row, int cell) { impacts.OnFocusCellChanged(row, cell); });
    grid->SetUseModelWidths(true);
    grid->setMinimumHeight(110);
    connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this] {
      // The reload waits for the event loop, so the grid is not refreshed from within its own
      // change signal. With this page as context, a pending reload is dropped if the page is
      // destroyed.
      if (!loading_) QTimer::singleShot(0, this, [this] { Load(); });
    });
    inner->addWidget(grid, 0, 0, 1, 4);
    inner->addWidget(new QLabel("Score:", group), 1, 0);
    score = new QLineEdit(group);
    score->setReadOnly(true);
    score->setAutoFillBackground(true);
    inner->addWidget(score, 1, 1);
    inner->addWidget(new QLabel("Overall Impact:", group), 1, 2);
    overall = new QLineEdit(group);
    overall->setReadOnly(true);
    inner->addWidget(overall, 1, 3);
    layout->addWidget(group, 3, column, 1, 3);
  };
  position("Pre-mitigated position:", form_.PreGrid(), preGrid_, preScore_, preOverall_, 0);
  position("Post-mitigated position:", form_.PostGrid(), postGrid_, postScore_, postOverall_, 3);

  auto* details = new QGridLayout;
  const auto detail = [&](const char* name, QWidget* control, int row, int column) {
    details->addWidget(new QLabel(name, this), row, column * 2);
    details->addWidget(control, row, column * 2 + 1);
  };
  type_ = new QComboBox(this);
  manageability_ = new QComboBox(this);
  owner_ = new QComboBox(this);
  owner_->setEditable(true);
  owner_->setInsertPolicy(QComboBox::NoInsert);
  status_ = new QComboBox(this);
  exposure_ = line(false);
  start_ = new CQuelDateTimeEditCtrl(false, this);
  end_ = new CQuelDateTimeEditCtrl(true, this);
  const DateEntryPlan plan{&owner.m_pDoc->GetDates(), RegisterDataDate(*owner.m_pDoc), 0};
  start_->SetPlan(plan);
  end_->SetPlan(plan);
  start_->SetShowTime(false);
  end_->SetShowTime(false);
  proximity_ = line(true);
  quantified_ = new QCheckBox("Quantified Risk", this);
  quantifiable_ = new QCheckBox("Show in Quantitative", this);
  detail("Type:", type_, 0, 0);
  detail("Manageability:", manageability_, 1, 0);
  detail("Owner:", owner_, 2, 0);
  detail("Status:", status_, 0, 1);
  detail("Exposure (Entered):", exposure_, 1, 1);
  detail("Proximity:", proximity_, 2, 1);
  detail("Start Date:", start_, 0, 2);
  detail("End Date:", end_, 1, 2);
  details->addWidget(quantified_, 2, 4);
  details->addWidget(quantifiable_, 2, 5);
  layout->addLayout(details, 4, 0, 1, 6);

  const auto store = [this] { Run([this] { form_.StoreForm(); }); };
  connect(id_, &QLineEdit::editingFinished, this, [this] { Run([this] { form_.OnIdLeft(); }); });
  for (QLineEdit* edit : {title_, exposure_}) connect(edit, &QLineEdit::editingFinished, this, store);
  // After storing, the risk is shown again so that the date boxes are filled from the risk and not
  // from the typed text.
  const auto storeDate = [this] {
    Run([this] {
      form_.StoreForm();
      form_.ShowRisk(form_.Risk());
    });
  };
  for (CQuelDateTimeEditCtrl* date : {start_, end_}) {
    connect(&date->Edit(), &QLineEdit::editingFinished, this, storeDate);
    // The picker has closed by the time this runs: its date is in the box.
    connect(&date->BrowseButton(), &QToolButton::clicked, this, storeDate);
  }
  // activated is raised by the user's choice and not by setCurrentIndex, so filling the boxes in
  // Load does not store anything.
  connect(type_, &QComboBox::activated, this, store);
  connect(owner_, &QComboBox::activated, this, store);
  connect(owner_->lineEdit(), &QLineEdit::editingFinished, this, store);
  connect(status_, &QComboBox::activated, this, [this](int index) { Run([this, index] { form_.OnStatusChosen(index); }); });
  connect(manageability_, &QComboBox::activated, this,
          [this](int index) { Run([this, index] { form_.OnManageabilityChosen(index); }); });
  // clicked, unlike toggled, is not raised by the setChecked calls in Load.
  for (QCheckBox* check : {quantified_, quantifiable_}) connect(check, &QCheckBox::clicked, this, store);
  connect(rbsButton_, &QPushButton::clicked, this, [this] { ChooseRbs(); });
  Load();
}

// Each list is filled before its index is set, because an index into an empty box selects nothing.
// The flag must stay set to the end: filling the controls and refreshing the grids may raise
// signals that lead to Run or to another reload.
void RiskDataFormPage::Load() {
  loading_ = true;
  const RiskDataFormValues& values = form_.Values;
  id_->setText(Q(values.id));
  title_->setText(Q(values.title));
  rbs_->setText(Q(values.rbs));
  cause_->setPlainText(Q(values.cause));
  description_->setPlainText(Q(values.description));
  effect_->setPlainText(Q(values.effect));
  preScore_->setText(Q(values.preScore));
  postScore_->setText(Q(values.postScore));
  Paint(*preScore_, values.preScoreColour);
  Paint(*postScore_, values.postScoreColour);
  preOverall_->setText(Q(values.preOverall));
  postOverall_->setText(Q(values.postOverall));
  Fill(*type_, form_.TypeNames());
  // -1 leaves the type box blank when there is no risk.
  type_->setCurrentIndex(form_.Risk() != nullptr ? values.type : -1);
  Fill(*manageability_, form_.ManageabilityNames());
  manageability_->setCurrentIndex(values.manageability);
  Paint(*manageability_, form_.Risk() != nullptr ? values.manageabilityColour : 0xFFFFFF);
  Fill(*owner_, form_.Owners());
  // The box is editable, so an owner missing from the list is still shown.
  owner_->setCurrentText(Q(values.owner));
  Fill(*status_, form_.StatusNames());
  status_->setCurrentIndex(values.status);
  exposure_->setText(Q(values.exposure));
  start_->Edit().setText(Q(values.startDate));
  end_->Edit().setText(Q(values.endDate));
  proximity_->setText(Q(values.proximity));
  proximity_->setVisible(form_.ProximityShown());
  Paint(*proximity_, form_.Risk() != nullptr ? values.proximityColour : 0xFFFFFF);
  quantified_->setChecked(values.quantified);
  quantifiable_->setChecked(values.quantifiable);
  const bool editing = form_.EditingEnabled();
  for (QWidget* control : std::initializer_list<QWidget*>{id_, type_, title_, description_, owner_, manageability_, cause_,
                                                          effect_, end_, start_, exposure_, quantified_, quantifiable_,
                                                          rbsButton_})
    control->setEnabled(editing);
  status_->setEnabled(form_.StatusEnabled());
  preGrid_->ItemModel().Refresh();
  postGrid_->ItemModel().Refresh();
  loading_ = false;
}

// Copies only what the user can enter. The breakdown text, scores, overall impacts and proximity
// are read-only here and keep the form's values.
void RiskDataFormPage::Take() {
  RiskDataFormValues& values = form_.Values;
  values.id = id_->text().toStdString();
  values.title = title_->text().toStdString();
  values.cause = cause_->toPlainText().toStdString();
  values.description = description_->toPlainText().toStdString();
  values.effect = effect_->toPlainText().toStdString();
  // Index 1 gives type 1; index 0 and the -1 of an empty selection both give 0.
  values.type = type_->currentIndex() == 1 ? 1 : 0;
  values.manageability = manageability_->currentIndex();
  values.owner = owner_->currentText().toStdString();
  values.status = status_->currentIndex();
  values.exposure = exposure_->text().toStdString();
  values.startDate = start_->Edit().text().toStdString();
  values.endDate = end_->Edit().text().toStdString();
  values.quantified = quantified_->isChecked();
  values.quantifiable = quantifiable_->isChecked();
}

// Take comes first because the step works on Values, and without it Load would put the old values
// over what was typed. Load comes last so that the controls show what the step left there. Nothing
// happens without a risk or while Load is running.
void RiskDataFormPage::Run(const std::function<void()>& step) {
  if (loading_ || form_.Risk() == nullptr) return;
  Take();
  step();
  Load();
}

void RiskDataFormPage::ChooseRbs() {
  if (form_.Risk() == nullptr) return;
  const std::optional<std::string> chosen = chooseRbs_(form_.Risk()->RBSGUID, this);
  // The dialog runs its own event loop, so Run checks for a risk once more before the choice is
  // applied.
  if (chosen) Run([this, &chosen] { form_.OnRbsChosen(*chosen); });
}

bool RiskDataFormPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !loading_ && form_.Risk() != nullptr) {
    // The long texts are stored only when they changed.
    const CQualitativeRisk& risk = *form_.Risk();
    // Matches only the edit that lost the focus and compares its text with the risk's own, so
    // leaving an untouched box runs no step.
    const auto changed = [&](QPlainTextEdit* edit, const std::string& stored) {
      return watched == edit && edit->toPlainText().toStdString() != stored;
    };
    if (changed(cause_, risk.Cause) || changed(description_, risk.Description) || changed(effect_, risk.Effect))
      Run([this] { form_.StoreForm(); });
  }
  return QWidget::eventFilter(watched, event);
}

// Keys arrive here only when the focused control has not consumed them, so Return in a long text
// stays a line break. Escape skips Run, whose Take would copy the typed text into Values before
// Revert. Return stores the form and then shows the risk again.
void RiskDataFormPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    form_.Revert();
    Load();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Run([this] {
      form_.StoreForm();
      form_.ShowRisk(form_.Risk());
    });
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quel
