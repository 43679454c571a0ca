#pragma once
// A list whose items are drawn as radio buttons: the selected item is the
// one marked.
#include <QListWidget>

namespace quel {

class CRadioListBox final : public QListWidget {
 public:
  explicit CRadioListBox(QWidget* parent = nullptr);
  // How many items show a marked button (the selection: one or none).
  int MarkedCount() const;
  // A transparent list takes the button-face colour of the dialog around
  // it, for its items and its empty part; otherwise the window colour.
  void SetTransparent(bool transparent);
  bool IsTransparent() const { return transparent_; }
  QPalette::ColorRole FillRole() const { return transparent_ ? QPalette::Button : QPalette::Base; }

 private:
  bool transparent_ = false;
};

}  // namespace quel
