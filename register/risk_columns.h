#pragma once
// Which columns of the register's grid of risks are hidden, and the files
// that keep such a set. A column is known by its key, its number in the grid
// and its title ("%d-%s"); it is hidden when its key is mapped to anything
// but "show", so an empty set shows every column.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace quel {

class CXmlNodeWrapper;
class IPrompt;

// The register menu choice that made the set.
enum RiskColumnMode : int { kRiskColumnsSimple = 0, kRiskColumnsAdvanced = 1, kRiskColumnsAll = 2, kRiskColumnsCustom = 3 };

class CRiskColumns {
 public:
  CRiskColumns();
  CRiskColumns(const CRiskColumns&) = default;
  // Copies the name and the states; the mode stays.
  CRiskColumns& operator=(const CRiskColumns& other);
  virtual ~CRiskColumns() = default;

  static std::string ColumnKey(int column, std::string_view title);
  bool IsColumnShown(int column, std::string_view title) const;

  // Writes "HiddenColumns" as the element's second child.
  void WriteXml(CXmlNodeWrapper& element) const;
  // Reads the element's first "HiddenColumns" child; the states start empty.
  void ReadXml(const CXmlNodeWrapper& element);
  // The column-set file. A failed write shows "Failed to save file. ..."
  // with the path; any other failure "Failed to save columns.".
  bool SaveToFile(const std::filesystem::path& path, IPrompt& prompt) const;
  // A file that cannot be read, or is no column-set file, leaves the set
  // empty with an empty name and shows "Failed to load columns.".
  bool LoadFromFile(const std::filesystem::path& path, IPrompt& prompt);

  int ColumnMode = kRiskColumnsCustom;
  std::map<std::string, std::string> ColumnStates;
  std::string SetName;
};

}  // namespace quel
