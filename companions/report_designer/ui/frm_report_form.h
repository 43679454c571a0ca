#pragma once
// The designer's main window `frmReportForm` over the engine's
// ReportDesigner: the "Layout", "Filter" and "Tabular Fields" tabs with the
// five filter grids, and "&Build Report". Every user action goes to the
// engine and the window then shows the engine's state again.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "companions/report_designer/report_designer.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quel {

class QuelGridWidget;

class frmReportForm final : public QWidget {
  Q_OBJECT

 public:
  frmReportForm(DesignerPorts ports, DesignerSession& session, QWidget* parent = nullptr);
  ~frmReportForm() override;

  ReportDesigner& Designer() { return *designer_; }
  // The window load with the program's command text; true when "/r" asks
  // for a build.
  bool LoadWithCommandLine(const std::string& commandText);
  // What runs where the designer ends (the end steps have run): by default
  // the process ends at once.
  void SetOnEnded(std::function<void()> onEnded) { onEnded_ = std::move(onEnded); }
  // The window shows the engine's state again.
  void Refresh();
  // The "&Build Report" command; after a build of "/r;/s" the window closes.
  void BuildReport();
  // "Click here for advanced options.": the parameters dialog, modal.
  void EditAdvancedOptions();

  QTabWidget* Tabs() const { return tabs_; }
  QuelGridWidget* FilterGrid(int number) const { return grids_[static_cast<std::size_t>(number - 1)]; }
  QComboBox* AnyAllBox(int number) const { return anyAll_[static_cast<std::size_t>(number - 1)]; }
  QListWidget* AvailableList() const { return available_; }
  QListWidget* SelectedList() const { return selected_; }
  QComboBox* LevelsBox() const { return levels_; }
  QPushButton* BuildButton() const { return build_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs an engine step; where the designer ends, ends the program.
  void Run(const std::function<void()>& step);
  void Ended();
  QWidget* MakeLayoutTab();
  QWidget* MakeFilterTab();
  QWidget* MakeFieldsTab();
  void ConnectGrid(int number);

  std::unique_ptr<ReportDesigner> designer_;
  DesignerSession& session_;
  std::function<void()> onEnded_;
  bool ended_ = false;
  bool refreshing_ = false;
  QTabWidget* tabs_ = nullptr;
  std::array<QuelGridWidget*, 5> grids_{};
  std::array<QComboBox*, 5> anyAll_{};
  std::array<QLabel*, 5> gridLabels_{};
  QRadioButton* optStdLayout_ = nullptr;
  QRadioButton* optTabLayout_ = nullptr;
  QRadioButton* optCustLayout_ = nullptr;
  std::array<QCheckBox*, 7> boxes_{};
  QPushButton* cmdCustChangeStyleSheet_ = nullptr;
  QLabel* lblStyleSheet_ = nullptr;
  QPushButton* cmdAdvanced_ = nullptr;
  QLabel* imgStdLayout_ = nullptr;
  QLabel* imgTabLayout_ = nullptr;
  QComboBox* levels_ = nullptr;
  QListWidget* available_ = nullptr;
  QListWidget* selected_ = nullptr;
  QPushButton* build_ = nullptr;
};

}  // namespace quel
