/*
 * Answers two questions from the Project Server tables: which risk objects a project has, with the
 * address of their list, and which tasks are linked to a risk object. Rows come in through
 * ServerTables and are joined in memory. The first question scans the objects table and picks up
 * the task objects on the way, so the second need not scan it again. FindRiskTaskNumbers builds
 * its index at the first call and then only does a binary search. A missing column throws by name,
 * the task column only once the second question is asked.
 */
#include "modules/sharepoint_risks/server_lookup.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "core/text.h"
#include "exchange/msproject/database/connection_text.h"

namespace quel::sharepoint {
namespace {

// Owns the connection and overrides Scan, so that big tables go through the connection's own row
// scan and not through Read as in the default.
class RecordSourceTables final : public ServerTables {
 public:
  explicit RecordSourceTables(std::unique_ptr<RecordConnection> connection) : connection_(std::move(connection)) {}
  Recordset Read(std::string_view table) override { return connection_->OpenRecordset(table); }
  void Scan(std::string_view table, RecordRowSink& sink) override { connection_->ScanTable(table, sink); }

 private:
  std::unique_ptr<RecordConnection> connection_;
};

// A column's value as text: numbers in decimal, Null as "".
std::string LookupText(const Variant& value) {
  switch (value.BaseType()) {
    case VT_BSTR:
      return value.TextValue();
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
      return std::to_string(value.IntValue());
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      // The fraction is cut off, so a key stored as the real 12.0 gives "12" and compares equal to
      // the same key stored as an integer.
      return std::to_string(static_cast<std::int64_t>(value.RealValue()));
    default:
      return {};
  }
}

// A column's value as a number; a text that is no number or Null gives -1,
// which matches no key.
std::int64_t LookupNumber(const Variant& value) {
  switch (value.BaseType()) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
      return value.IntValue();
    case VT_R4:
    case VT_R8:
      return static_cast<std::int64_t>(value.RealValue());
    case VT_BSTR: {
      const std::string& text = value.TextValue();
      char* end = nullptr;
      const long long number = std::strtoll(text.c_str(), &end, 10);
      // The text must be a number to its end: "12" gives 12, "12a" and "" give -1.
      return end != text.c_str() && *end == '\0' ? number : -1;
    }
    default:
      return -1;
  }
}

const RecordTable& TableOf(const Recordset& set) { return set.GetTable(); }

std::optional<std::size_t> FindColumnIn(const std::vector<std::string>& columns, std::string_view column) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (EqualsNoCase(columns[i], column)) return i;
  return std::nullopt;
}

// Never returns, which lets the callers use the looked-up position right after the check.
[[noreturn]] void ThrowMissingColumn(std::string_view column) {
  throw RecordSourceError(kRecordItemNotFound, "Invalid column name '" + std::string(column) + "'.");
}

std::size_t ColumnOf(const RecordTable& table, std::string_view column) {
  const auto at = table.FindColumn(column);
  if (!at) ThrowMissingColumn(column);
  return *at;
}

// Tells whether a text came before. The texts are kept end to end in one
// buffer: a query of thousands of rows makes no allocation for each.
class DistinctTexts {
 public:
  // The set's hash and comparison hold a pointer to this object, so a copy would look its texts up
  // in the other one's buffer; copying is therefore ruled out.
  DistinctTexts() = default;
  DistinctTexts(const DistinctTexts&) = delete;
  DistinctTexts& operator=(const DistinctTexts&) = delete;

  void Reserve(std::size_t texts) {
    spans_.reserve(texts);
    seen_.reserve(texts);
  }

  // False when the text came before.
  bool Insert(std::string_view text) {
    // The set holds only indexes and hashes the text behind them, so the text has to be in the
    // buffer before the lookup. With "ab" stored, a second "ab" goes in at offset 2 as span 1, is
    // found equal to span 0, and both the span and the two characters are taken off again.
    const std::size_t from = buffer_.size();
    buffer_ += text;
    spans_.push_back({from, text.size()});
    if (seen_.insert(spans_.size() - 1).second) return true;
    spans_.pop_back();
    buffer_.resize(from);
    return false;
  }

 private:
  struct Span {
    std::size_t from;
    std::size_t length;
  };
  // Made anew from the offset at each use, because the buffer may move when it grows; a stored
  // view would then dangle.
  std::string_view View(std::size_t index) const { return {buffer_.data() + spans_[index].from, spans_[index].length}; }
  struct Hash {
    const DistinctTexts* owner;
    std::size_t operator()(std::size_t index) const { return std::hash<std::string_view>()(owner->View(index)); }
  };
  struct Same {
    const DistinctTexts* owner;
    bool operator()(std::size_t a, std::size_t b) const { return owner->View(a) == owner->View(b); }
  };

  std::string buffer_;
  std::vector<Span> spans_;
  std::unordered_set<std::size_t, Hash, Same> seen_{0, Hash{this}, Same{this}};
};

// A table read row by row: its columns found by name (throwing when one
// is missing), then each row handed on with their positions.
class LookupRowSink final : public RecordRowSink {
 public:
  using RowReader = std::function<void(const std::vector<Variant>& row, const std::vector<std::size_t>& at)>;
  LookupRowSink(std::vector<std::string_view> names, RowReader read) : names_(std::move(names)), read_(std::move(read)) {}

  // Has to run before the first Row. Positions are appended in the order of the names given, so
  // `at[0]` belongs to the first name; a sink serves one scan only, since a second would append
  // behind the old positions.
  void Columns(const std::vector<std::string>& columns) override {
    for (const std::string_view name : names_) {
      const auto at = FindColumnIn(columns, name);
      if (!at) ThrowMissingColumn(name);
      at_.push_back(*at);
    }
  }
  void Row(std::vector<Variant>& values) override { read_(values, at_); }

 private:
  std::vector<std::string_view> names_;
  RowReader read_;
  std::vector<std::size_t> at_;
};

}  // namespace

std::string ServerConnectionText(const LoginSettings& login) {
  return "Provider=SQLOLEDB;Data Source=" + QuoteConnectionValue(login.server) +
         ";Initial Catalog=" + QuoteConnectionValue(login.name) + ";User Id=" + QuoteConnectionValue(login.user) +
         ";Password=" + QuoteConnectionValue(login.password) + ";";
}

std::unique_ptr<ServerTables> OpenRecordSourceTables(const std::string& connectionText) {
  return std::make_unique<RecordSourceTables>(RecordConnection::Open(connectionText));
}

std::string ProjectNameOfTitle(std::string_view title) {
  constexpr std::string_view kPublished = ".Published";
  // Cut once and only in this exact case: "Plan.Published" gives "Plan", while "Plan.published"
  // stays as it is.
  if (title.ends_with(kPublished)) title.remove_suffix(kPublished.size());
  return std::string(title);
}

void ServerTables::Scan(std::string_view table, RecordRowSink& sink) {
  const Recordset set = Read(table);
  const RecordTable& whole = set.GetTable();
  sink.Columns(whole.columns);
  // A sink may change or move from the row it gets, but the table is const here, so each row is
  // lent as a copy in one reused vector.
  std::vector<Variant> lent;
  for (const std::vector<Variant>& row : whole.rows) {
    lent = row;
    sink.Row(lent);
  }
}

// Joins projects to servers by server number and to risk objects by project number. Several
// projects may share the name; the rows of all of them count. Without a match the result keeps its
// defaults, with `rows` and `objectType` 0.
ProjectRiskObjects ServerLookup::FindProjectRiskObjects(const std::string& projectName) {
  const Recordset projectSet = tables_.Read("MSP_WEB_PROJECTS");
  const Recordset serverSet = tables_.Read("MSP_WEB_STS_SERVERS");
  const RecordTable& projects = TableOf(projectSet);
  const RecordTable& servers = TableOf(serverSet);

  const std::size_t projName = ColumnOf(projects, "PROJ_NAME");
  const std::size_t projId = ColumnOf(projects, "WPROJ_ID");
  // Only the risk objects of the projects of that name are kept.
  std::vector<std::int64_t> projectNumbers;
  for (const auto& project : projects.rows)
    if (LookupText(project[projName]) == projectName) projectNumbers.push_back(LookupNumber(project[projId]));
  // Fills `riskObjects_` for the loops below, and the task objects too if they have not been read
  // yet.
  ReadObjects(&projectNumbers);
  const std::size_t subweb = ColumnOf(projects, "WPROJ_STS_SUBWEB_NAME");
  const std::size_t projServer = ColumnOf(projects, "WSTS_SERVER_ID");
  const std::size_t serverId = ColumnOf(servers, "WSTS_SERVER_ID");
  const std::size_t serverName = ColumnOf(servers, "WSTS_SERVER_NAME");
  const std::size_t serverPort = ColumnOf(servers, "WSTS_SERVER_WEB_PORT");
  const std::size_t managedPath = ColumnOf(servers, "WSTS_MANAGED_PATH");

  ProjectRiskObjects found;
  DistinctTexts seen;
  seen.Reserve(riskObjects_.size());
  found.links.reserve(riskObjects_.size());
  std::string joined;
  for (const auto& project : projects.rows) {
    if (LookupText(project[projName]) != projectName) continue;
    const std::int64_t projectNumber = LookupNumber(project[projId]);
    const std::int64_t serverNumber = LookupNumber(project[projServer]);
    for (const auto& s : servers.rows) {
      if (LookupNumber(s[serverId]) != serverNumber) continue;
      // A row is the project's, the server's and the object's values; it
      // counts once however often the join gives it.
      const std::array<std::string, 5> site = {LookupText(project[projName]), LookupText(project[subweb]),
                                               LookupText(s[serverName]), LookupText(s[serverPort]),
                                               LookupText(s[managedPath])};
      std::string siteKey;
      // The zero byte behind each part keeps the borders apart: "ab" with "c" and "a" with "bc"
      // would otherwise give the same key.
      for (const std::string& part : site) (siteKey += part) += '\0';
      const std::string address =
          "http://" + site[2] + ":" + site[3] + "/" + site[4] + "/" + site[1] + "/_vti_bin/lists.asmx";
      for (const RiskObject& o : riskObjects_) {
        if (o.project != projectNumber) continue;
        joined = siteKey;
        for (const std::string* part : {&o.id, &o.item, &o.projectText, &o.list, &o.type}) (joined += *part) += '\0';
        if (!seen.Insert(joined)) continue;
        // Counts distinct rows. The links gather over all rows, but the address and the list name
        // are those of the last one, and a later object with the same item ID replaces the
        // earlier.
        ++found.rows;
        found.listAddress = address;
        found.links[o.item] = o.id;
        found.listName = o.list;
        found.objectType = 5;
      }
    }
  }
  // Not needed again: a later query reads the table anew.
  std::vector<RiskObject>().swap(riskObjects_);
  return found;
}

// With `projects` null only the task objects are wanted, and nothing is done when they are already
// there. With it given, the table is scanned each time for the risk objects, but the task objects
// are taken along only until one scan has succeeded.
void ServerLookup::ReadObjects(const std::vector<std::int64_t>* projects) {
  const bool readTasks = !tasksRead_;
  if (projects == nullptr && !readTasks) return;
  // The task column is only needed by query 2: a table without it still
  // answers query 1.
  std::optional<std::size_t> taskColumn;
  struct ObjectColumns final : RecordRowSink {
    ServerLookup& lookup;
    std::optional<std::size_t>& task;
    const std::vector<std::int64_t>* projects;
    bool readTasks;
    std::size_t id = 0, item = 0, project = 0, list = 0, type = 0;
    ObjectColumns(ServerLookup& owner, std::optional<std::size_t>& taskAt, const std::vector<std::int64_t>* wanted,
                  bool tasks)
        : lookup(owner), task(taskAt), projects(wanted), readTasks(tasks) {}
    void Columns(const std::vector<std::string>& columns) override {
      const auto need = [&](std::string_view name) {
        const auto at = FindColumnIn(columns, name);
        if (!at) ThrowMissingColumn(name);
        return *at;
      };
      id = need("WOBJ_ID");
      item = need("WOBJ_TP_ID");
      project = need("WOBJ_PROJ_ID");
      list = need("WOBJ_LIST_NAME");
      type = need("WOBJ_TYPE");
      // Not asked for through `need`, so a missing task column leaves this empty and does not
      // throw here.
      task = FindColumnIn(columns, "WOBJ_TASK_ID");
    }
    void Row(std::vector<Variant>& row) override {
      const std::int64_t kind = LookupNumber(row[type]);
      if (kind == 5 && projects != nullptr) {
        const std::int64_t number = LookupNumber(row[project]);
        if (std::find(projects->begin(), projects->end(), number) != projects->end())
          lookup.riskObjects_.push_back({number, LookupText(row[id]), LookupText(row[item]), LookupText(row[project]),
                                         LookupText(row[list]), LookupText(row[type])});
      } else if (kind == 2 && task && readTasks) {
        lookup.taskObjects_.push_back({LookupNumber(row[id]), LookupText(row[*task])});
      }
    }
  } sink(*this, taskColumn, projects, readTasks);
  riskObjects_.clear();
  // A scan that threw halfway may have left some rows while `tasksRead_` stayed false; without
  // this the next try would add them twice.
  if (readTasks) taskObjects_.clear();
  tables_.Scan("MSP_WEB_OBJECTS", sink);
  if (!readTasks) return;
  // Found by number through (number, position) pairs, which sort without
  // moving the texts; of equal numbers the first in the table stays.
  taskOrder_.clear();
  taskOrder_.reserve(taskObjects_.size());
  for (std::size_t i = 0; i < taskObjects_.size(); ++i)
    taskOrder_.push_back({taskObjects_[i].object, static_cast<std::uint32_t>(i)});
  // The pairs compare by number, then by position, so the first in the table leads among equals
  // and is the one kept. Objects 7, 3, 7 give (7,0), (3,1), (7,2), sorted (3,1), (7,0), (7,2), and
  // (7,2) is dropped. A table already in order skips the sort.
  if (!std::is_sorted(taskOrder_.begin(), taskOrder_.end())) std::sort(taskOrder_.begin(), taskOrder_.end());
  taskOrder_.erase(std::unique(taskOrder_.begin(), taskOrder_.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   taskOrder_.end());
  // Only remembered here; IndexLinks throws for it when the tasks are really needed.
  taskColumnMissing_ = !taskColumn;
  tasksRead_ = true;
}

// Builds the index in steps: match the links against the task objects, drop repeats, restore the
// table's order, then lay the task numbers out in one run per risk.
void ServerLookup::IndexLinks() {
  ReadObjects(nullptr);
  if (taskColumnMissing_) ThrowMissingColumn("WOBJ_TASK_ID");
  // Each link to a task object, risk first: counted once per risk and task
  // object, kept in the order of the links table.
  struct Link {
    std::int64_t risk;
    std::int64_t object;
    std::uint32_t order;
    std::uint32_t task;
  };
  std::vector<Link> found;
  const auto add = [&](std::int64_t risk, std::int64_t object) {
    const auto task = std::lower_bound(taskOrder_.begin(), taskOrder_.end(), object,
                                       [](const auto& t, std::int64_t number) { return t.first < number; });
    // A link counts only when this end is a known task object. The other end is taken as it
    // stands, so a link between two task objects gives an entry under each.
    if (task == taskOrder_.end() || task->first != object) return;
    found.push_back({risk, object, static_cast<std::uint32_t>(found.size()), task->second});
  };
  LookupRowSink sink({"WOBJLINK_TYPE", "WOBJLINK_OBJECT1", "WOBJLINK_OBJECT2"},
                     [&](const std::vector<Variant>& row, const std::vector<std::size_t>& at) {
                       if (LookupNumber(row[at[0]]) != 4) return;
                       const std::int64_t a = LookupNumber(row[at[1]]);
                       const std::int64_t b = LookupNumber(row[at[2]]);
                       // The table does not say which end is the risk, so both ways round are
                       // tried.
                       add(b, a);
                       add(a, b);
                     });
  tables_.Scan("MSP_WEB_OBJECT_LINKS", sink);

  // Puts repeats side by side with the earliest first, so that unique keeps that one; the second
  // sort brings back the table's order. Risk 9 linked to objects 40, 12, 40 gets orders 0, 1, 2;
  // sorted 12, 40, 40, the last is dropped, and the result reads 40, 12.
  std::sort(found.begin(), found.end(), [](const Link& a, const Link& b) {
    return std::tie(a.risk, a.object, a.order) < std::tie(b.risk, b.object, b.order);
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Link& a, const Link& b) { return a.risk == b.risk && a.object == b.object; }),
              found.end());
  std::sort(found.begin(), found.end(),
            [](const Link& a, const Link& b) { return std::tie(a.risk, a.order) < std::tie(b.risk, b.order); });
  tasksOfRisk_.clear();
  taskNumbers_.clear();
  taskNumbers_.reserve(found.size());
  for (const Link& link : found) {
    // The links are sorted by risk, so a new number starts a new run and the runs end up
    // ascending, as the binary search needs. Two tasks for risk 9 and one for risk 11 give {9, 0,
    // 2} and {11, 2, 1}.
    if (tasksOfRisk_.empty() || tasksOfRisk_.back().risk != link.risk)
      tasksOfRisk_.push_back({link.risk, static_cast<std::uint32_t>(taskNumbers_.size()), 0});
    ++tasksOfRisk_.back().count;
    taskNumbers_.push_back(taskObjects_[link.task].task);
  }
  // The task objects are found through the index from now on.
  std::vector<TaskObject>().swap(taskObjects_);
  std::vector<std::pair<std::int64_t, std::uint32_t>>().swap(taskOrder_);
  // Set last, so that a scan that threw leaves it false and the next call builds the index again.
  // Once it is true the released task objects are no longer needed.
  indexed_ = true;
}

// The span points into `taskNumbers_`, which is not touched after the index is built, so it holds
// as long as this object lives.
std::span<const std::string> ServerLookup::FindRiskTaskNumbers(std::int32_t riskObject) {
  if (!indexed_) IndexLinks();
  const auto found = std::lower_bound(tasksOfRisk_.begin(), tasksOfRisk_.end(), std::int64_t{riskObject},
                                      [](const RiskTasks& r, std::int64_t number) { return r.risk < number; });
  // The search gives the first risk not below the number, which may be a different one; a risk
  // without linked tasks gets an empty span.
  if (found == tasksOfRisk_.end() || found->risk != riskObject) return {};
  return {taskNumbers_.data() + found->from, found->count};
}

}  // namespace quel::sharepoint
