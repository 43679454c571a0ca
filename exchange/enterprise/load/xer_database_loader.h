#pragma once
// Loads an XER file into an enterprise database: every table of the file
// that the database has, every column of it that the database has, values
// as the file writes them (empty ones NULL). The load is one transaction:
// a damaged file loads nothing.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

// The file cannot be loaded; the text says why (file, line, table).
class XerLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XerLoadReport {
  struct Table {
    std::string name;
    long long rows = 0;
    // Columns of the file the database does not keep.
    std::vector<std::string> skippedColumns;
  };
  std::vector<Table> tables;
  long long Rows(std::string_view table) const;
};

struct XerLoadOptions {
  // Code page of the file's texts (0: the system's narrow one).
  int codePage = 0;
  // EPS node names from the top, separated by "/" ("Enterprise/North"): the
  // node the loaded projects are placed in, made where missing. Empty: the
  // projects keep the file's EPS.
  std::string epsPath;
};

// Places the projects under the EPS path (made where missing, matched by
// name under its parent); throws XerLoadError for a path with an empty name.
void PlaceProjectsInEps(SqlConnection& connection, std::string_view epsPath, const std::vector<std::string>& projectIds);

XerLoadReport LoadXerIntoDatabase(const std::filesystem::path& xer, SqlConnection& connection,
                                  const XerLoadOptions& options = {});

}  // namespace quel::enterprise
