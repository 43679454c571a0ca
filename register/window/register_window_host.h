#pragma once
// What the register window's engine asks of the window that shows it: the
// pages and tabs, the status line, the menu states, the layout of its
// controls, the window position and the end of the window.
#include <string>
#include <vector>

namespace quel {

// A rectangle in client coordinates, right and bottom exclusive.
struct RegisterRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const RegisterRect&) const = default;
};

// Page numbers of the register window; the results page has no tab.
inline constexpr int kRegisterQualitativePage = 0;
inline constexpr int kRegisterQuantitativePage = 1;
inline constexpr int kRegisterResultsPage = 2;

// Dialog results the window ends with.
inline constexpr int kRegisterEndOk = 1;
inline constexpr int kRegisterEndCancel = 2;

class CRiskRegisterDlg;

// Runs the impacted risk plan build dialog over the register; true when
// it built (ended with Build).
class IRiskPlanBuildRunner {
 public:
  virtual ~IRiskPlanBuildRunner() = default;
  virtual bool RunBuildDialog(CRiskRegisterDlg& dlg) = 0;
};

// A menu item added at run time.
struct RegisterMenuEntry {
  int id = 0;
  std::string caption;
  bool operator==(const RegisterMenuEntry&) const = default;
};

class IRiskRegisterWindow {
 public:
  virtual ~IRiskRegisterWindow() = default;
  // Shows the page (hiding the others) and selects its tab.
  virtual void ShowPage(int page) = 0;
  // The results page's window may be shown although it has no tab.
  virtual void SetResultsPageAvailable(bool available) = 0;
  virtual void SetStatusLine(const std::string& text) = 0;
  // The menu and toolbar ask for their states again.
  virtual void RefreshCommandStates() = 0;
  virtual void SetToolbarVisible(bool visible) = 0;
  // The Custom menu goes, or takes the caption when one is given.
  virtual void SetCustomMenu(bool remove, const std::string& caption) = 0;
  // The Reports menu's items after its fixed ones, and (when given) all of
  // the Custom menu's items.
  virtual void SetCustomMenuItems(const std::vector<RegisterMenuEntry>& /*reports*/,
                                  const std::vector<RegisterMenuEntry>* /*modules*/) {}
  virtual void PlaceControls(const RegisterRect& tabs, const RegisterRect& statusLine) = 0;
  virtual bool IsMaximised() const = 0;
  // Stores or restores the window position under the name the engine gives.
  virtual void StoreWindowPosition(const std::string& name) = 0;
  virtual void RestoreWindowPosition(const std::string& name) = 0;
  virtual void EndDialog(int result) = 0;
};

}  // namespace quel
