#pragma once
// A small borderless notice with rounded corners that shows one line while
// an outside program is prepared for an import (CNoticeBoard). Modeless: the
// owner shows it, changes its text and deletes it.
#include <QDialog>
#include <string>

class QLabel;

namespace quel {

class CNoticeBoard final : public QDialog {
 public:
  explicit CNoticeBoard(QWidget* parent = nullptr);
  void SetText(const std::string& text);
  QLabel* Text() const { return text_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyOutline();

  QLabel* text_ = nullptr;
};

}  // namespace quel
