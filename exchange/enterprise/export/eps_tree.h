#pragma once
// The top of the enterprise project structure and the scopes of activity
// code types, as lists of object ids the exports then write.
#include <string>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

struct TopOfEpsTree {
  // EPS nodes without a parent (or whose parent is not in the database).
  std::vector<std::string> epsIds;
  // Projects directly under those nodes, and projects outside the tree.
  std::vector<std::string> projectIds;
};

// Throws MissingDataError when the database lacks EPS or PROJECT, SqlError.
TopOfEpsTree ReadTopOfEpsTree(SqlConnection& connection);

// The activity code types of the objects (project ids; EPS ids when
// `ofEps`: the projects directly under them), and the global ones (no
// project) when `global`; ids read by the strtol rule, in id order.
std::vector<std::string> CodeTypesOfObjects(SqlConnection& connection, const std::vector<std::string>& objectIds,
                                            bool ofEps, bool global);

}  // namespace quel::enterprise
