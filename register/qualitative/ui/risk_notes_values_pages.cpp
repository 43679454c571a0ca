/*
 * Puts a notes edit and a grid of user values over two engines that hold the data. Notes are read
 * by Load and written back when the edit loses focus; grid edits go through the cell model the
 * grid was built on, so Load there only refreshes the view.
 */
#include "register/qualitative/ui/risk_notes_values_pages.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/ui/widgets/grid_widget.h"
#include "register/qualitative/grid_risk_user_values.h"
#include "register/qualitative/risk_notes_page.h"

namespace quel {

RiskNotesPage::RiskNotesPage(CRiskRegisterQualFallback& notes, QWidget* parent) : QWidget(parent), notes_(notes) {
  setObjectName("RiskNotesPage");
  auto* layout = new QVBoxLayout(this);
  box_ = new QGroupBox(this);
  auto* inner = new QVBoxLayout(box_);
  edit_ = new QPlainTextEdit(box_);
  // The plain text edit has no signal for the end of editing, so the page watches its events for
  // the loss of focus.
  edit_->installEventFilter(this);
  inner->addWidget(edit_);
  layout->addWidget(box_);
  Load();
}

void RiskNotesPage::Load() {
  box_->setTitle(QString::fromStdString(notes_.Heading()));
  edit_->setPlainText(QString::fromStdString(notes_.Text()));
  box_->setVisible(notes_.Shown());
  edit_->setReadOnly(!notes_.Editable());
}

// Hands the text over on focus loss, changed or not, and still passes the event on so that the
// edit handles it as usual.
bool RiskNotesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::FocusOut) notes_.OnNotesLeft(edit_->toPlainText().toStdString());
  return QWidget::eventFilter(watched, event);
}

RiskUserValuesPage::RiskUserValuesPage(CGridRiskUserValues& values, QWidget* parent) : QWidget(parent) {
  setObjectName("RiskUserValuesPage");
  auto* layout = new QVBoxLayout(this);
  grid_ = new GridWidget(values.Cells(), this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->SetUseModelWidths(true);
  // A code field's cell opens as a list of its codes.
  grid_->SetFocusCellHook([&values](int row, int column) {
    values.Cells().SetFocusCell({row, column});
    values.OnBeginEdit(row, column);
  });
  layout->addWidget(grid_);
}

void RiskUserValuesPage::Load() { grid_->ItemModel().Refresh(); }

}  // namespace quel
