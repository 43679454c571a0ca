#include "modules/sharepoint_risks/server_lookup.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_set>
#include <tuple>
#include <utility>
#include <unordered_map>

#include "core/text.h"
#include "exchange/msproject/database/connection_text.h"

namespace quel::sharepoint {
namespace {

class RecordSourceTables final : public ServerTables {
 public:
  explicit RecordSourceTables(std::unique_ptr<RecordConnection> connection) : connection_(std::move(connection)) {}
  Recordset Read(std::string_view table) override { return connection_->OpenRecordset(table); }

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
      return end != text.c_str() && *end == '\0' ? number : -1;
    }
    default:
      return -1;
  }
}

const RecordTable& TableOf(const Recordset& set) { return set.GetTable(); }

std::size_t ColumnOf(const RecordTable& table, std::string_view column) {
  const auto at = table.FindColumn(column);
  if (!at) throw RecordSourceError(kRecordItemNotFound, "Invalid column name '" + std::string(column) + "'.");
  return *at;
}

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
  if (title.ends_with(kPublished)) title.remove_suffix(kPublished.size());
  return std::string(title);
}

ProjectRiskObjects ServerLookup::FindProjectRiskObjects(const std::string& projectName) {
  const Recordset projectSet = tables_.Read("MSP_WEB_PROJECTS");
  const Recordset serverSet = tables_.Read("MSP_WEB_STS_SERVERS");
  const RecordTable& projects = TableOf(projectSet);
  const RecordTable& objects = Objects();
  const RecordTable& servers = TableOf(serverSet);

  const std::size_t projName = ColumnOf(projects, "PROJ_NAME");
  const std::size_t projId = ColumnOf(projects, "WPROJ_ID");
  const std::size_t subweb = ColumnOf(projects, "WPROJ_STS_SUBWEB_NAME");
  const std::size_t projServer = ColumnOf(projects, "WSTS_SERVER_ID");
  const std::size_t serverId = ColumnOf(servers, "WSTS_SERVER_ID");
  const std::size_t serverName = ColumnOf(servers, "WSTS_SERVER_NAME");
  const std::size_t serverPort = ColumnOf(servers, "WSTS_SERVER_WEB_PORT");
  const std::size_t managedPath = ColumnOf(servers, "WSTS_MANAGED_PATH");
  const std::size_t objId = ColumnOf(objects, "WOBJ_ID");
  const std::size_t objItem = ColumnOf(objects, "WOBJ_TP_ID");
  const std::size_t objProject = ColumnOf(objects, "WOBJ_PROJ_ID");
  const std::size_t objList = ColumnOf(objects, "WOBJ_LIST_NAME");
  const std::size_t objType = ColumnOf(objects, "WOBJ_TYPE");

  std::unordered_multimap<std::int64_t, const std::vector<Variant>*> serversById;
  for (const auto& row : servers.rows) serversById.emplace(LookupNumber(row[serverId]), &row);
  std::unordered_multimap<std::int64_t, const std::vector<Variant>*> objectsByProject;
  for (const auto& row : objects.rows)
    if (LookupNumber(row[objType]) == 5) objectsByProject.emplace(LookupNumber(row[objProject]), &row);

  ProjectRiskObjects found;
  std::unordered_set<std::string> seen;
  for (const auto& project : projects.rows) {
    if (LookupText(project[projName]) != projectName) continue;
    const auto [objectsFrom, objectsTo] = objectsByProject.equal_range(LookupNumber(project[projId]));
    const auto [serversFrom, serversTo] = serversById.equal_range(LookupNumber(project[projServer]));
    // The objects table comes back in its own order, not the index's.
    std::vector<const std::vector<Variant>*> projectObjects;
    for (auto it = objectsFrom; it != objectsTo; ++it) projectObjects.push_back(it->second);
    std::sort(projectObjects.begin(), projectObjects.end());
    for (auto server = serversFrom; server != serversTo; ++server)
      for (const std::vector<Variant>* object : projectObjects) {
        const std::vector<Variant>& s = *server->second;
        const std::vector<Variant>& o = *object;
        const std::array<std::string, 10> key = {LookupText(project[projName]), LookupText(project[subweb]),
                                                 LookupText(s[serverName]),      LookupText(s[serverPort]),
                                                 LookupText(s[managedPath]),     LookupText(o[objId]),
                                                 LookupText(o[objItem]),         LookupText(o[objProject]),
                                                 LookupText(o[objList]),         LookupText(o[objType])};
        std::string joined;
        for (const std::string& part : key) (joined += part) += '\0';
        if (!seen.insert(std::move(joined)).second) continue;
        ++found.rows;
        found.listAddress = "http://" + key[2] + ":" + key[3] + "/" + key[4] + "/" + key[1] + "/_vti_bin/lists.asmx";
        found.links[key[6]] = key[5];
        found.listName = key[8];
        found.objectType = static_cast<std::int32_t>(LookupNumber(o[objType]));
      }
  }
  return found;
}

const RecordTable& ServerLookup::Objects() {
  if (!objects_) objects_ = std::make_unique<Recordset>(tables_.Read("MSP_WEB_OBJECTS"));
  return objects_->GetTable();
}

void ServerLookup::IndexLinks() {
  const RecordTable& objects = Objects();
  const Recordset linkSet = tables_.Read("MSP_WEB_OBJECT_LINKS");
  const RecordTable& links = TableOf(linkSet);
  const std::size_t objId = ColumnOf(objects, "WOBJ_ID");
  const std::size_t objType = ColumnOf(objects, "WOBJ_TYPE");
  const std::size_t objTask = ColumnOf(objects, "WOBJ_TASK_ID");
  const std::size_t linkType = ColumnOf(links, "WOBJLINK_TYPE");
  const std::size_t first = ColumnOf(links, "WOBJLINK_OBJECT1");
  const std::size_t second = ColumnOf(links, "WOBJLINK_OBJECT2");

  std::unordered_map<std::int64_t, std::string> taskOfObject;
  for (const auto& row : objects.rows)
    if (LookupNumber(row[objType]) == 2) taskOfObject.emplace(LookupNumber(row[objId]), LookupText(row[objTask]));
  // Risk and task object of each link counted once.
  struct PairHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& pair) const {
      return std::hash<std::int64_t>()(pair.first) * 31U + std::hash<std::int64_t>()(pair.second);
    }
  };
  std::unordered_set<std::pair<std::int64_t, std::int64_t>, PairHash> taken;
  taken.reserve(links.rows.size() * 2);
  const auto add = [&](std::int64_t risk, std::int64_t object) {
    const auto task = taskOfObject.find(object);
    if (task == taskOfObject.end() || !taken.emplace(risk, object).second) return;
    tasksOfRisk_[risk].push_back(task->second);
  };
  for (const auto& row : links.rows) {
    if (LookupNumber(row[linkType]) != 4) continue;
    const std::int64_t a = LookupNumber(row[first]);
    const std::int64_t b = LookupNumber(row[second]);
    add(b, a);
    add(a, b);
  }
  indexed_ = true;
}

const std::vector<std::string>& ServerLookup::FindRiskTaskNumbers(std::int32_t riskObject) {
  static const std::vector<std::string> kNone;
  if (!indexed_) IndexLinks();
  const auto found = tasksOfRisk_.find(riskObject);
  return found != tasksOfRisk_.end() ? found->second : kNone;
}

}  // namespace quel::sharepoint
