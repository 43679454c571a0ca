#pragma once
// The rules of "Microsoft Project Mappings" (CMSPUpdateDlg) without its
// window: the plan task fields and the Microsoft Project custom fields of
// the project the plan was imported from, the mappings between them (items
// "<field reference>|<position>", the text "<count>#item#item…"), the
// mapping files, and Update Now, which writes each mapped plan value into
// the task of that Microsoft Project file with the same unique ID.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quel {

class CBrenmoDoc;
class ClassRegistry;
class MallorProgressLog;

// The plan data entry the dialog keeps its mapping text in.
inline constexpr const char* kMspMppMappingsData = "MSP_MPP_MAPPINGS";

class MspUpdateModel {
 public:
  explicit MspUpdateModel(CBrenmoDoc& plan);

  // OnInitDialog: the data map rows (1963 or 1964 shown when it cannot be
  // used), the field lists, and the plan's own mappings (the profile's
  // "Mappings" only when the plan has none).
  void Load();

  // Plan task fields as (long name, field id), Microsoft Project fields as
  // (name, position in the field list).
  const std::vector<std::pair<std::string, int>>& PlanFields() const { return planFields_; }
  const std::vector<std::pair<std::string, int>>& MspFields() const { return mspFieldChoices_; }
  const std::string& Source() const { return source_; }

  // Add: false with a message for a plan field whose name holds '#' or '|'
  // (the mapping text could not be read back), false for a position outside
  // the list.
  bool AddMapping(int planFieldId, int mspPosition);
  void AddMappingItem(const std::string& item);
  // The row to select afterwards (-1 none).
  int RemoveMapping(int row);
  void LoadMappings(const std::string& text);
  std::string GetMappingsText() const;
  const std::vector<std::string>& Items() const { return items_; }
  // "<plan field>\t->            <Microsoft Project field>" per mapping.
  const std::vector<std::string>& Lines() const { return lines_; }

  // The mapping file holds the text on its only line; false when it cannot
  // be written or read.
  bool SaveMappingFile(const std::filesystem::path& path) const;
  bool LoadMappingFile(const std::filesystem::path& path);

  // OK and the first step of Update Now: the text into the plan, and with
  // `applyToNewPlans` into the profile's "Mappings"; "OpenAfterUdate" stored.
  void StoreMappings(bool applyToNewPlans, bool openAfterUpdate);
  static bool OpenAfterUpdateSetting(const CBrenmoDoc& plan);

  // The run: 0 with 2966 when there is nothing to map; otherwise every
  // mapping written task by task into the source file, refusals logged by
  // kind, "Update complete" at the end, and the file saved and closed (or
  // left open in Microsoft Project with `openAfterUpdate`); 1.
  int UpdateMSPFile(MallorProgressLog& log, bool openAfterUpdate);
  // Where Microsoft Project is found (the process's registry when null).
  void SetClassRegistry(ClassRegistry* registry) { registry_ = registry; }
  // Shows the saved file in a Microsoft Project with a window (the add-in
  // companion) when the update leaves it open.
  void SetOpenInProject(std::function<void(const std::string&)> open) { openInProject_ = std::move(open); }

 private:
  struct MapRow {
    long constant = 0;
    std::string kind;
    std::string name;
  };

  CBrenmoDoc& plan_;
  ClassRegistry* registry_ = nullptr;
  std::function<void(const std::string&)> openInProject_;
  std::string source_;
  std::map<long, MapRow> definitions_;
  std::map<long, std::string> mspFieldNames_;
  std::vector<long> mspFields_;
  std::vector<std::pair<std::string, int>> planFields_;
  std::vector<std::pair<std::string, int>> mspFieldChoices_;
  std::vector<std::string> items_;
  std::vector<std::string> lines_;
};

}  // namespace quel
