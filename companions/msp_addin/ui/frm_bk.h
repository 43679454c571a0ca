#pragma once
// The bookmarking window: shown modally after a schedule check, it marks
// the reported tasks in Flag19 (and clears it on the others) while the
// user waits, then closes itself.
#include <QDialog>

#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

class frmBK : public QDialog {
 public:
  explicit frmBK(QWidget* parent = nullptr);
  void Initialize(std::vector<std::string> bookmarks, Ref<Dispatch> project);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<std::string> bookmarks_;
  Ref<Dispatch> project_;
  bool started_ = false;
};

}  // namespace quel
