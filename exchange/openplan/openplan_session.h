#pragma once
// The state behind one Open Plan connection: the database, the logged-in
// user, and the projects opened through it with their activities read once
// at opening (an import reads every field of every activity, so the objects
// answer from memory). Writes go to the database in the open project's
// transaction.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/openplan/openplan_sqlite.h"
#include "platform/automation/variant.h"

namespace quel::openplan {

struct RelationshipRow {
  std::string predecessorId;
  std::string lag;
  std::string type;
};

struct AssignmentRow {
  std::string category;
  std::string resource;
  double quantity = 0;
};

struct CostEntryRow {
  std::string resource;
  std::string kind;
  double unitCost = 0;
};

// The activity's fields by their member numbers; a date not set is nothing.
struct ActivityRow {
  std::string description, id, type;
  std::optional<std::string> earlyStart, earlyFinish, lateStart, lateFinish;
  std::string originalDuration;
  std::optional<std::string> baselineStart, baselineFinish, actualStart, actualFinish;
  std::string remainingDuration, optimisticDuration, pessimisticDuration, distribution, calendar;
  std::int64_t seq = 0;
  std::vector<RelationshipRow> predecessors;
  std::vector<AssignmentRow> assignments;
  std::vector<CostEntryRow> costs;
};

struct ProjectData {
  std::string name, description, title, calendarSet;
  std::int64_t minutesPerDay = 0, minutesPerWeek = 0, minutesPerMonth = 0;
  std::optional<std::string> startDate, statusDate;
  std::vector<ActivityRow> activities;
  bool exclusive = false;
  bool inTransaction = false;
  bool closed = false;
};

struct ProjectListEntry {
  std::string name;
  std::string description;
};

class OpenPlanSession {
 public:
  OpenPlanSession(std::function<std::filesystem::path()> databasePath, std::vector<std::string>* callLog);
  ~OpenPlanSession();

  // Opens the database (throws with the reason when it cannot) and checks
  // the user; false for an unknown user or a wrong password.
  bool Login(const std::string& userId, const std::string& password);
  bool LoggedIn() const { return db_ != nullptr && !userId_.empty(); }
  const std::string& UserId() const { return userId_; }
  int Logins() const { return logins_; }
  // Closes every open project without saving and the database.
  void End();
  bool Ended() const { return ended_; }

  std::vector<ProjectListEntry> ProjectList();
  // Opens the project read-only or exclusively; false when the database has
  // no such project or another process holds it (exclusively, or at all
  // for an exclusive opening).
  bool OpenProject(const std::string& name, bool exclusive);
  // Null when the project is not open.
  std::shared_ptr<ProjectData> OpenedProject(const std::string& name) const;
  std::size_t OpenedCount() const { return open_.size(); }
  void SaveProject(ProjectData& project);
  void CloseProject(ProjectData& project);
  // Writes one user field of the activity at that position (from 0); throws
  // with the reason when the value is refused.
  void WriteUserField(ProjectData& project, std::size_t activity, const std::string& code, const Variant& value);

  OpenPlanDb& Db();
  void Log(const std::string& call) {
    if (callLog_ != nullptr) callLog_->push_back(call);
  }

 private:
  void LoadActivities(ProjectData& project);
  bool TakeLock(const std::string& name, bool exclusive);
  void ReleaseLock(const std::string& name);

  std::function<std::filesystem::path()> databasePath_;
  std::vector<std::string>* callLog_;
  std::unique_ptr<OpenPlanDb> db_;
  std::string userId_;
  int logins_ = 0;
  bool ended_ = false;
  std::map<std::string, std::shared_ptr<ProjectData>> open_;
};

}  // namespace quel::openplan
