/*
 * Drives the report browser through a host interface that stands for the window, so the logic
 * holds no widgets of its own. Opening a command line adds a tab, remembers the plan active at
 * that moment and displays the report; a tab switch reads the command line back from the tab and
 * displays its file again. The page commands share one page wrapper, created at the first HTML
 * report, and the path of the file last loaded. Commands that alter the page for paper or export
 * put it back before they end. Longer work runs between ShowProgress and HideProgress, which also
 * block and release the page area.
 */
#include "companions/report_browser/report_viewer.h"

#include <unistd.h>

#include <system_error>

#include "companions/common/application_settings.h"
#include "companions/common/progress_window_client.h"
#include "companions/common/tool_box.h"
#include "companions/report_browser/browser_command_line.h"
#include "companions/report_browser/cls_quellarion.h"
#include "companions/report_browser/temp_pages.h"
#include "core/prompt.h"
#include "platform/files/atomic_file.h"
#include "platform/richtext/rich_text_rtf.h"

namespace quel::reportbrowser {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCrystalViewerProgId = "CrystalReports.ActiveXReportViewer";
constexpr const char* kCrystalRuntimeProgId = "CrystalRuntime.Application";

// The error_code overload keeps an unreadable or malformed path from throwing; such a path simply
// counts as not there.
bool ViewerFileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

}  // namespace

// The ports hold references and a raw link pointer, so the objects behind them must outlive the
// viewer.
ReportViewer::ReportViewer(ViewerPorts ports) : ports_(std::move(ports)) {}
ReportViewer::~ReportViewer() = default;

void TellBrowserUser(IPrompt& prompt, const std::string& text, int icon) {
  PromptRequest request;
  request.text = text;
  request.caption = kBrowserCaption;
  request.icon = static_cast<PromptIcon>(icon);
  prompt.Ask(request);
}

void ReportViewer::Tell(const std::string& text, int icon) { TellBrowserUser(ports_.prompt, text, icon); }

// Each call needs a HideProgress on every way out, early returns included, or the page area stays
// blocked.
void ReportViewer::ShowProgress(const std::string& label) {
  StartProgressWindow(ports_.store, label, ports_.host.WindowHandle(), ::getpid(), ports_.programFolder);
  ports_.host.SetFrameEnabled(false);
}

// Calls are not counted: one HideProgress enables the frame again however many ShowProgress calls
// came before it.
void ReportViewer::HideProgress() {
  StopProgressWindow(ports_.store);
  ports_.host.SetFrameEnabled(true);
}

// Both components must exist. Those already created are kept, so a later call only tries again for
// the one still absent; without a createObject function the answer stays false.
bool ReportViewer::CrystalAvailable() {
  if (!crystalViewer_ && ports_.createObject) crystalViewer_ = ports_.createObject(kCrystalViewerProgId);
  if (!crystalRuntime_ && ports_.createObject) crystalRuntime_ = ports_.createObject(kCrystalRuntimeProgId);
  return crystalViewer_ && crystalRuntime_;
}

bool ReportViewer::OpenReportFromCommandLine(bool firstStart, const std::optional<std::string>& commandLine) {
  // Runs before GetActivePlanObject below, so that the plan stored with the new tab is the one
  // active now.
  if (ports_.link != nullptr) ports_.link->SetActiveQuellarionPlan();
  lastCommandLine_ = commandLine ? *commandLine : SavedCommandLine(ports_.store);
  const ReportCommandLine line = SplitCommandLine(lastCommandLine_);
  kind_.SetDocumentTypeFromFile(line.reportFile);
  // Tested before a tab is added, so a refused Crystal report leaves the tabs as they were. The
  // kind has changed by then, though.
  if (kind_.IsCrystal() && !CrystalAvailable()) {
    Tell("This report requires Crystal Reports Developer Edition.\nPlease try again once this product has been installed.",
         static_cast<int>(PromptIcon::Warning));
    return !firstStart;
  }
  // The whole command line goes into the tab because TabSwitch later splits it again to find the
  // file and the page events flag.
  const int number = tabs_.Add({TabCaption(line.reportFile), line.toolTip, lastCommandLine_});
  ports_.host.AddTab(tabs_.At(number));
  Ref<Dispatch> plan = ports_.link != nullptr ? ports_.link->GetActivePlanObject() : Ref<Dispatch>();
  // Keyed by the tab number as text, for example "2" for the second tab, the form in which
  // TabSwitch looks it up. Without a link an empty reference is stored.
  tabs_.plans[std::to_string(number)] = std::move(plan);
  DisplayReport(line.reportFile, true);
  // A later report arrives while another tab is selected. SelectTab does not run the switch
  // itself, so TabSwitch is called here, and it displays the report a second time under the new
  // tab's own settings.
  if (!firstStart) {
    ports_.host.SelectTab(number);
    TabSwitch();
  }
  return true;
}

// Relies on kind_ being set from the same path beforehand, as both callers here do. A kind that is
// neither Crystal nor HTML only shows and hides the progress window.
void ReportViewer::DisplayReport(const std::string& path, bool /*newReport*/) {
  ShowProgress("Loading " + kind_.GetDescription() + " report...");
  if (kind_.IsCrystal()) {
    // No Crystal runtime runs here; the tab stays without a report.
    ports_.host.SetMenusEnabled(false);
  } else if (kind_.IsHtml()) {
    ports_.host.SetMenusEnabled(true);
    if (!web_) {
      web_ = std::make_unique<clsWebBrowser>(ports_.temp);
      // The callbacks capture this viewer, which owns the wrapper that keeps them.
      PageEventPorts events{[this](const std::string& label) { ShowProgress(label); }, [this] { HideProgress(); },
                            [this](const std::string& proposed) { return ports_.host.ChooseSaveFile(proposed); }};
      // A later change of the window's flag does not reach the wrapper.
      web_->SetWB(pageEvents, ports_.link, std::move(events));
      ports_.host.SetClearBookmarksAvailable(pageEvents);
    }
    std::string reason;
    // A missing file still gives a page to look at, but currentFile_ is emptied so that Save As
    // and the Word export find nothing to work on.
    if (!ViewerFileExists(path)) {
      web_->SetHtml(kMissingReportPage);
      currentFile_.clear();
      ports_.host.ShowPage(web_->PageKey(), web_->DisplayHtml(), {});
    } else if (web_->LoadFile(path, reason)) {
      currentFile_ = path;
      ports_.host.ShowPage(web_->PageKey(), web_->DisplayHtml(), fs::path(path).parent_path());
      ports_.host.ShowBookmarkChecks(web_->BookmarkChecks());
    } else {
      // The progress window goes first, so the message does not appear while the page area is
      // still blocked.
      HideProgress();
      Tell(reason, static_cast<int>(PromptIcon::None));
      return;
    }
  }
  HideProgress();
}

// Shows the selected tab's report again and drops its bookmarks when the tab's plan is not the
// plan now active in the main program.
void ReportViewer::TabSwitch() {
  const int selected = ports_.host.SelectedTab();
  // Tab numbers start at 1 and 0 means no selection, so both ends are checked before At is called.
  if (selected < 1 || selected > tabs_.Count()) return;
  const ReportCommandLine line = SplitCommandLine(tabs_.At(selected).tag);
  // A command line without the flag, or with text that does not parse, leaves the value from the
  // tab shown before.
  if (!line.pageEvents.empty())
    if (const auto flag = ParseBooleanText(line.pageEvents)) pageEvents = *flag;
  kind_.SetDocumentTypeFromFile(line.reportFile);
  DisplayReport(line.reportFile, false);
  if (kind_.IsHtml() && pageEvents && ports_.link != nullptr && web_) {
    const auto plan = tabs_.plans.find(std::to_string(selected));
    // The tab's plan becomes the selected one first, because the next line reads it back through
    // the link. A tab without a stored plan passes an empty reference.
    ports_.link->SetSelectedPlan(plan == tabs_.plans.end() ? Ref<Dispatch>() : plan->second);
    const std::string tabPlan = clsQuellarion::PlanPath(ports_.link->GetSelectedPlan());
    const std::string activePlan = clsQuellarion::PlanPath(ports_.link->GetActivePlanObject());
    // Two empty paths are equal but prove nothing, so an empty path on either side also clears the
    // bookmarks.
    if (tabPlan.empty() || activePlan.empty() || tabPlan != activePlan) {
      web_->ClearAllBookmarks();
      ports_.host.ShowBookmarkChecks(web_->BookmarkChecks());
    }
  }
}

// The boxes are redrawn only when the page took the click; on false the caller decides what to do
// with the link.
bool ReportViewer::AnchorClicked(const std::string& href) {
  if (!web_ || !web_->AnchorClicked(href)) return false;
  ports_.host.ShowBookmarkChecks(web_->BookmarkChecks());
  return true;
}

// Does nothing unless the wrapper was set up with page events. Without a link only the page's own
// bookmarks are cleared.
void ReportViewer::ClearBookmarks() {
  if (!web_ || !web_->PageEvents()) return;
  if (ports_.link != nullptr) ports_.link->ClearBookmarks();
  web_->ClearAllBookmarks();
  ports_.host.ShowBookmarkChecks(web_->BookmarkChecks());
}

// The last remaining tab cannot be closed. The tab list shrinks before the window's tab bar, so
// the count used below is already the new one.
void ReportViewer::CloseSelectedTab() {
  const int selected = ports_.host.SelectedTab();
  if (selected < 1 || tabs_.Count() < 2) return;
  tabs_.Close(selected);
  ports_.host.RemoveTab(selected);
  // The tab that moves into the gap is selected, otherwise the new last one. Closing 2 of 3 leaves
  // 2 tabs and selects number 2, the former third; closing 3 of 3 also selects number 2.
  if (selected <= tabs_.Count()) {
    ports_.host.SelectTab(selected);
  } else {
    ports_.host.SelectTab(tabs_.Count());
  }
  TabSwitch();
}

std::string ReportViewer::PrintCopy(bool background) const {
  return web_ ? web_->PrintCopy(options.nicePrint, background) : std::string();
}

void ReportViewer::FileSaveAs() {
  if (currentFile_.empty()) return;
  const std::string target =
      FileDialog(ports_.dialogs, "Save As", FolderOf(currentFile_), "HTML Files (*.html)", "*.html",
                 FileTitle(currentFile_, true), true);
  // An empty name means no choice was made, and a bare ".html" is an extension without a name;
  // both end quietly.
  if (target.empty() || target == ".html") return;
  std::error_code error;
  // Copying a file onto itself would be reported as an error by copy_file, so choosing the report
  // itself ends without a message.
  if (fs::equivalent(currentFile_, target, error)) return;
  fs::copy_file(currentFile_, target, fs::copy_options::overwrite_existing, error);
  if (error) Tell("The file could not be saved: " + error.message(), static_cast<int>(PromptIcon::Error));
}

// Writes the page's blocks as RTF beside the report. The page is changed only after the checks, so
// the first failure has nothing to restore, while every later exit calls ShowNonPrintItems.
void ReportViewer::ExportToWord() {
  ShowProgress("Exporting report to Microsoft Word format...");
  const std::size_t dot = currentFile_.rfind('.');
  const std::size_t slash = currentFile_.find_last_of("/\\");
  // The dot must belong to the file name. In "/a.b/report" the last dot is at 2 and the last slash
  // at 4, so the file has no ending to replace and the export is refused.
  if (!web_ || web_->GetPageDocument() == nullptr || currentFile_.empty() || dot == std::string::npos ||
      (slash != std::string::npos && dot < slash)) {
    HideProgress();
    Tell("Microsoft Word export failed.\n\nThe report has no file to export.", static_cast<int>(PromptIcon::Error));
    return;
  }
  web_->HideNonPrintItems(options.nicePrint);
  // "/r/plan.html" becomes "/r/plan.rtf".
  const std::string target = currentFile_.substr(0, dot) + ".rtf";
  std::error_code error;
  if (fs::exists(target, error)) {
    PromptRequest ask;
    ask.text = target + " already exists.  Do you want to replace it?";
    ask.caption = kBrowserCaption;
    ask.buttons = PromptButtons::YesNo;
    ask.icon = PromptIcon::Question;
    ask.defaultResult = PromptResult::No;
    if (ports_.prompt.Ask(ask).result != PromptResult::Yes) {
      web_->ShowNonPrintItems();
      HideProgress();
      return;
    }
  }
  // The blocks are read while the non-print items are hidden; restoring the page earlier would
  // bring them into the document.
  const std::string rtf = WriteRtfDocument(web_->GetPageDocument()->ExportBlocks(web_->NiceActive()));
  std::string reason;
  const bool written = WriteFileAtomically(target, rtf, reason);
  web_->ShowNonPrintItems();
  HideProgress();
  if (!written) {
    Tell("Microsoft Word export failed.\n\n" + reason, static_cast<int>(PromptIcon::Error));
    return;
  }
  if (options.wordExport) {
    ports_.host.OpenInDesktop(target);
  } else {
    Tell("A Microsoft Word doc file has been saved to the following location.\n\n" + target,
         static_cast<int>(PromptIcon::None));
  }
}

void ReportViewer::OpenInDefaultBrowser() {
  ShowProgress("Opening report in default browser...");
  // The result is used as the path of the prepared page. It is copied before ShowNonPrintItems
  // restores the page, and an empty path at either step ends in the message below.
  const std::string prepared = web_ ? web_->HideNonPrintItems(options.nicePrint) : std::string();
  const std::string copy = prepared.empty() ? std::string() : ports_.temp.CopyForBrowser(prepared);
  if (web_) web_->ShowNonPrintItems();
  HideProgress();
  if (copy.empty()) {
    Tell("Error opening document in web browser.", static_cast<int>(PromptIcon::Information));
    return;
  }
  ports_.host.OpenInDesktop(copy);
}

}  // namespace quel::reportbrowser
