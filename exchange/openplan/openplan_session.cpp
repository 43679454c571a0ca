/*
 * Keeps one Open Plan connection over a SQLite database: it checks the user at login, reads a
 * project's activities into memory when the project is opened, and writes user fields back inside
 * a transaction. Login must succeed first, because the queries go through Db(), which throws while
 * no database is held. An exclusive opening leaves a row in project_locks and then holds a
 * transaction until the project is closed; saving commits that transaction and starts the next.
 * Closing rolls back whatever was not saved, and End does this for each open project before it
 * drops the database.
 */
#include "exchange/openplan/openplan_session.h"

#include <crypt.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "exchange/openplan/openplan_schema.h"
#include "exchange/openplan/openplan_values.h"

namespace quel::openplan {
namespace {

// The stored hash is passed as the setting, so crypt_r takes the method and salt from it, and the
// right password reproduces the same text. A result starting with '*' is crypt's failure mark and
// never counts as a match.
bool PasswordMatchesHash(const std::string& password, const std::string& storedHash) {
  if (storedHash.empty()) return false;
  crypt_data data{};
  const char* hash = crypt_r(password.c_str(), storedHash.c_str(), &data);
  const bool match = hash != nullptr && hash[0] != '*' && storedHash == hash;
  // Must come after the comparison, since hash points into data. explicit_bzero is used because
  // the compiler may drop a plain memset of a variable that is not read again.
  explicit_bzero(&data, sizeof data);
  return match;
}

// Signal 0 delivers nothing and only tests whether the process can be signalled. EPERM means that
// it exists but belongs to another user, so it counts as alive. Zero and negative numbers are
// refused first because kill would address process groups with them.
bool ProcessAlive(std::int64_t pid) {
  if (pid <= 0) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The object's address tells apart two sessions of the same process, which share a pid. The text
// is the same for every call on one session, so ReleaseLock finds the row that TakeLock wrote.
std::string HolderName(const void* session) {
  return "process " + std::to_string(getpid()) + " connection " +
         std::to_string(reinterpret_cast<std::uintptr_t>(session));
}

}  // namespace

OpenPlanSession::OpenPlanSession(std::function<std::filesystem::path()> databasePath,
                                 std::vector<std::string>* callLog)
    : databasePath_(std::move(databasePath)), callLog_(callLog) {}

OpenPlanSession::~OpenPlanSession() {
  try {
    End();
  } catch (const OpenPlanSqlError&) {
    // The database went away under the connection; nothing is left to undo.
  }
}

OpenPlanDb& OpenPlanSession::Db() {
  if (db_ == nullptr) throw OpenPlanSqlError("Not logged in to Open Plan");
  return *db_;
}

// Ends any earlier login first, so a failed attempt leaves the session logged out. The new
// database stays in a local variable until the password matches; only then are db_, userId_ and
// the login count set. A refused user gives false, while a missing or unsuitable file throws.
bool OpenPlanSession::Login(const std::string& userId, const std::string& password) {
  End();
  ended_ = false;
  const std::filesystem::path file = databasePath_ ? databasePath_() : std::filesystem::path();
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error))
    throw OpenPlanSqlError("The Open Plan database " + file.string() + " does not exist");
  auto db = std::make_unique<OpenPlanDb>(file, false);
  try {
    CheckOpenPlanSchema(*db);
  } catch (const OpenPlanSqlError& failure) {
    throw OpenPlanSqlError(file.string() + ": " + failure.what());
  }
  // Declared after db, so on a refused login the statement is finalised before its connection
  // closes; SQLite does not close a connection that still has statements.
  OpenPlanStatement user(*db, "SELECT user_id, password_hash FROM users WHERE user_id = ?1");
  user.BindText(1, userId);
  if (!user.Step() || !PasswordMatchesHash(password, user.Text(1))) return false;
  userId_ = user.Text(0);
  db_ = std::move(db);
  ++logins_;
  return true;
}

void OpenPlanSession::End() {
  // Closing takes each project out of the list.
  const std::map<std::string, std::shared_ptr<ProjectData>> open = open_;
  // The copied map also holds a share of each project, so the reference stays valid after
  // CloseProject erases the entry from open_.
  for (const auto& [name, project] : open) CloseProject(*project);
  open_.clear();
  db_.reset();
  userId_.clear();
  ended_ = true;
}

std::vector<ProjectListEntry> OpenPlanSession::ProjectList() {
  std::vector<ProjectListEntry> list;
  OpenPlanStatement rows(Db(), "SELECT name, description FROM projects ORDER BY rowid");
  while (rows.Step()) list.push_back({rows.Text(0), rows.Text(1)});
  return list;
}

// Refuses when another session holds the project and its process still runs; a row whose process
// has gone is deleted and the opening goes on. Only an exclusive opening writes a row. A second
// session in the same process is refused too, because its holder text differs while the pid is
// alive.
bool OpenPlanSession::TakeLock(const std::string& name, bool exclusive) {
  OpenPlanDb& db = Db();
  const std::string me = HolderName(this);
  OpenPlanStatement held(db, "SELECT pid, holder FROM project_locks WHERE project = ?1");
  held.BindText(1, name);
  if (held.Step() && held.Text(1) != me) {
    if (ProcessAlive(held.Int(0))) return false;
    // Left by a process that ended without closing the project.
    OpenPlanStatement stale(db, "DELETE FROM project_locks WHERE project = ?1");
    stale.BindText(1, name);
    stale.Step();
  }
  if (!exclusive) return true;
  OpenPlanStatement take(db, "INSERT OR REPLACE INTO project_locks (project, mode, pid, holder) VALUES (?1, 'Exclusive', ?2, ?3)");
  take.BindText(1, name);
  take.BindInt(2, getpid());
  take.BindText(3, me);
  take.Step();
  return true;
}

// Matching on the holder as well as the project keeps this session from deleting a row that
// another one owns.
void OpenPlanSession::ReleaseLock(const std::string& name) {
  OpenPlanStatement release(Db(), "DELETE FROM project_locks WHERE project = ?1 AND holder = ?2");
  release.BindText(1, name);
  release.BindText(2, HolderName(this));
  release.Step();
}

// The steps are: look up the project, take the lock, begin the transaction, load the activities,
// and only then enter it in open_. False covers the ordinary refusals (unknown name, held
// elsewhere, database busy), while other database failures throw.
bool OpenPlanSession::OpenProject(const std::string& name, bool exclusive) {
  OpenPlanDb& db = Db();
  if (const auto it = open_.find(name); it != open_.end()) {
    // Already open through this connection: a read-only opening keeps it;
    // an exclusive one needs it opened exclusively.
    return !exclusive || it->second->exclusive;
  }
  auto project = std::make_shared<ProjectData>();
  {
    // The inner block finalises this SELECT before the lock is written and the transaction begins.
    // Result columns count from 0 in the order of the SELECT list, so a column added in the middle
    // shifts the numbers below.
    OpenPlanStatement row(db,
                          "SELECT name, description, title, calendar_set, minutes_per_day, minutes_per_week,"
                          " minutes_per_month, start_date, status_date FROM projects WHERE name = ?1");
    row.BindText(1, name);
    if (!row.Step()) return false;
    project->name = row.Text(0);
    project->description = row.Text(1);
    project->title = row.Text(2);
    project->calendarSet = row.Text(3);
    project->minutesPerDay = row.Int(4);
    project->minutesPerWeek = row.Int(5);
    project->minutesPerMonth = row.Int(6);
    project->startDate = row.OptionalText(7);
    project->statusDate = row.OptionalText(8);
  }
  if (!TakeLock(name, exclusive)) return false;
  if (exclusive) {
    try {
      // IMMEDIATE claims SQLite's write lock now instead of at the first write, so a competing
      // writer shows up at opening. SQLite does not nest transactions, so this fails with a
      // non-busy error if the connection already has one open.
      db.Exec("BEGIN IMMEDIATE");
    } catch (const OpenPlanSqlError& failure) {
      // Without this the row would stay behind, and other sessions would be refused for as long as
      // this process runs.
      ReleaseLock(name);
      if (failure.busy) return false;
      throw;
    }
    project->inTransaction = true;
  }
  project->exclusive = exclusive;
  LoadActivities(*project);
  open_.emplace(name, std::move(project));
  return true;
}

void OpenPlanSession::LoadActivities(ProjectData& project) {
  OpenPlanDb& db = Db();
  // Maps an activity id to its position in the vector. Positions stay right while the vector
  // grows, whereas pointers would dangle after a reallocation.
  std::unordered_map<std::string, std::size_t> byId;
  {
    OpenPlanStatement rows(db,
                           "SELECT description, act_id, act_type, early_start, early_finish, late_start, late_finish,"
                           " orig_dur, base_start, base_finish, act_start, act_finish, rem_dur, opt_dur, pes_dur,"
                           " distribution, calendar, seq FROM activities WHERE project = ?1 ORDER BY seq");
    rows.BindText(1, project.name);
    while (rows.Step()) {
      ActivityRow& a = project.activities.emplace_back();
      a.description = rows.Text(0);
      a.id = rows.Text(1);
      a.type = rows.Text(2);
      a.earlyStart = rows.OptionalText(3);
      a.earlyFinish = rows.OptionalText(4);
      a.lateStart = rows.OptionalText(5);
      a.lateFinish = rows.OptionalText(6);
      a.originalDuration = rows.Text(7);
      a.baselineStart = rows.OptionalText(8);
      a.baselineFinish = rows.OptionalText(9);
      a.actualStart = rows.OptionalText(10);
      a.actualFinish = rows.OptionalText(11);
      a.remainingDuration = rows.Text(12);
      a.optimisticDuration = rows.Text(13);
      a.pessimisticDuration = rows.Text(14);
      a.distribution = rows.Text(15);
      a.calendar = rows.Text(16);
      a.seq = rows.Int(17);
      // try_emplace keeps the first entry for a repeated id: with ids A, B, A at positions 0, 1,
      // 2, A stays mapped to 0.
      byId.try_emplace(a.id, project.activities.size() - 1);
    }
  }
  // Child rows belong to the first activity of their id.
  const auto owner = [&](const std::string& id) -> ActivityRow* {
    // A child row whose id matches no activity gets null here and is skipped by the loops below.
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : &project.activities[it->second];
  };
  {
    OpenPlanStatement rows(db, "SELECT act_id, pred_id, lag, rel_type FROM relationships WHERE project = ?1 ORDER BY act_id, seq");
    rows.BindText(1, project.name);
    while (rows.Step())
      if (ActivityRow* a = owner(rows.Text(0))) a->predecessors.push_back({rows.Text(1), rows.Text(2), rows.Text(3)});
  }
  {
    OpenPlanStatement rows(db, "SELECT act_id, category, resource, quantity FROM assignments WHERE project = ?1 ORDER BY act_id, seq");
    rows.BindText(1, project.name);
    while (rows.Step())
      if (ActivityRow* a = owner(rows.Text(0))) a->assignments.push_back({rows.Text(1), rows.Text(2), rows.Real(3)});
  }
  {
    OpenPlanStatement rows(db, "SELECT act_id, resource, kind, unit_cost FROM cost_entries WHERE project = ?1 ORDER BY act_id, seq");
    rows.BindText(1, project.name);
    while (rows.Step())
      if (ActivityRow* a = owner(rows.Text(0))) a->costs.push_back({rows.Text(1), rows.Text(2), rows.Real(3)});
  }
}

std::shared_ptr<ProjectData> OpenPlanSession::OpenedProject(const std::string& name) const {
  const auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second;
}

// Does nothing for a read-only or closed project. The flag is cleared between COMMIT and the new
// BEGIN, so if the BEGIN throws, CloseProject will not try to roll back a transaction that does
// not exist.
void OpenPlanSession::SaveProject(ProjectData& project) {
  if (!project.exclusive || !project.inTransaction) return;
  OpenPlanDb& db = Db();
  db.Exec("COMMIT");
  project.inTransaction = false;
  // Later writes go into a transaction of their own.
  db.Exec("BEGIN IMMEDIATE");
  project.inTransaction = true;
}

void OpenPlanSession::CloseProject(ProjectData& project) {
  if (project.closed) return;
  // Set before any database work, so a second close through another holder of the same project
  // does nothing.
  project.closed = true;
  if (db_ == nullptr) return;
  if (project.inTransaction) {
    db_->Exec("ROLLBACK");
    project.inTransaction = false;
  }
  // Has to follow the ROLLBACK: a delete made inside the transaction would be undone with it and
  // the lock row would remain.
  if (project.exclusive) ReleaseLock(project.name);
  open_.erase(project.name);
}

// Updates the database only; ActivityRow has no user fields to refresh. In an exclusive project
// the change lasts once SaveProject commits it and is lost if the project is closed first.
void OpenPlanSession::WriteUserField(ProjectData& project, std::size_t activity, const std::string& code,
                                     const Variant& value) {
  std::string column;
  if (!OpenPlanUserFieldColumn(code, column)) throw OpenPlanSqlError("Unknown activity field " + code);
  if (!project.exclusive) throw OpenPlanSqlError("The project " + project.name + " is open read-only");
  std::string reason;
  const std::optional<UserFieldValue> converted = ConvertUserFieldValue(column, value, reason);
  if (!converted) throw OpenPlanSqlError(code + ": " + reason);
  // A column name cannot be a bound parameter, so it is joined into the SQL. It must be the name
  // that OpenPlanUserFieldColumn returned, never the caller's code.
  OpenPlanStatement write(Db(), "UPDATE activities SET " + column + " = ?1 WHERE project = ?2 AND seq = ?3");
  if (converted->isNumber)
    write.BindReal(1, converted->number);
  else
    write.BindText(1, converted->text);
  write.BindText(2, project.name);
  // The position in memory and seq are different numbers, for example position 0 may have seq 10,
  // and the table is keyed by seq. at() throws for a position past the end.
  write.BindInt(3, project.activities.at(activity).seq);
  write.Step();
}

}  // namespace quel::openplan
