/*
 * Shows one guide page and turns a click on a link into a program command. The link's address is
 * looked up as a SidebarLink, its conditions are tested through the Host's callbacks, and then the
 * command runs or a message tells why not.
 */
#include "app/frame/html_sidebar.h"

#include <QContextMenuEvent>
#include <QToolBox>
#include <QUrl>

#include "app/shell/sidebar_pages.h"
#include "app/string_ids.h"
#include "core/resource_strings.h"

namespace quel {

namespace {

// "Review Import Log...", enabled only while the plan keeps an import log.
constexpr int kImportLogCommand = 33647;

}  // namespace

CHtmlSidebar::CHtmlSidebar(int page, Host host, QWidget* parent) : QTextBrowser(parent), host_(std::move(host)) {
  // The browser would otherwise follow the link itself; now a click only emits anchorClicked.
  setOpenLinks(false);
  setAcceptDrops(false);
  setFrameShape(QFrame::NoFrame);
  // Stays in view when the page asked for has no HTML.
  setHtml(QString::fromStdString(SidebarPageHtml(kSidebarLoadingPage)));
  const std::string html = SidebarPageHtml(page);
  if (!html.empty()) setHtml(QString::fromStdString(html));
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { RunLink(url.toString().toStdString()); });
}

void CHtmlSidebar::RunLink(const std::string& id) {
  const SidebarLink* link = FindSidebarLink(id);
  if (link == nullptr) return;
  // A missing hasActivePlan counts as no plan, so such links are refused.
  if (link->needsPlan && !(host_.hasActivePlan && host_.hasActivePlan())) {
    if (host_.showMessage) host_.showMessage(LoadResString(kStrNoActivePlan));
    return;
  }
  // A link whose command cannot act says why instead of doing nothing.
  if (host_.commandEnabled && !host_.commandEnabled(link->command)) {
    if (host_.showMessage)
      host_.showMessage(LoadResString(link->command == kImportLogCommand ? kStrNoImportLog : kStrSidebarLinkUnavailable));
    return;
  }
  if (host_.runCommand) host_.runCommand(link->command);
}

// Accepted, so that the event does not travel on to the parent widget.
void CHtmlSidebar::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

QWidget* CreateSidebarPages(const CHtmlSidebar::Host& host, QWidget* parent) {
  auto* pages = new QToolBox(parent);
  for (int page : SidebarPages()) {
    auto* sidebar = new CHtmlSidebar(page, host, pages);
    // The page number as object name lets a page be found among the children.
    sidebar->setObjectName(QString::number(page));
    pages->addItem(sidebar, QString::fromStdString(SidebarPageCaption(page)));
  }
  return pages;
}

}  // namespace quel
