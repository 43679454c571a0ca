#pragma once
// The "Printer" dialog: the machine's printers and the program's PDF
// printer, each as "name  on  port". Choosing one makes it the current
// printer at once; nothing is undone, so the Cancel button turns into
// "Close" once a choice took effect.
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace quel {

struct PrinterChoice {
  std::string name;
  std::string port;
};

class CPrinterSelect final : public QDialog {
 public:
  // `current` is the current printer's name and port, changed by a choice.
  CPrinterSelect(std::vector<PrinterChoice> printers, std::string& currentName, std::string& currentPort,
                 QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QLabel* Selected() const { return selected_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  void SelectCurrentRow();

  std::vector<PrinterChoice> printers_;
  std::string& currentName_;
  std::string& currentPort_;
  QListWidget* list_ = nullptr;
  QLabel* selected_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace quel
