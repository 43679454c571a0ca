#pragma once
// "Import Event Period Data..." and "Import Window Data...": one sheet of a
// weather workbook, picked in frmImport ("Import Calendars From Excel"),
// replaces the periods or windows of the calendar selected in the window.
// The sheet is read and checked before the plan changes; the calendar's
// own rows go, the others stay.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::weather {

class WeatherWindowModel;

inline constexpr std::string_view kEventsSheetKind = "Weather-Events";
inline constexpr std::string_view kWindowsSheetKind = "Weather-windows";

// frmImport without its widgets: one entry per worksheet (its name and the
// kind its A3 names), the kind the caller expects, and OK's check.
class ImportSheetChoice {
 public:
  struct Entry {
    std::string name;
    std::string kind;
  };

  ImportSheetChoice(std::vector<Entry> entries, std::string dataType)
      : entries_(std::move(entries)), m_strDataType(std::move(dataType)) {}
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::string& DataType() const { return m_strDataType; }
  // OK (or a double click) on entry `index`: nothing without an entry; a
  // sheet of the other kind is refused with the message and the dialog
  // stays; else the choice is taken and true.
  bool Accept(int index);
  void Cancel() { m_bOk = false; }
  bool Accepted() const { return m_bOk; }
  const std::string& SelectedSheet() const { return m_strSelCal; }

 private:
  std::vector<Entry> entries_;
  std::string m_strDataType;
  std::string m_strSelCal;
  bool m_bOk = false;
};

// Shows frmImport modally over the choice; the choice holds the answer.
using ChooseImportSheet = std::function<void(ImportSheetChoice&)>;

// The two buttons' whole runs; false when nothing was imported (the user
// was told why, or cancelled).
bool ImportEventPeriodData(WeatherWindowModel& window, const ChooseImportSheet& choose);
bool ImportWindowData(WeatherWindowModel& window, const ChooseImportSheet& choose);
// The same after the file was chosen (the runs above ask for it).
bool ImportEventPeriodDataFrom(WeatherWindowModel& window, const std::string& file, const ChooseImportSheet& choose);
bool ImportWindowDataFrom(WeatherWindowModel& window, const std::string& file, const ChooseImportSheet& choose);

}  // namespace quel::weather
