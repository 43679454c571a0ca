#pragma once
// The "Workspace template" group of the import dialogs: "Currently selected
// - <name>" and "Select Workspace...", which picks a workspace file through
// the definition selector.
#include <QGroupBox>
#include <filesystem>
#include <string>

class QLabel;
class QPushButton;

namespace quel {

class ApplicationContext;

class WorkspaceTemplateBox final : public QGroupBox {
 public:
  // Without a context the workspace cannot be changed. `fallbackName` is
  // shown while the path names no readable file.
  WorkspaceTemplateBox(ApplicationContext* context, std::filesystem::path path, std::string fallbackName,
                       QWidget* parent);
  QLabel* Label() const { return label_; }
  QPushButton* SelectButton() const { return select_; }
  const std::filesystem::path& Path() const { return path_; }
  void SetPath(std::filesystem::path path);

 private:
  void Choose();

  ApplicationContext* context_ = nullptr;
  std::filesystem::path path_;
  std::string fallbackName_;
  QLabel* label_ = nullptr;
  QPushButton* select_ = nullptr;
};

}  // namespace quel
