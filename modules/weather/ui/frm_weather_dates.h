#pragma once
// frmNewCal ("Add New Weather Event Calendar": a name and a date range),
// frmNewWeather1 ("New weather periods": a date range) and frmNewWindowCal
// ("Weather Modeling": a name). OK closes them only
// once their checks pass; m_bOk then holds, and the caller reads the name
// and the days.
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace quel::weather {

class WeatherWindowModel;

class WeatherDatesDialog final : public QDialog {
 public:
  enum class Asks { NameAndDates, Dates, Name };
  WeatherDatesDialog(WeatherWindowModel& model, Asks asks, QWidget* parent = nullptr);

  QLineEdit* NameBox() const { return txtCalName_; }
  QLineEdit* StartBox() const { return txtStart_; }
  QLineEdit* EndBox() const { return txtEnd_; }
  QPushButton* OkButton() const { return cmdOK_; }

  bool m_bOk = false;
  std::string Name() const;
  int From() const { return from_; }
  int To() const { return to_; }

 private:
  void OnOk();

  WeatherWindowModel& model_;
  Asks asks_;
  QLineEdit* txtCalName_ = nullptr;
  QLineEdit* txtStart_ = nullptr;
  QLineEdit* txtEnd_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  int from_ = 0;
  int to_ = 0;
};

}  // namespace quel::weather
