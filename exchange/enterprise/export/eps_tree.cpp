/*
 * Answers with lists of ids which nodes and projects stand at the top of the enterprise project
 * structure, and which activity code types belong to given objects. Both functions check the
 * columns they need before querying, and IdsOfQuery collects the first column of each result.
 */
#include "exchange/enterprise/export/eps_tree.h"


#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel::enterprise {
namespace {

std::vector<std::string> IdsOfQuery(SqlConnection& connection, std::string_view sql, const SqlParams& params = {}) {
  std::vector<std::string> ids;
  connection.Query(sql, params, [&](const SqlRow& row) {
    // A null id is passed over, so the list can be shorter than the result.
    if (row[0]) ids.push_back(*row[0]);
  });
  return ids;
}

// "$1, $2, ..." for `count` parameters.
std::string ParameterList(std::size_t count) {
  std::string list;
  for (std::size_t n = 1; n <= count; ++n) list += (n > 1 ? ", $" : "$") + std::to_string(n);
  return list;
}

}  // namespace

TopOfEpsTree ReadTopOfEpsTree(SqlConnection& connection) {
  CheckColumnsPresent(connection, "EPS.eps_id,EPS.parent_eps_id,PROJECT.proj_id,PROJECT.eps_id");
  TopOfEpsTree top;
  // Ordering by length first puts text ids without leading zeros in numeric order: "9" comes
  // before "10".
  top.epsIds = IdsOfQuery(connection,
                          "SELECT e.eps_id FROM EPS e WHERE e.parent_eps_id IS NULL OR NOT EXISTS (SELECT 1 FROM EPS p "
                          "WHERE p.eps_id = e.parent_eps_id) ORDER BY length(e.eps_id), e.eps_id");
  // Three cases count as top: no EPS node, a node that is not in the table, or a node that is
  // itself top by the same test as the query above. The two conditions must change together.
  top.projectIds = IdsOfQuery(
      connection,
      "SELECT p.proj_id FROM PROJECT p WHERE p.eps_id IS NULL OR NOT EXISTS (SELECT 1 FROM EPS e WHERE e.eps_id = "
      "p.eps_id) OR EXISTS (SELECT 1 FROM EPS e WHERE e.eps_id = p.eps_id AND (e.parent_eps_id IS NULL OR NOT EXISTS "
      "(SELECT 1 FROM EPS q WHERE q.eps_id = e.parent_eps_id))) ORDER BY length(p.proj_id), p.proj_id");
  return top;
}

std::vector<std::string> CodeTypesOfObjects(SqlConnection& connection, const std::vector<std::string>& objectIds,
                                            bool ofEps, bool global) {
  CheckColumnsPresent(connection, "ACTVTYPE.actv_code_type_id,ACTVTYPE.proj_id");
  SqlParams ids;
  for (const std::string& id : objectIds) ids.emplace_back(IdOfText(id));
  std::vector<std::string> projects;
  // With EPS ids the projects directly under them are looked up first; project ids serve as they
  // are. An empty EPS list skips the query, since IN () with nothing inside is not valid SQL.
  if (ofEps && !ids.empty()) {
    CheckColumnsPresent(connection, "PROJECT.proj_id,PROJECT.eps_id");
    projects = IdsOfQuery(connection, "SELECT proj_id FROM PROJECT WHERE eps_id IN (" + ParameterList(ids.size()) + ")",
                          ids);
  } else if (!ofEps) {
    for (const SqlValue& id : ids) projects.push_back(*id);
  }
  std::string where;
  SqlParams params(projects.begin(), projects.end());
  if (!projects.empty()) where = "proj_id IN (" + ParameterList(projects.size()) + ")";
  if (global) where += std::string(where.empty() ? "" : " OR ") + "proj_id IS NULL";
  // No projects and no global types leaves no condition, and the answer is empty rather than the
  // whole table.
  if (where.empty()) return {};
  return IdsOfQuery(connection,
                    "SELECT actv_code_type_id FROM ACTVTYPE WHERE " + where +
                        " ORDER BY length(actv_code_type_id), actv_code_type_id",
                    params);
}

}  // namespace quel::enterprise
