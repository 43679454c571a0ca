#pragma once
// What the import writes into the plan's older register text "RR2": fixed
// settings (details, scheme, options, two scenarios), one qualitative entry
// per list item, one impact entry per link to a plan task (numbered over
// the whole run, alike in both scenarios), and one quantitative entry per
// risk in each scenario. The text is built here whole; the sections it
// writes replace the plan's sections of the same names, so nothing of an
// earlier, larger import stays behind, and other sections are kept.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/risk_register_sections/register_text.h"
#include "modules/sharepoint_risks/sharepoint_risk.h"

namespace quel::sharepoint {

// "VL" ... "VH": kind 1 cost, 2 time (the list's impact), 4 probability (a
// fraction), against the fixed scheme's thresholds.
std::string GetQualitativeShortDescription(double value, int kind);

// The status of the register for the list's status text.
std::string RegisterStatusOfList(std::string_view listStatus);
// The owner without a person value's "12;#" part.
std::string OwnerName(std::string_view owner);
// "YYYYMMDD0" of a due date the list sends ("2024-03-15 00:00:00"); empty
// when it does not read as a date.
std::string ExpiryText(std::string_view dueDate);

class SharepointRegisterText {
 public:
  // `dataDateExpiry`: the plan's data date as "YYYYMMDD0", for risks
  // without a due date. `log` gets the writer's progress lines.
  SharepointRegisterText(std::string dataDateExpiry, std::function<void(const std::string&)> log);

  void WriteRegisterDetails();
  void WriteRegisterPid();
  void WriteRegisterOptions();
  void WriteRegisterQuantData();
  void WriteRegisterScenarios();
  // The risk's qualitative entry n (from 1).
  void WriteQualitativeRisk(const SharepointRisk& risk, int n);
  void WriteRiskImpacts(const SharepointRisk& risk);
  void WriteRiskMitigations(const SharepointRisk& risk, int n);
  void ResetImpactCounter() { impactCounter_ = 0; }

  // The sections written, in the order written, as "RR2" text lines.
  std::string SectionsText() const;
  // `current` with each section written here, and each risk section,
  // replaced by this one's.
  std::string MergedInto(std::string current) const;

 private:
  void Put(std::string_view section, std::string_view entry, std::string_view value);

  std::string dataDateExpiry_;
  std::function<void(const std::string&)> log_;
  // The sections written, in the order written.
  std::vector<std::string> order_;
  regsections::RegisterText text_;
  int impactCounter_ = 0;
  // The record being written.
  std::string record_;
};

}  // namespace quel::sharepoint
