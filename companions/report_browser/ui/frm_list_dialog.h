#pragma once
// "Dialog Caption": a list of texts with OK and Cancel; nothing opens it.
#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace quel::reportbrowser {

class Dialog : public QDialog {
 public:
  explicit Dialog(QWidget* parent = nullptr);
  // One item a text, in order, numbered from 1.
  void SetList(const std::vector<std::string>& items);
  QListWidget* ListView1;
  QPushButton* OKButton;
  QPushButton* CancelButton;
};

}  // namespace quel::reportbrowser
