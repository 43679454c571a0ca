#pragma once
// The one object through which the program drives Microsoft Project (here its
// stand-in, "MSProject.Application" of the class registry): it attaches to a
// running Application or creates one, opens, creates, saves and closes
// project files, reads and writes task and resource fields, creates tasks,
// resources, links, assignments and base calendars, edits custom fields and
// changes the application's settings. Every call goes by dispatch id with
// variant arguments. A failing call never escapes a method: it adds one
// line to the error collector and the method returns its failure value. The
// field accessors (SetPjField*/GetPjField*, TableEdit) read and write task
// custom fields by field constant, converting between plan and Microsoft
// Project units.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/msproject/automation/msp_exception.h"
#include "platform/automation/dispatch.h"

namespace quel {

class CBrenmoDoc;
class ClassRegistry;

inline constexpr std::string_view kMSProjectProgId = "MSProject.Application";

class CMSPAutomation {
 public:
  CMSPAutomation();
  CMSPAutomation(CBrenmoDoc* document, int start, int automation, int visible);
  CMSPAutomation(const CMSPAutomation&) = delete;
  CMSPAutomation& operator=(const CMSPAutomation&) = delete;
  ~CMSPAutomation();

  // Where the classes are looked up (the process's registry unless set) and
  // where the error log goes (the per-user data folder unless set); set
  // before CreateInstance.
  void SetClassRegistry(ClassRegistry* registry) { registry_ = registry; }
  void SetErrorLogFolder(std::filesystem::path folder) { errorLogFolder_ = std::move(folder); }
  // The folder the error log goes to, once CreateInstance found it.
  const std::filesystem::path& ErrorLogFolder() const { return errorLogFolder_; }

  int CreateInstance(CBrenmoDoc* document, int automation, int visible);

  Ref<Dispatch> GetApplication() const { return application_; }
  Ref<Dispatch> GetProject() const { return project_; }
  int GetVersion() const { return version_; }
  bool HasApplication() const { return static_cast<bool>(application_); }
  bool HasProject() const { return application_ && project_; }
  int WasRunning() const { return wasRunning_; }
  CMSP_Exception* Errors() const { return errors_.get(); }

  // Value helpers.
  static Variant MakeTextVariant(const std::string& text, int ignored = 0);
  Variant MakeDateVariant(int planTime, bool finish) const;
  static Variant MakeTimeOfDayVariant(int minutes);
  int SubUnitsToMinutes(int subUnits) const;

  int OpenFile(const std::string& path, int automation, int visible);
  int ActivateProject(const std::string& fullName, int showMessage);
  int IsProjectOpen(const std::string& fullName, Ref<Dispatch>& project);
  int NewFile(const std::string& path, int visible);
  int SaveFile(const std::string& path, int format);
  int SaveFileToMPD(Dispatch& project, const std::string& path);
  int CloseFile(int save);
  int CloseFile(Dispatch& project, int save);
  int ExitMSP(int ignored);
  void Visible(int flag);
  void EnableAlerts(int flag);
  int SetSecurityMode(int level);
  int SetCalculationMode(int mode);
  int SetAndShowStatusDate(const Variant& date);
  int FocusOnTasks();
  int SetViewToGanttChart();
  int ExpandAllTasks();
  int TableApply(const std::string& table);
  int CreateTask(const std::string& name, Ref<Dispatch>& task);
  int CreateResource(const std::string& name, Ref<Dispatch>& resource);
  int CreateTaskLink(int predecessorId, int successorId, int type, int lagMinutes);
  int CreateTaskAssignment(Dispatch& task, Ref<Dispatch>& assignment, int resourceId);
  int CreateBaseCalendar(const std::string& name);
  int CreateBaseReset(const std::string& name);
  int CustomFieldRename(const std::string& newName, int field);
  int SetFieldFormula(int field, const std::string& formula);
  int SetOutlineCodeValAndDescr(int field, const std::string& value, const std::string& description);
  int GetOutlineListItem(int index, int field, std::string& value, std::string& description);
  std::string GetFieldName(int field);
  int SetTaskValue(int taskUniqueId, int field, const std::string& value, int kind);
  int SetTaskValue(Dispatch* task, int field, const std::string& value, int kind);
  int SetRescValue(int resourceUniqueId, int field, const std::string& value, int kind);
  int SetRescValue(Dispatch* resource, int field, const std::string& value, int kind);
  std::string GetTaskValue(int taskUniqueId, int field);
  std::string GetTaskValue(Dispatch* task, int field);
  std::string GetRescValue(int resourceUniqueId, int field);
  std::string GetRescValue(Dispatch* resource, int field);
  double GetRscMaxUnits(Dispatch& resource);
  double GetTaskBaselineCost(Dispatch& task);

  // Field accessors: the task, its name (for the failure text), the field
  // constant and, for Set, the value. Set returns 0 after a recorded
  // failure (or a refused negative start or finish time), otherwise 1 (also
  // when nothing was written); Get returns the kind's default then.
  int SetPjFieldText(Dispatch& task, const std::string& taskName, int field, const std::string& value);
  std::string GetPjFieldText(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldNum(Dispatch& task, const std::string& taskName, int field, double value);
  double GetPjFieldNum(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldDur(Dispatch& task, const std::string& taskName, int field, int subUnits);
  std::int32_t GetPjFieldDur(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldCost(Dispatch& task, const std::string& taskName, int field, double value);
  double GetPjFieldCost(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldDate(Dispatch& task, const std::string& taskName, int field, int planTime);
  Variant GetPjFieldDate(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldStartDate(Dispatch& task, const std::string& taskName, int field, int planTime);
  Variant GetPjFieldStartDate(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldFinishDate(Dispatch& task, const std::string& taskName, int field, int planTime);
  Variant GetPjFieldFinishDate(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldOutlineCode(Dispatch& task, const std::string& taskName, int field, const std::string& value);
  std::string GetPjFieldOutlineCode(Dispatch& task, const std::string& taskName, int field);
  int SetPjFieldFlag(Dispatch& task, const std::string& taskName, int field, const Variant& value);
  Variant GetPjFieldFlag(Dispatch& task, const std::string& taskName, int field);
  int TableEdit(const std::string& table, bool create, const std::string& fieldName, int align, int width);

  // The names of the plan user fields the exchange creates ("MSP Unique ID").
  std::string m_strPrefix;
  std::string m_strOutlineNumber;
  std::string m_strUniqueId;
  std::string m_strId;
  std::string m_strEDays;
  std::string m_strResource;
  std::string m_strCost;
  std::string m_strDuration;
  std::string m_strFinish;
  std::string m_strStart;
  std::string m_strNumber;
  std::string m_strFlag;
  std::string m_strText;
  std::string m_strDate;
  std::string m_strYes;
  std::string m_strNo;
  std::string m_strProjectName;
  std::string m_strTaskOrder;
  std::string m_strFixedCost;
  std::string m_strCostDistributions;

 private:
  void BuildFieldNames();
  // One call; on an automation error the error is reported under `method`
  // and nothing is given back.
  std::optional<Variant> Call(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args,
                              std::string_view method);
  std::optional<Variant> Get(Dispatch& object, DispId id, std::string_view method, std::vector<Variant> args = {});
  bool Put(Dispatch& object, DispId id, Variant value, std::string_view method);
  Ref<Dispatch> GetObject(Dispatch& object, DispId id, std::string_view method, std::vector<Variant> args = {});
  void ShowMessage(const std::string& text) const;
  Ref<Dispatch> ItemByUniqueId(DispId collection, int uniqueId, std::string_view method);
  // Adds a member of that name to one of the project's collections; 1 when
  // `added` holds it.
  int AddNamedMember(DispId collection, const std::string& name, Ref<Dispatch>& added, std::string_view method);
  int SetFieldByConstant(Dispatch& task, std::string_view member, const std::string& taskName, int field,
                         Variant value);
  std::optional<Variant> GetFieldByConstant(Dispatch& task, std::string_view member, const std::string& taskName,
                                            int field);

  CBrenmoDoc* document_ = nullptr;
  Ref<Dispatch> application_;
  Ref<Dispatch> project_;
  int version_ = 0;
  int wasRunning_ = 0;
  int savedAlerts_ = 0;
  std::unique_ptr<CMSP_Exception> errors_;
  ClassRegistry* registry_ = nullptr;
  std::filesystem::path errorLogFolder_;
};

// An omitted optional argument.
Variant MspOmitted();

}  // namespace quel
