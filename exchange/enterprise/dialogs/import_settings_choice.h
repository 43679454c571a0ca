#pragma once
// What "Varendel Import Settings" hands the importer after it closed.
#include <map>
#include <string>

#include "exchange/enterprise/settings/import_mappings.h"

namespace quel::enterprise {

// What the importer takes from the dialog after it closed.
struct ImportSettingsChoice {
  MappingValues values;  // the mapping texts and integers
  int days = 1;
  bool prefix = false;
  std::string workspace;
  double hoursPerDay = 8.0;
  bool importWbs = true;
  int planningUnit = 0;
  int resourceCosts = 0;
  bool failed = false;
  // ObjectId text -> code type name; ObjectId text -> stored field entry.
  std::map<std::string, std::string> codeTypes;
  std::map<std::string, std::string> userFields;
};

}  // namespace quel::enterprise
