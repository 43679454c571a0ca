#pragma once
// The "Gantt Chart" dialog over GanttChartFields: seven tabs (General, Task
// Details, Baseline Bars, Downtime, Curtain Downtime, Links, Risk), each
// check box enabling the controls it governs. OK refuses a transparency
// outside 0-100 % with the range message; nothing reaches the view before
// the caller applies the fields.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;

namespace quel {

class ApplicationContext;
class CGraphicalStylesWithPreviewDlg;
class ColourButton;
class CViewBarchart;
struct GanttChartFields;

class CBarStyles final : public QDialog {
 public:
  CBarStyles(GanttChartFields& fields, std::vector<std::string> calendarNames, ApplicationContext* context,
             QWidget* parent = nullptr);

  void accept() override;

  QTabWidget* Tabs() const { return tabs_; }
  // A check box by its label (without '&'), or null.
  QCheckBox* Check(const QString& label) const;
  QButtonGroup* CurtainPositions() const { return curtainPositions_; }
  QComboBox* CurtainCalendars() const { return curtainCalendars_; }
  QComboBox* LinkWidth() const { return linkWidth_; }
  QComboBox* DrivingLinkWidth() const { return drivingWidth_; }
  QSpinBox* Transparency() const { return transparency_; }
  QWidget* DowntimeStyleButton() const { return downtimeStyle_; }
  // Replaces the style dialog's modal run (tests); true for OK.
  void SetStyleDialogRunner(std::function<bool(CGraphicalStylesWithPreviewDlg&)> exec) {
    styleExec_ = std::move(exec);
  }

 private:
  QWidget* MakeGeneralPage();
  QWidget* MakeTaskDetailsPage();
  QWidget* MakeBaselinePage();
  QWidget* MakeDowntimePage();
  QWidget* MakeCurtainPage();
  QWidget* MakeLinksPage();
  QWidget* MakeRiskPage();
  QCheckBox* MakeCheck(const QString& label, bool on, QWidget* parent);
  ColourButton* MakeColour(unsigned colour, QWidget* parent);
  QComboBox* MakeWidthCombo(int index, QWidget* parent);
  // The check box enables `governed` now and whenever it changes.
  void Governs(QCheckBox* box, std::vector<QWidget*> governed);
  void EditStyle(bool curtain);
  void StoreControls();

  GanttChartFields& fields_;
  std::vector<std::string> calendarNames_;
  ApplicationContext* context_;
  std::function<bool(CGraphicalStylesWithPreviewDlg&)> styleExec_;
  QTabWidget* tabs_ = nullptr;
  std::vector<QCheckBox*> checks_;
  // General.
  ColourButton* beforeColour_ = nullptr;
  ColourButton* afterColour_ = nullptr;
  // Task details.
  QComboBox* float_ = nullptr;
  QComboBox* percentComplete_ = nullptr;
  // Baseline, downtime, curtain.
  QButtonGroup* baselineModes_ = nullptr;
  QButtonGroup* downtimePlaces_ = nullptr;
  QButtonGroup* downtimeExceptions_ = nullptr;
  QWidget* downtimeStyle_ = nullptr;
  QWidget* downtimeSample_ = nullptr;
  QComboBox* curtainCalendars_ = nullptr;
  QButtonGroup* curtainPositions_ = nullptr;
  QWidget* curtainSample_ = nullptr;
  // Links.
  QButtonGroup* linkPlaces_ = nullptr;
  ColourButton* linkColour_ = nullptr;
  QComboBox* linkWidth_ = nullptr;
  ColourButton* drivingColour_ = nullptr;
  QComboBox* drivingWidth_ = nullptr;
  QButtonGroup* offPage_ = nullptr;
  // Risk.
  ColourButton* distributionColour_ = nullptr;
  QSpinBox* transparency_ = nullptr;
  ColourButton* branchLinkColour_ = nullptr;
  QComboBox* branchWidth_ = nullptr;
  ColourButton* branchLozenge_ = nullptr;
  ColourButton* branchText_ = nullptr;
  ColourButton* existenceLozenge_ = nullptr;
  ColourButton* existenceText_ = nullptr;
};

// Format > Gantt Chart...: the dialog on the view's settings; OK is one
// undo step. `exec` replaces the modal run (tests); true for OK.
bool FormatGanttChart(CViewBarchart& view, QWidget* parent, const std::function<bool(CBarStyles&)>& exec = {});

}  // namespace quel
