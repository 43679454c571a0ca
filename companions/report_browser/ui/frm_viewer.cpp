/*
 * The Qt window that carries out what the report viewer asks of its host and passes menu choices,
 * tab changes and link clicks back to it. Tabs are numbered from 1 towards the viewer and from 0
 * in the tab bar. Each parsed page keeps its own text view in a stack, so returning to a page need
 * not lay it out again. While the window changes the tab bar itself, a flag silences the change
 * signal, because the viewer runs the switch. Requests handed over by other processes arrive
 * through a socket notifier and open further tabs in this window.
 */
#include "companions/report_browser/ui/frm_viewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "companions/common/application_settings.h"
#include "companions/common/registry_access.h"
#include "companions/common/special_folders.h"
#include "companions/report_browser/cls_messenger.h"
#include "companions/report_browser/temp_pages.h"
#include "companions/report_browser/ui/page_printing.h"
#include "core/prompt.h"
#include "platform/automation/ipc/create_object.h"
#include "companions/report_browser/ui/frm_about.h"
#include "companions/report_browser/ui/frm_options.h"
#include "platform/file_dialog_system.h"
#include "platform/ui/qt_file_dialog_system.h"

namespace quel::reportbrowser {

namespace {

constexpr const char* kIeMainKey = "Software\\Microsoft\\Internet Explorer\\Main";

// A failed creation gives an empty reference, which the viewer reads as the component not being
// installed.
Ref<Dispatch> CreateOutsideComponent(std::string_view progId) {
  Ref<Dispatch> object;
  if (Failed(CreateObject(progId, object))) return {};
  return object;
}

// The line is an ordinary entry with text, disabled so that it cannot be chosen.
void AddSeparatorEntry(QMenu* menu) {
  QAction* separator = menu->addAction(QStringLiteral("---------------------------------------"));
  separator->setEnabled(false);
}

}  // namespace

// The prompt must not be null, as it is dereferenced for the ports. No report is opened here; the
// caller does that once the window exists.
frmViewer::frmViewer(std::filesystem::path programFolder, std::unique_ptr<IPrompt> prompt, QWidget* parent,
                     clsQuellarion* link)
    : QMainWindow(parent),
      tabViewer(new QTabBar(this)),
      fraWB(new QWidget(this)),
      WebBrowser1(nullptr),
      picClose(new QToolButton(this)),
      prompt_(std::move(prompt)),
      dialogs_(std::make_unique<QtFileDialogSystem>(this)),
      store_(std::make_unique<ApplicationSettings>()),
      temp_(std::make_unique<TempPages>(GetSpecialFolderPath(kFolderTemporary, {}) + "/ReportBrowser")) {
  setObjectName(QStringLiteral("frmViewer"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tabViewer->setExpanding(false);
  tabViewer->setDocumentMode(true);
  layout->addWidget(tabViewer);
  auto* frameLayout = new QVBoxLayout(fraWB);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(fraWB);
  frameLayout->addWidget(pages_);
  layout->addWidget(fraWB, 1);
  setCentralWidget(central);
  // Needs pages_, which is why it is not made in the initialiser list. This first view stays blank
  // until ShowPage brings up a page's own view.
  WebBrowser1 = MakePageView();
  // A cover laid over the page area while a report loads. It is in no layout, so SetFrameEnabled
  // gives it its size each time.
  inputBlock_ = new QWidget(fraWB);
  inputBlock_->setObjectName(QStringLiteral("inputBlock"));
  inputBlock_->setFocusPolicy(Qt::StrongFocus);
  inputBlock_->hide();
  picClose->setText(QStringLiteral("x"));
  picClose->setToolTip(QStringLiteral("Close Tab"));
  picClose->setAutoRaise(true);
  picClose->hide();

  // The ports refer to this window and to the objects it owns, which must therefore exist before
  // the viewer and outlive it.
  ViewerPorts ports{*this, *prompt_, *dialogs_, *store_, *temp_, std::move(programFolder), CreateOutsideComponent, link};
  viewer_ = std::make_unique<ReportViewer>(std::move(ports));
  // Kept from the start because Print overwrites this value for a while and then puts the starting
  // one back. A value other than "yes" counts as no.
  viewer_->ieBackgroundAtStart =
      GetRegValue(RegistryRoot::CurrentUser, kIeMainKey, "Print_Background", "yes") == "yes";

  // The menus must exist before a report is shown, since the viewer enables and hides their
  // entries.
  BuildMenus();
  connect(tabViewer, &QTabBar::currentChanged, this, [this](int) {
    // The tab bar also signals when the code adds, removes or selects a tab; letting that through
    // would run the switch twice or in the middle of a close.
    if (selecting_) return;
    viewer_->TabSwitch();
    PlaceCloseButton();
  });
  connect(picClose, &QToolButton::clicked, this, [this] {
    viewer_->CloseSelectedTab();
    PlaceCloseButton();
  });
  resize(1000, 700);
}

frmViewer::~frmViewer() = default;

// Makes a view and adds it to the stack, which owns it from then on.
QTextBrowser* frmViewer::MakePageView() {
  auto* view = new QTextBrowser(pages_);
  // Without this the browser widget would load a clicked link itself and replace the report.
  view->setOpenLinks(false);
  // No context menu on the page.
  view->setContextMenuPolicy(Qt::NoContextMenu);
  connect(view, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (viewer_->AnchorClicked(url.toString().toStdString())) return;
    // A link the page does not handle goes to the desktop only if it is absolute and not a local
    // file; others are ignored.
    if (!url.isRelative() && !url.isLocalFile()) QDesktopServices::openUrl(url);
  });
  pages_->addWidget(view);
  return view;
}

void frmViewer::BuildMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuFile->addAction(QStringLiteral("Print..."), this, &frmViewer::Print);
  mnuFile->addAction(QStringLiteral("Print Preview"), this, &frmViewer::PrintPreview);
  AddSeparatorEntry(mnuFile);
  mnuFile->addAction(QStringLiteral("Save As..."), this, [this] { viewer_->FileSaveAs(); });
  mnuFile->addAction(QStringLiteral("Export to Microsoft Word format"), this, [this] {
    viewer_->ExportToWord();
    // The export changes the page on its way, so the selected tab is displayed again afterwards;
    // the default browser entry does the same.
    viewer_->TabSwitch();
  });
  AddSeparatorEntry(mnuFile);
  mnuFile->addAction(QStringLiteral("Open in default browser"), this, [this] {
    viewer_->OpenInDefaultBrowser();
    viewer_->TabSwitch();
  });
  AddSeparatorEntry(mnuFile);
  mnuFile->addAction(QStringLiteral("Close"), this, &QWidget::close);
  mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
  mnuClearBookmarks = mnuTools->addAction(QStringLiteral("Clear Bookmarks"), this, [this] { viewer_->ClearBookmarks(); });
  mnuOptions = mnuTools->addAction(QStringLiteral("Options..."), this, &frmViewer::ShowOptions);
  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuAbout = mnuHelp->addAction(QStringLiteral("About..."), this, &frmViewer::ShowAbout);
}

void frmViewer::Print() {
  std::unique_ptr<QPrinter> printer = ChoosePagePrinter(this);
  // Without a printer nothing has been written to the registry yet, so there is nothing to
  // restore.
  if (!printer) return;
  // The desktop browser's own setting follows the option while printing.
  SetRegValue(RegistryRoot::CurrentUser, kIeMainKey, "Print_Background", kRegSz,
              std::string(viewer_->options.printBackground ? "yes" : "no"));
  PrintPageHtml(viewer_->PrintCopy(viewer_->options.printBackground),
                std::filesystem::path(viewer_->CurrentFile()).parent_path(), *printer);
  // Restores the value found when the window was made, not one set by another program since.
  SetRegValue(RegistryRoot::CurrentUser, kIeMainKey, "Print_Background", kRegSz,
              std::string(viewer_->ieBackgroundAtStart ? "yes" : "no"));
}

void frmViewer::PrintPreview() {
  QPrintPreviewDialog preview(this);
  // The page is prepared once. The preview may ask for painting many times, for instance after a
  // change of paper, and each time uses this same text.
  const std::string html = viewer_->PrintCopy(viewer_->ieBackgroundAtStart);
  const std::filesystem::path folder = std::filesystem::path(viewer_->CurrentFile()).parent_path();
  // Capturing the two locals by reference works because exec() blocks until the preview closes,
  // while both are still in scope.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [&html, &folder](QPrinter* printer) { PrintPageHtml(html, folder, *printer); });
  preview.exec();
}

void frmViewer::ShowOptions() {
  frmOptions dialog(this);
  ViewerOptions& options = viewer_->options;
  dialog.SetPrintBG(options.printBackground);
  dialog.SetWordExpt(options.wordExport);
  dialog.SetPDFExpt(options.pdfExport);
  dialog.SetNicePrint(options.nicePrint);
  // Only OK writes to the settings store; the lines below change the running viewer alone.
  if (dialog.exec() == QDialog::Accepted) WriteViewerOptions(*store_, dialog.Options());
  // The boxes count for the rest of the run however the dialog closed.
  options.printBackground = dialog.GetPrintBg();
  options.defaultDirectory = dialog.GetDefDir();
  options.wordExport = dialog.GetWordExpt();
  options.pdfExport = dialog.GetPDFExpt();
  options.nicePrint = dialog.GetNicePrint();
}

void frmViewer::ShowAbout() {
  // The window is only the parent; the delete-on-close attribute frees each dialog when it closes
  // instead of keeping it until the window ends.
  auto* about = new frmAbout(this);
  about->setAttribute(Qt::WA_DeleteOnClose);
  // Shown without blocking the window.
  about->show();
}

void frmViewer::AddTab(const ViewerTab& tab) {
  // Adding the first tab makes it current and would signal a switch, although the viewer displays
  // the report itself right after this call.
  selecting_ = true;
  const int index = tabViewer->addTab(QString::fromStdString(tab.caption));
  tabViewer->setTabToolTip(index, QString::fromStdString(tab.toolTip));
  selecting_ = false;
  PlaceCloseButton();
}

void frmViewer::RemoveTab(int number) {
  selecting_ = true;
  // The tab bar deletes a tab's buttons along with the tab. Taking the shared close button off
  // first keeps it alive for the other tabs.
  tabViewer->setTabButton(number - 1, QTabBar::RightSide, nullptr);
  tabViewer->removeTab(number - 1);
  selecting_ = false;
}

void frmViewer::SelectTab(int number) {
  selecting_ = true;
  tabViewer->setCurrentIndex(number - 1);
  selecting_ = false;
  PlaceCloseButton();
}

// With no tab the index is -1, which gives the 0 the host interface promises.
int frmViewer::SelectedTab() const { return tabViewer->currentIndex() + 1; }

// One close button serves all tabs and moves to the selected one. It shows only with two or more
// tabs, matching the viewer's refusal to close the last.
void frmViewer::PlaceCloseButton() {
  // Taken off its old tab first, so that no two tabs refer to the same widget.
  for (int i = 0; i < tabViewer->count(); ++i)
    if (tabViewer->tabButton(i, QTabBar::RightSide) == picClose) tabViewer->setTabButton(i, QTabBar::RightSide, nullptr);
  const bool several = tabViewer->count() > 1;
  if (several && tabViewer->currentIndex() >= 0) {
    tabViewer->setTabButton(tabViewer->currentIndex(), QTabBar::RightSide, picClose);
    picClose->show();
  } else {
    // Back under the window, the button no longer depends on a tab that may be removed.
    picClose->setParent(this);
    picClose->hide();
  }
}

void frmViewer::ShowPage(const std::string& key, const std::string& html, const std::filesystem::path& baseFolder) {
  const std::size_t hash = std::hash<std::string>{}(html);
  LaidOutPage& page = laidOut_[key];
  if (page.view == nullptr) page.view = MakePageView();
  // Setting the HTML again would lay the page out anew and lose the scroll position, so unchanged
  // text is skipped unless the document is empty.
  if (page.htmlHash != hash || page.view->document()->isEmpty()) {
    // The final slash makes the last folder part of the base: "img.png" under "/r/plan/" is
    // "/r/plan/img.png", but under "/r/plan" it would be "/r/img.png". The base is set before the
    // HTML so that links and images resolve while it is laid out.
    if (!baseFolder.empty())
      page.view->document()->setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(baseFolder.string() + "/")));
    page.view->setHtml(QString::fromStdString(html));
    page.htmlHash = hash;
  }
  if (page.htmlHash != hash) page.indexed = false;
  WebBrowser1 = page.view;
  shownPage_ = &page;
  pages_->setCurrentWidget(page.view);
}

// Brings the drawn boxes into line with the checks by changing single characters, so the page
// keeps its layout and scroll position. Does nothing before the first ShowPage.
void frmViewer::ShowBookmarkChecks(const std::vector<bool>& checks) {
  if (shownPage_ == nullptr || shownPage_->view == nullptr) return;
  LaidOutPage& page = *shownPage_;
  QTextDocument* document = page.view->document();
  if (!page.indexed) {
    // A position of -1 marks a box not found in the document, and the loop below skips it.
    page.boxPositions.assign(checks.size(), -1);
    page.shownChecks.assign(checks.size(), false);
    for (QTextBlock block = document->begin(); block != document->end(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString href = fragment.charFormat().anchorHref();
        if (!href.startsWith(QStringLiteral("bkmk:"))) continue;
        // "bkmk:3" gives 3 after the five characters of the prefix, the index into the checks.
        // Numbers beyond the list are ignored.
        const std::size_t box = href.mid(5).toULong();
        if (box >= page.boxPositions.size()) continue;
        page.boxPositions[box] = fragment.position();
        // The starting state is read from the character drawn, so only boxes that really differ
        // are rewritten.
        page.shownChecks[box] = fragment.text() == QStringLiteral("\u2611");
      }
    page.indexed = true;
  }
  for (std::size_t i = 0; i < checks.size() && i < page.boxPositions.size(); ++i) {
    if (page.boxPositions[i] < 0 || page.shownChecks[i] == checks[i]) continue;
    QTextCursor cursor(document);
    cursor.setPosition(page.boxPositions[i]);
    // Selects just the box. The cursor then stands behind it, and charFormat() describes the
    // character before the cursor, so the format read is the box's own, link included.
    cursor.setPosition(page.boxPositions[i] + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    // One character replaces one, so the stored positions of the other boxes stay right.
    cursor.insertText(checks[i] ? QStringLiteral("\u2611") : QStringLiteral("\u2610"), format);
    page.shownChecks[i] = checks[i];
  }
}

void frmViewer::SetClearBookmarksAvailable(bool available) {
  mnuClearBookmarks->setVisible(available);
  mnuClearBookmarks->setEnabled(available);
}

std::string frmViewer::ChooseSaveFile(const std::string& proposed) {
  FileDialogRequest request;
  request.save = true;
  request.title = "Save As";
  request.fileName = proposed;
  request.overwritePrompt = true;
  request.filter = "All Files (*.*)|*.*||";
  const FileDialogAnswer answer = dialogs_->Run(request);
  // The path is read only after checking that the list is not empty; otherwise the answer is the
  // empty string that means cancelled.
  return answer.accepted && !answer.paths.empty() ? answer.paths.front() : std::string();
}

void frmViewer::SetMenusEnabled(bool enabled) {
  mnuFile->setEnabled(enabled);
  mnuTools->setEnabled(enabled);
}

// Blocks the page with the cover instead of disabling the widgets.
void frmViewer::SetFrameEnabled(bool enabled) {
  if (enabled) {
    inputBlock_->hide();
    return;
  }
  inputBlock_->setGeometry(fraWB->rect());
  inputBlock_->show();
  // Views added to the stack later, or other siblings, must not lie above the cover, so it is
  // raised each time.
  inputBlock_->raise();
}

// isHidden() tells whether the cover itself was hidden; isVisible() would also be false while the
// whole window is not shown.
bool frmViewer::FrameEnabled() const { return inputBlock_->isHidden(); }

std::int64_t frmViewer::WindowHandle() const { return static_cast<std::int64_t>(winId()); }

void frmViewer::OpenInDesktop(const std::filesystem::path& file) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

// Both objects are kept by pointer and must outlive their use here; the handler refers to this
// window as well.
void frmViewer::Listen(clsMessenger& messenger, MessengerWindow& endpoint) {
  messenger_ = &messenger;
  endpoint_ = &endpoint;
  messenger.StartListening(endpoint);
  messenger.IncomingMessage = [this](const std::string&, const HandOverRequest& request) {
    const std::string carried = request.Value("CommandLine");
    // An empty value becomes no value, which makes the viewer take the saved command line. The
    // result can be ignored, since it is true whenever the first argument is false.
    viewer_->OpenReportFromCommandLine(false, carried.empty() ? std::nullopt : std::optional<std::string>(carried));
    PlaceCloseButton();
  };
  auto* notifier = new QSocketNotifier(endpoint.ListenDescriptor(), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &frmViewer::AcceptHandOvers);
}

// Answers "1" for a request that was dispatched or carried out and "0" for an unknown command; a
// restore request answers with the window's earlier visibility.
void frmViewer::AcceptHandOvers() {
  // One notification may stand for several waiting connections, so they are accepted until none is
  // left.
  while (true) {
    FileDescriptor connection = endpoint_->Channel().AcceptConnection();
    if (!connection.IsOpen()) break;
    const std::optional<HandOverRequest> request = HandOverChannel::ReadRequest(connection.Get());
    // An unreadable request gets no answer and does not keep the others from being served.
    if (!request) continue;
    std::string answer = "1";
    if (!messenger_->Dispatch(*request)) {
      // Read before show(), which would make it true in any case. A hidden window is thus restored
      // with the answer "0", a visible one with "1".
      const bool wasVisible = isVisible();
      if (request->command == clsMessenger::kRestoreRequest) {
        show();
        activateWindow();
        answer = wasVisible ? "1" : "0";
      } else if (request->command == clsMessenger::kBringTopRequest) {
        raise();
        activateWindow();
      } else {
        answer = "0";
      }
    }
    if (HandOverChannel::AwaitsAnswer(*request)) HandOverChannel::Answer(connection.Get(), answer);
  }
}

}  // namespace quel::reportbrowser
