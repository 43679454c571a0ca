/*
 * Runs the bookmarking pass once, from the event loop after the dialog is first shown, and then
 * accepts the dialog. Initialize has to come before showing, because the pass reads what it
 * stored.
 */
#include "companions/msp_addin/ui/frm_bk.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include "companions/msp_addin/schedule_checker/schedule_checker.h"

namespace quel {

frmBK::frmBK(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Bookmarking"));
  setObjectName(QStringLiteral("frmBK"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Bookmarking the reported tasks (Flag 19)..."), this));
}

void frmBK::Initialize(std::vector<std::string> bookmarks, Ref<Dispatch> project) {
  bookmarks_ = std::move(bookmarks);
  project_ = std::move(project);
}

void frmBK::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can receive further show events, which must not start a second pass.
  if (started_)
    return;
  started_ = true;
  QTimer::singleShot(0, this, [this] {
    try {
      if (project_)
        MarkBookmarkedTasks(bookmarks_, *project_);
    } catch (const std::exception&) {
      // A task the project refuses to mark stays as it was; the report names it.
    }
    // Reached after a failure too, so the modal wait always ends.
    accept();
  });
}

}  // namespace quel
