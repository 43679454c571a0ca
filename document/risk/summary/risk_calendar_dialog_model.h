#pragma once
// The Probabilistic Calendar dialog without its window: a working copy of a
// calendar risk edited through the risk calendar editor, OK's checks and the
// calendar risk profile (a CSV file of the entries).
#include <memory>
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;
class CRisk;
class DocumentRiskCalendarDates;
class RiskCalendarEditor;

inline constexpr std::string_view kCalendarProfileHeader = "Quellarion - Risk Calendar";

class RiskCalendarDialogModel {
 public:
  // `risk` is a calendar risk of `plan` (or a working copy of one); both
  // must outlive the model.
  RiskCalendarDialogModel(CRisk& risk, CBrenmoDoc& plan);
  ~RiskCalendarDialogModel();
  RiskCalendarDialogModel(const RiskCalendarDialogModel&) = delete;
  RiskCalendarDialogModel& operator=(const RiskCalendarDialogModel&) = delete;

  // Fills the editor and shows line 0.
  void Open();
  RiskCalendarEditor& Editor() { return *editor_; }
  CRisk& Copy() { return *copy_; }
  CBrenmoDoc& GetPlan() { return plan_; }
  // The name of the risk's calendar; empty when it names none.
  std::string CalendarName() const;
  // The block size counts sub-units when the plan's day has more than one.
  bool BlockSizeInSubUnits() const;

  void SetRiskOn(bool on);
  // The list's selection changed: the entry shows in the fields.
  void SelectLine(int line);

  // OK: false keeps the dialog open (a risk analysis runs, or the user does
  // not want an empty list); true with the copy written into the risk.
  bool Accept();

  // The profile's text: the header, then one line per entry with commas
  // between the fields; CR LF line ends.
  std::string ProfileText() const;
  // Reads a profile's text; the messages go through the plan's prompt.
  // False, with the entries unchanged, for no data or a wrong header.
  bool ReadProfileText(std::string_view text);
  // The same through a file (8-bit text in the user's code page).
  bool SaveProfile(const std::string& path);
  bool LoadProfile(const std::string& path);

 private:
  CRisk& risk_;
  CBrenmoDoc& plan_;
  std::unique_ptr<CRisk> copy_;
  std::unique_ptr<DocumentRiskCalendarDates> dates_;
  std::unique_ptr<RiskCalendarEditor> editor_;
};

}  // namespace quel
