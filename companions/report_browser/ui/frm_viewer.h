#pragma once
// The report browser's window: a tab per report over one page view, the
// File, Tools and Help menus, and the messenger's endpoint "Report Browser"
// on which later starts hand their reports over.
#include <QMainWindow>

#include <map>
#include <memory>

#include "companions/report_browser/report_viewer.h"

class QAction;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTextBrowser;
class QTextDocument;
class QToolButton;

namespace quel {
class QtPrompt;
class QtFileDialogSystem;
}  // namespace quel

namespace quel::reportbrowser {

class clsQuellarion;
class clsMessenger;
class MessengerWindow;

inline constexpr const char* kBrowserWindowTitle = "Report Browser";
inline constexpr const char* kShowReportMessage = "ShowReport";

class frmViewer : public QMainWindow, public ViewerHost {
 public:
  frmViewer(std::filesystem::path programFolder, std::unique_ptr<IPrompt> prompt, QWidget* parent = nullptr,
            clsQuellarion* link = nullptr);
  ~frmViewer() override;

  ReportViewer& Viewer() { return *viewer_; }
  // Listens on the endpoint for the hand-overs of later starts.
  void Listen(clsMessenger& messenger, MessengerWindow& endpoint);

  // ViewerHost
  void AddTab(const ViewerTab& tab) override;
  void RemoveTab(int number) override;
  void SelectTab(int number) override;
  int SelectedTab() const override;
  void ShowPage(const std::string& key, const std::string& html, const std::filesystem::path& baseFolder) override;
  void ShowBookmarkChecks(const std::vector<bool>& checks) override;
  void SetClearBookmarksAvailable(bool available) override;
  std::string ChooseSaveFile(const std::string& proposed) override;
  void SetMenusEnabled(bool enabled) override;
  void SetFrameEnabled(bool enabled) override;
  bool FrameEnabled() const;
  std::int64_t WindowHandle() const override;
  void OpenInDesktop(const std::filesystem::path& file) override;

  QTabBar* tabViewer;
  QWidget* fraWB;
  // The page view of the page shown.
  QTextBrowser* WebBrowser1;
  QToolButton* picClose;
  QMenu* mnuFile;
  QMenu* mnuTools;
  QMenu* mnuHelp;
  QAction* mnuClearBookmarks;
  QAction* mnuOptions;
  QAction* mnuAbout;

  void Print();
  void PrintPreview();
  void ShowOptions();
  void ShowAbout();

 private:
  void BuildMenus();
  void PlaceCloseButton();
  void AcceptHandOvers();
  std::unique_ptr<IPrompt> prompt_;
  std::unique_ptr<QtFileDialogSystem> dialogs_;
  std::unique_ptr<ApplicationSettings> store_;
  std::unique_ptr<TempPages> temp_;
  std::unique_ptr<ReportViewer> viewer_;
  clsMessenger* messenger_ = nullptr;
  MessengerWindow* endpoint_ = nullptr;
  bool selecting_ = false;
  QTextBrowser* MakePageView();
  // A view per page laid out, by file: a switch back to an unchanged page
  // shows its view again without a new layout.
  struct LaidOutPage {
    std::size_t htmlHash = 0;
    QTextBrowser* view = nullptr;
    // Where each bookmark box's glyph sits, found once per layout.
    bool indexed = false;
    std::vector<int> boxPositions;
    std::vector<bool> shownChecks;
  };
  LaidOutPage* shownPage_ = nullptr;
  std::map<std::string, LaidOutPage> laidOut_;
  QStackedWidget* pages_;
  // Lies over the page and takes its input while a step runs; disabling
  // the page itself would lay it out again.
  QWidget* inputBlock_;
};

}  // namespace quel::reportbrowser
