#pragma once
// The stand-in's template form: the views, tables and custom field
// definitions that Microsoft Project keeps in its global template
// ("Global.mpt") and in organiser files ("MSPOrganise.xml"), none of which a
// Project XML file has a place for. One XML document of our own:
//
//   <ProjectTemplate>
//     <StatusDate>NA</StatusDate>          (organisers: the status date text)
//     <Views><View Name="QRXInput1" Table="QRXInput1"/></Views>
//     <Tables><Table Name="QRXInput1"><Column Field="ID" Width="6"/>...</Table></Tables>
//     <Fields><Field Item="Min Dur (Duration1)" Constant="188743783" Alias="Min Dur"/></Fields>
//   </ProjectTemplate>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct MspTemplateView {
  std::string name;
  std::string table;
};

struct MspTemplateColumn {
  // Microsoft Project's field name ("Duration1", "Name").
  std::string field;
  int width = 10;
};

struct MspTemplateTable {
  std::string name;
  std::vector<MspTemplateColumn> columns;
};

struct MspTemplateField {
  // The organiser's item name: "Min Dur (Duration1)".
  std::string item;
  std::int32_t constant = 0;
  std::string alias;
};

// The organiser's item types, as Microsoft Project numbers them.
inline constexpr int kOrganizerViews = 0;
inline constexpr int kOrganizerTables = 1;
inline constexpr int kOrganizerFields = 9;

struct MspTemplate {
  std::string statusDate = "NA";
  std::vector<MspTemplateView> views;
  std::vector<MspTemplateTable> tables;
  std::vector<MspTemplateField> fields;

  // Item names compare without regard to case, as the organiser does.
  const MspTemplateView* FindView(std::string_view name) const;
  const MspTemplateTable* FindTable(std::string_view name) const;
  const MspTemplateField* FindField(std::string_view item) const;
  // The alias a field constant has in the template; empty when none.
  std::string AliasOf(std::int32_t constant) const;
  // Whether the template holds an item of that type and name.
  bool HasItem(int type, std::string_view name) const;
  // Removes the item; false when there was none.
  bool RemoveItem(int type, std::string_view name);
  // Copies the item from `from` (replacing one of the same name); false when
  // `from` has none.
  bool CopyItem(int type, std::string_view name, const MspTemplate& from);
  void PutTable(MspTemplateTable table);
};

// The document's text; the template parsed from a text (false, with the
// reason, when it is not of the template form).
std::string WriteMspTemplateText(const MspTemplate& content);
bool ParseMspTemplateText(std::string_view text, MspTemplate& content, std::string& error);

// Reads a template file; false with the file named in `error` when it cannot
// be read or is not of the template form.
bool ReadMspTemplateFile(const std::filesystem::path& file, MspTemplate& content, std::string& error);
// Whether the file's root is the template form's (a Project XML file is not).
bool IsMspTemplateFile(const std::filesystem::path& file);

// The global template of this user: $XDG_DATA_HOME/quellarion/msproject/Global.mpt.
std::filesystem::path GlobalTemplatePath();

// The global template as the stand-in keeps it: read on first use (empty
// when the file does not exist yet or is damaged), saved whole after each
// change. A damaged file is copied to "Global.mpt.bak" before the first
// save replaces it; a save that fails leaves the old file as it was.
class MspGlobalTemplate {
 public:
  explicit MspGlobalTemplate(std::filesystem::path file = GlobalTemplatePath());
  const std::filesystem::path& File() const { return file_; }
  // The content, read again when the file changed since.
  const MspTemplate& Content();
  // Runs the change on the content and saves it; false (with the reason)
  // when the file could not be written; the content then is the file's.
  bool Change(const std::function<bool(MspTemplate&)>& change, bool& changed, std::string& error);

 private:
  void Load();

  std::filesystem::path file_;
  MspTemplate content_;
  bool loaded_ = false;
  bool damaged_ = false;
  std::filesystem::file_time_type readTime_{};
};

}  // namespace quel
