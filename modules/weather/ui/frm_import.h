#pragma once
// frmImport, "Import Calendars From Excel": the workbook's sheets with the
// kind each names; OK or a double click takes the selected sheet when it is
// of the kind asked for, Cancel or the close box takes none.
#include <QDialog>

#include "modules/weather/workbooks/weather_sheet_import.h"

class QTreeWidget;

namespace quel::weather {

class frmImport : public QDialog {
 public:
  frmImport(ImportSheetChoice& choice, QWidget* parent);

 private:
  void AcceptSelected();

  ImportSheetChoice& choice_;
  QTreeWidget* lstCals_;
};

// The ChooseImportSheet of the weather window: frmImport shown modally.
void ShowImportSheetDialog(ImportSheetChoice& choice, QWidget* parent);

}  // namespace quel::weather
