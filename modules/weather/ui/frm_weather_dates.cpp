/*
 * Builds one dialog in three shapes, chosen by Asks, and lets OK close it only after the model has
 * accepted the input. The constructor creates just the boxes the shape needs, so the pointers to
 * the others stay null, and OnOk tests asks_ before it reads a box. ValidateDates is handed from_
 * and to_ along with the box texts, so From() and To() count only once m_bOk holds.
 */
#include "modules/weather/ui/frm_weather_dates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/weather/weather_window_model.h"

namespace quel::weather {

WeatherDatesDialog::WeatherDatesDialog(WeatherWindowModel& model, Asks asks, QWidget* parent)
    : QDialog(parent), model_(model), asks_(asks) {
  const bool withName = asks != Asks::Dates;
  setWindowTitle(asks == Asks::NameAndDates ? QStringLiteral("Add New Weather Event Calendar")
                 : asks == Asks::Dates      ? QStringLiteral("New weather periods")
                                            : QStringLiteral("Weather Modeling"));
  auto* layout = new QVBoxLayout(this);
  if (withName) {
    layout->addWidget(new QLabel(QStringLiteral("Enter the name of the new calendar"), this));
    txtCalName_ = new QLineEdit(this);
    txtCalName_->setObjectName(QStringLiteral("txtCalName"));
    layout->addWidget(txtCalName_);
  }
  if (asks != Asks::Name) {
    // The boxes open with a range proposed by the model; a new calendar and new periods get
    // different proposals.
    const auto [proposedStart, proposedEnd] =
        asks == Asks::NameAndDates ? model.ProposeNewCalendarDates() : model.ProposeNewPeriodDates();
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Add monthly weather events from:"), this));
    txtStart_ = new QLineEdit(QString::fromStdString(proposedStart), this);
    txtStart_->setObjectName(QStringLiteral("txtStart"));
    dates->addWidget(txtStart_);
    dates->addWidget(new QLabel(QStringLiteral("to"), this));
    txtEnd_ = new QLineEdit(QString::fromStdString(proposedEnd), this);
    txtEnd_->setObjectName(QStringLiteral("txtEnd"));
    dates->addWidget(txtEnd_);
    layout->addLayout(dates);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    m_bOk = false;
    reject();
  });
}

std::string WeatherDatesDialog::Name() const {
  // The shape that asks only for dates has no name box, so the name is then empty.
  return txtCalName_ != nullptr ? txtCalName_->text().toStdString() : std::string();
}

void WeatherDatesDialog::OnOk() {
  // The name-only shape stops at the first test and never reads the missing date boxes. Dates are
  // checked before the name, and a refusal leaves the dialog open.
  if (asks_ != Asks::Name &&
      !model_.ValidateDates(txtStart_->text().toStdString(), txtEnd_->text().toStdString(),
                            asks_ == Asks::NameAndDates, from_, to_))
    return;
  if (asks_ != Asks::Dates) {
    std::string name = txtCalName_->text().toStdString();
    const bool named = model_.ValidateNewCalendarName(name);
    // Written back even when the name is refused, so the box shows the text as the check left it,
    // and Name() later returns that same text.
    txtCalName_->setText(QString::fromStdString(name));
    if (!named) return;
  }
  m_bOk = true;
  accept();
}

}  // namespace quel::weather
