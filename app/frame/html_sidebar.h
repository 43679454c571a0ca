#pragma once
// One page of the side bar: an HTML guide page whose links run plan and
// program commands. It shows no context menu and takes no dropped files.
#include <QTextBrowser>
#include <functional>
#include <string>

namespace quel {

class CHtmlSidebar final : public QTextBrowser {
  Q_OBJECT

 public:
  struct Host {
    std::function<bool()> hasActivePlan;
    // Runs the command through the program's routing.
    std::function<void(int)> runCommand;
    // Whether the command can act now; unset: always.
    std::function<bool(int)> commandEnabled;
    std::function<void(const std::string&)> showMessage;
  };
  CHtmlSidebar(int page, Host host, QWidget* parent = nullptr);
  // Runs the link of the element id, as a click on it does.
  void RunLink(const std::string& id);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  Host host_;
};

// The side bar's four pages, one below the other, each opened by its
// caption.
QWidget* CreateSidebarPages(const CHtmlSidebar::Host& host, QWidget* parent);

}  // namespace quel
