#pragma once
// The "Distribution Analyzer" window in Qt: the chart above the grid (the
// splitter between them keeps its share in the window's properties), the
// type tabs below, "Remember data between sessions", OK and Cancel, and
// the File and Edit menus. It shows the engine model and tells it what the
// user did. Its place is kept in the profile under "DistrAnalyzerDlg".
#include <QDialog>

#include <filesystem>
#include <functional>

#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"

class QCheckBox;
class QMenu;
class QSplitter;
class QTabBar;
class QTableWidget;

namespace quel {

class IPrompt;
class PlotWidget;
class Profile;

inline constexpr const char* kDistrAnalyzerWindowName = "DistrAnalyzerDlg";

struct DistrAnalyzerServices {
  // The file prompts of the ".disx" type; an empty path when cancelled.
  std::function<std::filesystem::path()> promptOpen;
  std::function<std::filesystem::path()> promptSave;
};

class DistrAnalyzerDialog final : public QDialog {
 public:
  // The profile may be null; the prompt asks the close question and shows
  // what failed.
  DistrAnalyzerDialog(CDistrAnalyzerDlg& model, IPrompt& prompt, Profile* profile, DistrAnalyzerServices services,
                      QWidget* parent = nullptr);

  static int DoModal(CDistrAnalyzerDlg& model, IPrompt& prompt, Profile* profile, DistrAnalyzerServices services,
                     QWidget* parent);

  PlotWidget& Plot() { return *plot_; }
  QTableWidget& Grid() { return *grid_; }
  QTabBar& Tabs() { return *tabs_; }
  QCheckBox& RememberBox() { return *remember_; }
  QSplitter& Splitter() { return *splitter_; }
  QMenu& RowMenu() { return *rowMenu_; }

  // The menu commands.
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnClearReport();
  // The distribution of the grid's current row.
  void OnRemoveDistribution();
  void OnOk();

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The tabs, grid and chart again after the model changed.
  void ShowModel();
  void ShowTabs();
  void ShowGrid();
  void ShowFailure(unsigned int text, const std::filesystem::path& path);
  void ApplySplitterShare();

  CDistrAnalyzerDlg& model_;
  IPrompt& prompt_;
  Profile* profile_;
  DistrAnalyzerServices services_;
  PlotWidget* plot_;
  QTableWidget* grid_;
  QTabBar* tabs_;
  QCheckBox* remember_;
  QSplitter* splitter_;
  QMenu* rowMenu_;
  bool showing_ = false;
};

}  // namespace quel
