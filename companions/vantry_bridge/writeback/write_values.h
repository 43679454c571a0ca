#pragma once
// The value texts of the write-back members checked and turned into what the
// tables keep: by field type (the interface's enmFieldType) into a user-field
// value of a type of the catalogue, or into a TASK or PROJECT column that
// the business objects' field table names. A refused value never reaches the
// database.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "companions/vantry_bridge/writeback/pending_objects.h"
#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel::writeback {

// enmFieldType of the interface.
enum FieldType : int {
  kEftString = 0,
  kEftDuration = 1,
  kEftDate = 2,
  kEftCost = 3,
  kEftInteger = 4,
  kEftNumber = 5,
  kEftUnit = 6,
  kEftStartDate = 7,
  kEftEndDate = 8,
};

// The longest text a user field or a text field takes, in UTF-16 units.
inline constexpr int kMaxTextLength = 255;

// What a value text becomes: a write, nothing (a type that writes nothing),
// or refused (the call fails with the setter's text).
enum class Conversion { kWrite, kNothing, kRefused };

// The user-field types of the database by id: their subject area (table
// name) and data type.
class UdfCatalogue {
 public:
  struct Type {
    std::string table;
    std::string dataType;
  };
  void Load(enterprise::SqlConnection& connection);
  bool Loaded() const { return loaded_; }
  void Forget() { loaded_ = false; }
  const Type* Find(const std::string& id) const;

 private:
  bool loaded_ = false;
  std::unordered_map<std::string, Type> types_;
};

// A user-field value of `table` ("TASK" or "PROJECT").
Conversion ConvertUdfValue(const UdfCatalogue& catalogue, std::string_view table, std::string_view typeIdText,
                           std::string_view value, int fieldType, UdfWrite& out);
// A value of the field named `fieldName` of an activity or a project.
Conversion ConvertFieldValue(enterprise::BusinessObject object, std::string_view fieldName, std::string_view value,
                             int fieldType, ColumnWrite& out);

// The stored form of a date the program sends, "YYYY-MM-DD HH:MM" with
// optional ":SS" (kept as given); none for any other text. The empty text is
// no date (the caller clears).
std::optional<std::string> StoredDateText(std::string_view text);
// The leading decimal number of a text, with the point (the C locale's
// strtod, whatever the user's locale), in its shortest form; "0" without
// one; none for a number beyond the double range.
std::optional<std::string> StoredNumberText(std::string_view text);

}  // namespace quel::writeback
