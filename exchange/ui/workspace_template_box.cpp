/*
 * Shows the name of a workspace file beside a button that picks another one. Path and label change
 * together in SetPath(), which both the constructor and Choose() use, so the label follows the
 * stored path.
 */
#include "exchange/ui/workspace_template_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <system_error>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/files/native/native_file_header.h"
#include "exchange/string_ids.h"

namespace quel {

WorkspaceTemplateBox::WorkspaceTemplateBox(ApplicationContext* context, std::filesystem::path path,
                                           std::string fallbackName, QWidget* parent)
    : QGroupBox(QStringLiteral("Workspace template"), parent), context_(context), fallbackName_(std::move(fallbackName)) {
  auto* row = new QHBoxLayout(this);
  label_ = new QLabel(this);
  select_ = new QPushButton(QStringLiteral("Select Workspace..."), this);
  select_->setEnabled(context_ != nullptr);
  row->addWidget(label_, 1);
  row->addWidget(select_);
  connect(select_, &QPushButton::clicked, this, &WorkspaceTemplateBox::Choose);
  // Must come after label_ is created, because SetPath() writes to it.
  SetPath(std::move(path));
}

void WorkspaceTemplateBox::SetPath(std::filesystem::path path) {
  path_ = std::move(path);
  std::error_code error;
  // The overload with an error code does not throw; a failed lookup counts as unreadable. Then the
  // fallback name is shown, but path_ still keeps what was given.
  const bool readable = !path_.empty() && std::filesystem::is_regular_file(path_, error);
  const std::string name = readable ? path_.filename().string() : fallbackName_;
  label_->setText(QString::fromStdString(Format(LoadResString(kStrWorkspaceShown), name)));
}

void WorkspaceTemplateBox::Choose() {
  if (context_ == nullptr) return;
  // The current path goes to the selector along with the document type.
  CDocFileSelectorDlg selector(*context_, DocTypeWorkspace, path_, this);
  // A cancelled selector leaves the workspace as it was.
  if (selector.exec() != QDialog::Accepted || selector.GetSelectedPath().empty()) return;
  SetPath(selector.GetSelectedPath());
}

}  // namespace quel
