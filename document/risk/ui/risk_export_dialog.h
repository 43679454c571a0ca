#pragma once
// The "Select Data to export" dialog over a results file: tasks (and the
// whole plan), resources and the NPV and IRR, several of each; OK needs at
// least one row. RunRiskDataExport runs it and writes the chosen items'
// iteration values to the file the user names.
#include <QDialog>
#include <functional>
#include <string>

#include "document/risk/risk_export_choices.h"

class QListWidget;
class QPushButton;

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CRiskFile;

class CRiskExportDlg final : public QDialog {
 public:
  CRiskExportDlg(ApplicationContext& context, CRiskFile& results, QWidget* parent = nullptr);

  // The item data of the selected rows, list by list, in list order; set
  // by OK.
  const RiskExportSelection& Selection() const { return selection_; }

  QListWidget* TaskList() const { return tasks_; }
  QListWidget* ResourceList() const { return resources_; }
  QListWidget* CashFlowList() const { return cashFlows_; }
  QPushButton* SelectAllButton() const { return selectAll_; }

  void accept() override;

 private:
  ApplicationContext& context_;
  RiskExportSelection selection_;
  QListWidget* tasks_ = nullptr;
  QListWidget* resources_ = nullptr;
  QListWidget* cashFlows_ = nullptr;
  QPushButton* selectAll_ = nullptr;
};

// Asks where to write (the proposed name, the title); empty: cancelled.
using ExportPathPrompt = std::function<std::string(const std::string& fileName, const std::string& title)>;

// The dialog, then the file name ("RiskData", "Export Task Risk Data"),
// then the plan's export of the chosen items; a file that cannot be written
// is reported in a message box. True when the file was written.
bool RunRiskDataExport(CBrenmoDoc& plan, CRiskFile& results, const ExportPathPrompt& pathPrompt,
                       QWidget* parent = nullptr);

}  // namespace quel
