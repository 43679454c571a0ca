#pragma once
// The Timescale dialog of the time-scaled views: scale and week display,
// header colours and fonts, the vertical lines and, from the Gantt chart,
// the data date line. It edits a copy of the fields; the caller copies them
// back when it ends with OK.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "views/common/timescale/timescale_dialog_fields.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QRadioButton;
class QTabWidget;

namespace quel {

class ColourButton;

class CTimeScale final : public QDialog {
 public:
  CTimeScale(bool resourceView, QWidget* parent);

  void SetFields(const TimescaleDialogFields& fields);
  const TimescaleDialogFields& Fields() const { return fields_; }
  // Where OK's size message goes; a message box unless set (tests).
  void SetMessageSink(std::function<void(const std::string&)> sink) { messageSink_ = std::move(sink); }

  // What Help opens; without it the dialog has no Help button.
  void SetHelp(std::function<void()> help);

  // The tab pages: Display, Format, Lines, Data Date.
  QTabWidget* Tabs() const { return tabs_; }

  void accept() override;

 private:
  struct FontControls {
    QFontComboBox* face = nullptr;
    QComboBox* size = nullptr;
    QCheckBox* bold = nullptr;
    QCheckBox* italic = nullptr;
    QCheckBox* underline = nullptr;
    ColourButton* colour = nullptr;
  };
  QWidget* MakeDisplayPage();
  QWidget* MakeFormatPage();
  QWidget* MakeLinesPage();
  QWidget* MakeDataDatePage();
  QWidget* MakeFontGroup(const QString& title, FontControls& controls);
  QComboBox* MakeLineStyleCombo(QWidget* parent);
  void ShowFields();
  void ReadFields();
  void ShowFont(const TimescaleDialogFont& font, FontControls& controls);
  void ReadFont(const FontControls& controls, TimescaleDialogFont& font);
  void UpdateEnabling();

  TimescaleDialogFields fields_;
  std::function<void(const std::string&)> messageSink_;
  std::function<void()> help_;
  QTabWidget* tabs_ = nullptr;
  QAbstractButton* helpButton_ = nullptr;
  std::array<QRadioButton*, kTimescaleZoomLevels> zoom_{};
  std::array<QRadioButton*, 3> display_{};
  std::array<QRadioButton*, 2> weekNumbers_{};
  ColourButton* top_ = nullptr;
  ColourButton* bottom_ = nullptr;
  ColourButton* lines_ = nullptr;
  FontControls major_;
  FontControls minor_;
  std::array<QComboBox*, kTimescaleLineCount> lineStyles_{};
  std::array<ColourButton*, kTimescaleLineCount> lineColours_{};
  QComboBox* dataDateKind_ = nullptr;
  QCheckBox* ignoreSummary_ = nullptr;
};

// How a dialog is run: QDialog::exec when empty; tests answer it in place.
using TimescaleDialogExec = std::function<int(CTimeScale& dialog)>;

// Shows the dialog on `fields` and, on OK, gives its answer there.
bool RunTimescaleDialog(bool resourceView, QWidget* parent, TimescaleDialogFields& fields,
                        const TimescaleDialogExec& exec = {}, std::function<void()> help = {});

}  // namespace quel
