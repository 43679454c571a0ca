#pragma once
// "Deltek Open Plan Mappings": which plan value goes into which Open Plan
// activity user field. The mappings are kept as a mapping string (each
// mapping "<plan-side position>#<Open Plan position>", joined by "|") in
// the plan's text user field 2, as the default for plans without their own
// in the module settings, and in ".mfOP" files.
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"
#include "modules/openplan_bridge/open_plan_module.h"

namespace quel::openplan {

inline constexpr std::string_view kUpdateFormName = "frmUpdate";
inline constexpr const char* kMappingsDescription = "DO NOT EDIT - OPEN PLAN";
inline constexpr const char* kMappingFileFilter = "Quellarion for Open Plan mappings (*.mfOP)";

// The plan-side entries that name risk results, in list order.
const std::vector<std::string>& RiskResultNames();
// "User Character Field 01" ... "User Number Field 10".
const std::vector<std::string>& OpenPlanFieldEntries();
// USER_CHR, USER_DTE or USER_NUM by the position, then the entry's last two
// characters ("User Number Field 03" at 22 gives USER_NUM03).
std::string OpenPlanFieldCode(int position);

class OpenPlanUpdateForm final : public ModuleWindow {
 public:
  struct Row {
    std::string quellarion;
    std::string arrow;
    std::string openPlan;
  };

  // Over the program's active plan, which may be none (then the plan-side
  // list has the risk results only and nothing is stored in a plan).
  OpenPlanUpdateForm(OpenPlanModule& module, Ref<Dispatch> plan);
  std::string_view FormName() const override { return kUpdateFormName; }

  const std::vector<std::string>& QuellarionEntries() const { return cmbQuellarion_; }
  const std::vector<std::string>& OpenPlanEntries() const { return cmbOpenPlan_; }
  const std::vector<Row>& Rows() const { return lstMappedFields_; }
  const std::string& ProjectLabel() const { return lblProject_; }

  // The position of the first entry of that exact text, as text; empty
  // when there is none.
  std::string GetQuellarionMappingIndex(const std::string& name) const;
  std::string GetOpenPlanMappingIndex(const std::string& name) const;
  std::string BuildMappingString() const;
  // An empty string leaves the list; entries that are not two positions of
  // the lists are left out, and a string without any such entry leaves the
  // list as it is.
  void ApplyMappingString(const std::string& mappings);

  // Positions in the two lists, -1 for no choice.
  void Add(int quellarion, int openPlan);
  void Remove(int row);
  // The mapping string as one CR LF line into the file.
  void SaveToFile(const std::string& path) const;
  // The file's first line applied; the file must exist (else the message).
  void LoadFromFile(const std::string& path);
  // The buttons that ask for a file through the program's dialogs.
  void Save();
  void Load();
  void Ok();
  // False, with the message, when the list is empty; otherwise the run and
  // then OK's storing.
  bool UpdateNow();

  bool chkApplyAll = false;

 private:
  std::string UserOthersFolder() const;

  OpenPlanModule& module_;
  Ref<Dispatch> plan_;
  std::vector<std::string> cmbQuellarion_;
  std::vector<std::string> cmbOpenPlan_;
  std::vector<Row> lstMappedFields_;
  std::string lblProject_;
};

// The body of UpdateOpenPlan: the dialog over the active plan.
void ShowUpdateMappings(OpenPlanModule& module);

}  // namespace quel::openplan
