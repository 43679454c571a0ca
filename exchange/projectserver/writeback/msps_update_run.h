#pragma once
// "Update Now" of "Microsoft Project Server Mappings" (UpdateProjectServer):
// the project checked out for writing through the broker (the plan's own
// when it kept one from the import, after giving back its read check-out),
// the edited flags, every mapped task value task by task and the project
// values from the plan's risk results, all in one transaction of the server
// database; the project checked in again on every way out after it was
// checked out, and the plan's read check-out taken back. Lines go to the
// progress log, which stays open on them.
namespace quel {

class ClassRegistry;
class MallorProgressLog;
class MspServerSessions;
class MspsServerDatabase;
class MspsUpdateModel;

struct MspsUpdateServices {
  const ClassRegistry* registry = nullptr;
  MspServerSessions* sessions = nullptr;
};

// The bar's end: task mappings × tasks + 1.
int MspsProgressMaximum(const MspsUpdateModel& model);
// The task values step: every task mapping, task by task in plan order,
// into the open database; refused statements are logged, tasks the project
// did not give (ExternalUnique -1) passed over.
void WriteMspsTaskValues(MspsUpdateModel& model, MallorProgressLog& log, MspsServerDatabase& database, long project,
                         int minutesPerDay);
// True at the normal end; false at the failure end and every stop.
bool UpdateProjectServer(MspsUpdateModel& model, MallorProgressLog& log, const MspsUpdateServices& services);

}  // namespace quel
