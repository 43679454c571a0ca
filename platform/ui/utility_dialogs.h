#pragma once
// Small windows other dialogs and the print drivers build on: the empty tab
// page, the "Printing" window with its Cancel button, the "Add Field" picker
// of header and footer tokens, and the details of a plan linked by
// cross-plan links.
#include <QDialog>
#include <QString>
#include <QWidget>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quel {

// The empty child window tabbed dialogs give their tab window for every tab.
class CBlankDlg : public QWidget {
 public:
  explicit CBlankDlg(QWidget* parent);
};

// The "Printing" window of one print job. The job's driver tests
// ContinuePrinting between pages; Cancel stops the job, gives the frame that
// holds the printing view back to the user and closes the window. Each job
// has its own window, so a cancelled job never stops the next.
class CAbort : public QDialog {
 public:
  explicit CAbort(QWidget* printingFrame = nullptr);
  // Lets waiting events (such as a click on Cancel) through first.
  bool ContinuePrinting();
  // The progress text the driver writes.
  void SetProgressText(const QString& text);
  void Cancel();
  void reject() override;

 private:
  QWidget* printingFrame_;
  QLabel* text_ = nullptr;
  bool continuePrinting_ = true;
};

class CAddFieldDlg : public QDialog {
 public:
  explicit CAddFieldDlg(QWidget* parent = nullptr);
  // On OK the token of the chosen field, as "{timeNow}"; with no field
  // chosen OK does nothing.
  const std::string& Token() const { return token_; }
  QComboBox* List() const { return list_; }
  void accept() override;

 private:
  QComboBox* list_ = nullptr;
  std::string token_;
};

// The stored details of a plan that this plan's cross-plan links point to.
struct ExternalPlanDetails {
  std::string path;
  std::string title;
  std::string subTitle1;
  std::string subTitle2;
  std::string planner;
  std::string company;
  std::string manager;
  std::string notes;
};

class CExtLinkDetailsDlg : public QDialog {
 public:
  CExtLinkDetailsDlg(QWidget* parent, const ExternalPlanDetails& plan);
  // The file name as shown: shortened to 50 characters.
  QString ShownFileName() const;

 private:
  QLineEdit* fileName_ = nullptr;
};

}  // namespace quel
