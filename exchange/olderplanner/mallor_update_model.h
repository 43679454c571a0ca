#pragma once
// The rules of the older planner's update dialog without its window: the
// items the project offers (read from its DIR, TTL and ITM files), the rows
// that map plan task fields to them, the row texts, and what OK, Cancel,
// Browse and the mapping files do to the plan.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/olderplanner/mallor_items.h"

namespace quel {

class CBrenmoDoc;

// What Update Now has made ready for the batch program.
struct MallorUpdateStart {
  // Empty when none was found or chosen.
  std::filesystem::path program;
  std::filesystem::path batchFile;
  bool written = false;
  // Why the file was not written (an errno value).
  int writeError = 0;
  // The values that were cut, one line each; empty when none were.
  std::string warnings;
};

class MallorUpdateModel {
 public:
  // Remembers the plan's project folder and name for Cancel.
  explicit MallorUpdateModel(CBrenmoDoc& plan);

  // The fields a row may map, as (name, field id) in field order: those
  // offered for columns, but never the calculated value (always empty).
  std::vector<std::pair<std::string, int>> FieldChoices() const;

  // Reads the project's items again and shows the plan's mapping on them.
  // A DIR file that does not read: message 6686 and no items. A TTL or ITM
  // file that does not read: 6687 or 6688 and the items found so far.
  void FillLists();
  bool ReadProjectItems();
  const MallorCDIList& Items() const { return items_; }
  // "<code> - <description>" of each item.
  std::vector<std::string> ItemTexts() const;

  // Rows for the mapping's entries, one per item of exactly the same code
  // (none for a code the project lacks).
  void ApplyMapping(const MallorCDIList& mapping);
  void AddRow(CMallorCDIObject item);
  // Add: the item at `itemIndex` mapped to the field. False (no row) for an
  // index outside either list.
  bool AddRow(int fieldId, int itemIndex);
  // Removes the row; the row to select afterwards (-1 none).
  int RemoveRow(int row);
  const MallorCDIList& Rows() const { return rows_; }
  // "<field>\t-->              <code> - <description>".
  std::string RowText(int row) const;

  // Save writes the mapping text and "\n"; Load reads the first line. False
  // when the file cannot be written or read.
  bool SaveMappingFile(const std::filesystem::path& path) const;
  bool LoadMappingFile(const std::filesystem::path& path);

  // Browse: ".../<folder>/<name>DIR.MALLOR" names the folder and the
  // project (the name's first four characters). False for a path without a
  // folder.
  bool Browse(std::string_view chosen);
  // The plan's mapping becomes copies of the rows. A mapping or project
  // other than the plan had when the dialog opened marks it modified, so
  // they are saved with it.
  void ApplyToPlan();
  // With `applyToNewPlans`, the rows become the mapping of the plans the
  // import makes from now on.
  void SaveDefaultMapping(bool applyToNewPlans) const;
  void Ok(bool applyToNewPlans);
  // Puts the folder and project back as they were.
  void Cancel();
  // Update Now up to the start of the batch program: finds the program,
  // points mallor.ini at the project folder, gives the plan the rows and
  // writes the batch file beside the project.
  MallorUpdateStart PrepareUpdate();

  std::string Folder() const;
  std::string Project() const;

 private:
  CBrenmoDoc& plan_;
  std::string savedFolder_;
  std::string savedProject_;
  std::string savedMapping_;
  MallorCDIList items_;
  MallorCDIList rows_;
};

}  // namespace quel
