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
};

}  // namespace quel
