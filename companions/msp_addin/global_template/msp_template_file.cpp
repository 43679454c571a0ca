#include "companions/msp_addin/global_template/msp_template_file.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/text.h"
#include "core/xml/xml_element.h"
#include "platform/files/atomic_file.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/user_folders.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr char kTemplateRoot[] = "ProjectTemplate";

template <typename Item>
auto FindNamed(std::vector<Item>& items, std::string_view name, std::string Item::*key) {
  return std::find_if(items.begin(), items.end(), [&](const Item& item) { return EqualsNoCase(item.*key, name); });
}

template <typename Item>
const Item* FindNamedItem(const std::vector<Item>& items, std::string_view name, std::string Item::*key) {
  const auto it =
      std::find_if(items.begin(), items.end(), [&](const Item& item) { return EqualsNoCase(item.*key, name); });
  return it == items.end() ? nullptr : &*it;
}

// Puts the item in place of the one of its name, else at the end.
template <typename Item>
void PutNamed(std::vector<Item>& items, Item item, std::string Item::*key) {
  const auto it = FindNamed(items, item.*key, key);
  if (it == items.end())
    items.push_back(std::move(item));
  else
    *it = std::move(item);
}

template <typename Item>
bool RemoveNamed(std::vector<Item>& items, std::string_view name, std::string Item::*key) {
  const auto it = FindNamed(items, name, key);
  if (it == items.end())
    return false;
  items.erase(it);
  return true;
}

template <typename Number>
bool ReadTemplateNumber(const std::string& text, Number& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadTemplateFileText(const fs::path& file, std::string& text) {
  std::string error;
  return ReadWholeFile(file, text, error);
}

}  // namespace

const MspTemplateView* MspTemplate::FindView(std::string_view name) const {
  return FindNamedItem(views, name, &MspTemplateView::name);
}

const MspTemplateTable* MspTemplate::FindTable(std::string_view name) const {
  return FindNamedItem(tables, name, &MspTemplateTable::name);
}

const MspTemplateField* MspTemplate::FindField(std::string_view item) const {
  return FindNamedItem(fields, item, &MspTemplateField::item);
}

std::string MspTemplate::AliasOf(std::int32_t constant) const {
  for (const MspTemplateField& field : fields)
    if (field.constant == constant)
      return field.alias;
  return {};
}

bool MspTemplate::HasItem(int type, std::string_view name) const {
  switch (type) {
    case kOrganizerViews: return FindView(name) != nullptr;
    case kOrganizerTables: return FindTable(name) != nullptr;
    case kOrganizerFields: return FindField(name) != nullptr;
    default: return false;
  }
}

bool MspTemplate::RemoveItem(int type, std::string_view name) {
  switch (type) {
    case kOrganizerViews: return RemoveNamed(views, name, &MspTemplateView::name);
    case kOrganizerTables: return RemoveNamed(tables, name, &MspTemplateTable::name);
    case kOrganizerFields: {
      // A custom field's definition belongs to its constant: another item
      // name for the same field is the same definition.
      const MspTemplateField* field = FindField(name);
      if (!field)
        return false;
      const std::int32_t constant = field->constant;
      std::erase_if(fields, [constant](const MspTemplateField& each) { return each.constant == constant; });
      return true;
    }
    default: return false;
  }
}

bool MspTemplate::CopyItem(int type, std::string_view name, const MspTemplate& from) {
  switch (type) {
    case kOrganizerViews:
      if (const MspTemplateView* view = from.FindView(name)) {
        PutNamed(views, *view, &MspTemplateView::name);
        return true;
      }
      return false;
    case kOrganizerTables:
      if (const MspTemplateTable* table = from.FindTable(name)) {
        PutTable(*table);
        return true;
      }
      return false;
    case kOrganizerFields:
      if (const MspTemplateField* field = from.FindField(name)) {
        const std::int32_t constant = field->constant;
        std::erase_if(fields, [constant](const MspTemplateField& each) { return each.constant == constant; });
        fields.push_back(*field);
        return true;
      }
      return false;
    default: return false;
  }
}

void MspTemplate::PutTable(MspTemplateTable table) { PutNamed(tables, std::move(table), &MspTemplateTable::name); }

std::string WriteMspTemplateText(const MspTemplate& content) {
  XmlElement root(kTemplateRoot);
  if (content.statusDate != "NA")
    root.AppendChild("StatusDate", content.statusDate);
  XmlElement& views = root.AppendChild("Views");
  for (const MspTemplateView& view : content.views) {
    XmlElement& element = views.AppendChild("View");
    element.SetAttribute("Name", view.name);
    element.SetAttribute("Table", view.table);
  }
  XmlElement& tables = root.AppendChild("Tables");
  for (const MspTemplateTable& table : content.tables) {
    XmlElement& element = tables.AppendChild("Table");
    element.SetAttribute("Name", table.name);
    for (const MspTemplateColumn& column : table.columns) {
      XmlElement& field = element.AppendChild("Column");
      field.SetAttribute("Field", column.field);
      field.SetAttribute("Width", std::to_string(column.width));
    }
  }
  XmlElement& fields = root.AppendChild("Fields");
  for (const MspTemplateField& field : content.fields) {
    XmlElement& element = fields.AppendChild("Field");
    element.SetAttribute("Item", field.item);
    element.SetAttribute("Constant", std::to_string(field.constant));
    element.SetAttribute("Alias", field.alias);
  }
  return WriteXmlDocument(root);
}

bool ParseMspTemplateText(std::string_view text, MspTemplate& content, std::string& error) {
  const std::optional<XmlElement> root = ParseXmlDocument(text);
  if (!root) {
    error = "it is not well-formed XML";
    return false;
  }
  if (root->name != kTemplateRoot) {
    error = "its root element is \"" + root->name + "\", not \"" + kTemplateRoot + "\"";
    return false;
  }
  MspTemplate read;
  read.statusDate = Trim(root->GetChildText("StatusDate", "NA"));
  if (read.statusDate.empty())
    read.statusDate = "NA";
  if (const XmlElement* views = root->FindChild("Views"))
    for (const XmlElement* view : views->ChildrenNamed("View"))
      read.views.push_back({view->GetAttribute("Name"), view->GetAttribute("Table")});
  if (const XmlElement* tables = root->FindChild("Tables"))
    for (const XmlElement* table : tables->ChildrenNamed("Table")) {
      MspTemplateTable item{table->GetAttribute("Name"), {}};
      for (const XmlElement* column : table->ChildrenNamed("Column")) {
        MspTemplateColumn field{column->GetAttribute("Field"), 10};
        if (!ReadTemplateNumber(column->GetAttribute("Width", "10"), field.width) || field.width < 0) {
          error = "the width of the column \"" + field.field + "\" of the table \"" + item.name + "\" is not a number";
          return false;
        }
        item.columns.push_back(std::move(field));
      }
      read.tables.push_back(std::move(item));
    }
  if (const XmlElement* fields = root->FindChild("Fields"))
    for (const XmlElement* field : fields->ChildrenNamed("Field")) {
      MspTemplateField item{field->GetAttribute("Item"), 0, field->GetAttribute("Alias")};
      if (!ReadTemplateNumber(field->GetAttribute("Constant"), item.constant)) {
        error = "the field constant of \"" + item.item + "\" is not a number";
        return false;
      }
      read.fields.push_back(std::move(item));
    }
  content = std::move(read);
  return true;
}

bool ReadMspTemplateFile(const fs::path& file, MspTemplate& content, std::string& error) {
  std::string text;
  if (!ReadTemplateFileText(file, text)) {
    error = "The file \"" + file.string() + "\" could not be read.";
    return false;
  }
  std::string reason;
  if (!ParseMspTemplateText(text, content, reason)) {
    error = "The file \"" + file.string() + "\" is not a project template: " + reason + ".";
    return false;
  }
  return true;
}

bool IsMspTemplateFile(const fs::path& file) {
  std::string text;
  if (!ReadTemplateFileText(file, text))
    return false;
  const std::optional<XmlElement> root = ParseXmlDocument(text);
  return root && root->name == kTemplateRoot;
}

fs::path GlobalTemplatePath() {
  const fs::path home = DataHome();
  return (home.empty() ? fs::temp_directory_path() : home) / "quellarion" / "msproject" / "Global.mpt";
}

MspGlobalTemplate::MspGlobalTemplate(fs::path file) : file_(std::move(file)) {}

void MspGlobalTemplate::Load() {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(file_, ec);
  if (loaded_ && !ec && time == readTime_)
    return;
  loaded_ = true;
  readTime_ = ec ? fs::file_time_type{} : time;
  content_ = MspTemplate();
  damaged_ = false;
  if (!fs::exists(file_, ec))
    return;
  std::string error;
  damaged_ = !ReadMspTemplateFile(file_, content_, error);
  if (damaged_)
    content_ = MspTemplate();
}

const MspTemplate& MspGlobalTemplate::Content() {
  Load();
  return content_;
}

bool MspGlobalTemplate::Change(const std::function<bool(MspTemplate&)>& change, bool& changed, std::string& error) {
  Load();
  MspTemplate next = content_;
  changed = change(next);
  if (!changed)
    return true;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (damaged_ && fs::is_regular_file(file_, ec)) {
    fs::path backup = file_;
    backup += ".bak";
    fs::copy_file(file_, backup, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "The damaged file \"" + file_.string() + "\" could not be kept as \"" + backup.string() +
              "\": " + ec.message();
      return false;
    }
  }
  AtomicFileWriter writer;
  if (!writer.Open(file_, error) || !writer.Write(WriteMspTemplateText(next), error) || !writer.Commit(error))
    return false;
  content_ = std::move(next);
  damaged_ = false;
  readTime_ = fs::last_write_time(file_, ec);
  return true;
}

}  // namespace quel
