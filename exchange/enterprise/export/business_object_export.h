#pragma once
// Writes business objects read from the database into an XML file: UTF-16
// with its byte-order mark, the root "BusinessObjects", one element per
// object named by its kind and one child per field that has a value (WBS
// elements nested in their parents, a portfolio's member projects as its
// MemberProject children). The file is written beside the target
// and renamed over it when complete; a failure leaves no file behind.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel::enterprise {

// The database lacks a table or column the export needs ("TABLE.column").
class MissingDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file could not be written, or the database failed.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file could not even be begun (a folder that does not exist, no right
// to write there).
class ExportFileError : public ExportError {
 public:
  using ExportError::ExportError;
};

// A child an activity gets for one code type or user field type.
struct ExtraChild {
  enum class Kind { kCode, kUdf };
  Kind kind = Kind::kCode;
  std::string typeId;
  friend bool operator==(const ExtraChild&, const ExtraChild&) = default;
};

struct ExportPart {
  BusinessObject kind;
  // The id the object's scope column must hold (a project, a code type).
  std::optional<std::string> scopeId;
  // A filter in the forms of where_clause.h; empty for none.
  std::string whereClause;
  // Only these fields (element names), in this order (a name no mapping
  // knows is left out); empty for every mapped field.
  std::vector<std::string> onlyFields;
  // Only the objects of these ids (each read by the strtol rule), when set.
  std::optional<std::vector<std::string>> objectIds;
  // Activities: after the fields, in this order, a "Code" child
  // (TypeObjectId, ValueObjectId) for each code type the activity has a
  // value of, and a "UDF" child (TypeObjectId and the value under the
  // element of its data type: TextValue, IntegerValue, StartDateValue,
  // FinishDateValue, DoubleValue, CostValue) for each user field type it
  // has a value of.
  std::vector<ExtraChild> extraChildren;
};

// Throws FilterError, MissingDataError or ExportError; checks every part's
// filter and tables before the file is begun.
void ExportBusinessObjects(SqlConnection& connection, const std::vector<ExportPart>& parts,
                           const std::filesystem::path& file);

// Throws MissingDataError when the database lacks a "TABLE.column" of the list.
void CheckColumnsPresent(SqlConnection& connection, std::string_view needs);
// The same, with the columns of each table read once into the cache for
// every check that shares it (an export checks a hundred fields of a table).
using TableColumns = std::map<std::string, std::vector<std::string>, std::less<>>;
void CheckColumnsPresent(SqlConnection& connection, std::string_view needs, TableColumns& cache);

}  // namespace quel::enterprise
