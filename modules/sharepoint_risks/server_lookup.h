#pragma once
// The Project Server database side of the import: the connection opened
// with the user's login, the project's risk objects with the address of the
// list that holds them, the tasks each risk is linked to, and the map from
// Project Server task numbers to the plan's task IDs. The database here is
// the stand-in server database: a SQLite file of the server's tables read
// through the record sources. Its tables are read whole and joined here, so
// no value of the plan or the login ever becomes statement text.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"
#include "modules/sharepoint_risks/login_settings.h"
#include "modules/sharepoint_risks/sharepoint_risk.h"

namespace quel::sharepoint {

// "The account may not read this": what the server answers a login without
// the rights to a table.
inline constexpr HRESULT kPermissionDenied = ResultFromBits(0x80040E09u);

// The tables the lookup reads, by name. A refused read throws
// RecordSourceError with kPermissionDenied.
class ServerTables {
 public:
  virtual ~ServerTables() = default;
  virtual Recordset Read(std::string_view table) = 0;
  // The table row by row, nothing of it kept: the big object and link
  // tables. By default read whole through Read.
  virtual void Scan(std::string_view table, RecordRowSink& sink);
};

using ServerOpener = std::function<std::unique_ptr<ServerTables>(const std::string& connectionText)>;

// "Provider=SQLOLEDB" with the four login values, each quoted as one value.
std::string ServerConnectionText(const LoginSettings& login);
// The record sources' connection (throws RecordSourceError when it does
// not open).
std::unique_ptr<ServerTables> OpenRecordSourceTables(const std::string& connectionText);

// The title without a trailing ".Published".
std::string ProjectNameOfTitle(std::string_view title);

struct ProjectRiskObjects {
  int rows = 0;
  std::string listAddress;
  std::string listName;
  std::int32_t objectType = 0;
  RiskLinkCollection links;
};

class ServerLookup {
 public:
  explicit ServerLookup(ServerTables& tables) : tables_(tables) {}

  // Query 1: the distinct risk objects (type 5) of the project with their
  // site's list. Throws RecordSourceError.
  ProjectRiskObjects FindProjectRiskObjects(const std::string& projectName);

  // Query 2: the Project Server task numbers of the tasks (type 2) linked to
  // the risk object by a link of type 4, either way round, distinct, in the
  // order of the links table. The links are read and indexed at the first
  // call. Throws RecordSourceError.
  std::span<const std::string> FindRiskTaskNumbers(std::int32_t riskObject);

  // A risk object (type 5) as both queries compare it: its values as text,
  // its project as a number.
  struct RiskObject {
    std::int64_t project = 0;
    std::string id;
    std::string item;
    std::string projectText;
    std::string list;
    std::string type;
  };
  // A task object's number and its Project Server task number.
  struct TaskObject {
    std::int64_t object = 0;
    std::string task;
  };

 private:
  void IndexLinks();
  // The objects table: its task objects, read once, and when `projects`
  // is given the risk objects of those projects; only what the queries
  // compare is kept.
  void ReadObjects(const std::vector<std::int64_t>* projects);

  ServerTables& tables_;
  bool tasksRead_ = false;
  bool taskColumnMissing_ = false;
  std::vector<RiskObject> riskObjects_;
  // In table order; `taskOrder_` finds them by object number (the first
  // of equal numbers).
  std::vector<TaskObject> taskObjects_;
  std::vector<std::pair<std::int64_t, std::uint32_t>> taskOrder_;
  bool indexed_ = false;
  // Each risk's run of task numbers in `taskNumbers_`, by risk number.
  struct RiskTasks {
    std::int64_t risk = 0;
    std::uint32_t from = 0;
    std::uint32_t count = 0;
  };
  std::vector<RiskTasks> tasksOfRisk_;
  std::vector<std::string> taskNumbers_;
};

}  // namespace quel::sharepoint
