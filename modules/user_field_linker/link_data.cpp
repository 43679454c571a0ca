/*
 * Keeps a plan's link user fields in an XML document in memory and finds links in the plan by id.
 * Open has to run first: it loads or creates the document, sets the section nodes and builds the
 * index from link id to element. Reads and writes then go through those nodes, and changes reach
 * the plan only when Save is called. Titles and category names are found by their position among
 * their siblings, link fields by their "index" attribute.
 */
#include "modules/user_field_linker/link_data.h"

#include "modules/common/automation_calls.h"
#include "companions/common/tool_box.h"
#include "modules/user_field_linker/link_ids.h"
#include "platform/xml/xml_node_list_wrapper.h"

namespace quel::userfields {

namespace {

constexpr const char* kSettingsModule = "User_Field_Linker";
constexpr const char* kSettingsSection = "Custom_Fields";
constexpr const char* kDefaultTitles[kUserFieldCount] = {"Description", "Text 1", "Text 2", "Text 3", "Text 4"};

// An entry that reads as empty makes CreateTitles and CreateCategoryDescriptions fall back to the
// built-in texts.
std::string ReadSetting(Dispatch& application, const std::string& entry) {
  return CallMethod(application, "GetModuleSetting",
                    {Variant::Text(kSettingsModule), Variant::Text(kSettingsSection), Variant::Text(entry),
                     Variant::Text("")})
      .TextValue();
}

std::string BuiltInCategoryName(int category) {
  switch (category) {
    case 1: return "Physical";
    case 2: return "Just In Time";
    case 3: return "Resource";
    default: return {};
  }
}

// The first element child of that name.
CXmlNodeWrapper FirstChild(const CXmlNodeWrapper& parent, std::string_view name) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    CXmlNodeWrapper child = parent.GetChildAt(i);
    // The type test passes over nodes that are not elements, such as white space or comments
    // between the tags.
    if (child.GetTypeString() == "element" && child.GetBaseName() == name) return child;
  }
  // An empty wrapper means not found; Section and Open test for it with IsValid.
  return {};
}

// The element children of that name, in document order.
std::vector<CXmlNodeWrapper> Children(const CXmlNodeWrapper& parent, std::string_view name) {
  std::vector<CXmlNodeWrapper> found;
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    CXmlNodeWrapper child = parent.GetChildAt(i);
    if (child.GetTypeString() == "element" && child.GetBaseName() == name) found.push_back(child);
  }
  return found;
}

}  // namespace

LinkData::LinkData() = default;

CXmlNodeWrapper LinkData::Section(const char* name) {
  CXmlNodeWrapper found = FirstChild(root_, name);
  return found.IsValid() ? found : root_.AppendChildElement(name);
}

// Can be called again: the document and the index are emptied first, and each section node is set
// anew on both paths. Nothing is saved under the regular name here, so new data stays in memory
// until Save.
void LinkData::Open(Dispatch& application, Dispatch& plan, std::string* notice) {
  const std::string stored =
      CallMethod(plan, "GetCustomData", {Variant::Text(kLinkDataName)}).TextValue();
  document_ = CXmlDocumentWrapper();
  index_.clear();
  bool loaded = false;
  if (!stored.empty()) {
    // The order matters: the root is looked at only after the text has parsed, and its name only
    // once it is known to exist. Well-formed XML with another root name counts as damaged too.
    loaded = document_.LoadXml(stored) && document_.GetRoot().IsValid() &&
             document_.GetRoot().GetBaseName() == kLinkDataName;
    if (!loaded) {
      // The damaged text stays in the plan under its own name; the window
      // starts on new data.
      CallMethod(plan, "SaveCustomData", {Variant::Text(kDamagedLinkDataName), Variant::Text(stored)});
      if (notice != nullptr)
        *notice = "The link user fields stored in this plan could not be read. They are kept in the plan as \"" +
                  std::string(kDamagedLinkDataName) + "\" and new link user fields are started.";
      // Drops whatever the failed load left, so that CreateRoot below starts on an empty document.
      document_ = CXmlDocumentWrapper();
    }
  }
  // A readable document that lacks a section gets just that section made; the others keep their
  // contents.
  if (loaded) {
    root_ = document_.GetRoot();
    titles_ = FirstChild(root_, "UFDescriptions");
    if (!titles_.IsValid()) CreateTitles(application);
    links_ = Section("Links");
    categories_ = FirstChild(root_, "UserTypeDescriptions");
    if (!categories_.IsValid()) CreateCategoryDescriptions(application);
  } else {
    document_.CreateRoot(kLinkDataName, root_);
    CreateTitles(application);
    links_ = root_.AppendChildElement("Links");
    CreateCategoryDescriptions(application);
  }
  // Runs last because it reads links_, which both branches above have set by now.
  IndexLinks();
}

void LinkData::CreateTitles(Dispatch& application) {
  // A stored default with fewer than five fields keeps the built-in titles
  // for the rest.
  const std::string stored = ReadSetting(application, "UF_Descriptions");
  titles_ = root_.AppendChildElement("UFDescriptions");
  for (int i = 0; i < kUserFieldCount; ++i) {
    // GetField counts from 1, hence i + 1. With "A#B" stored, fields 1 and 2 are titled "A" and
    // "B", and fields 3 to 5 keep "Text 2", "Text 3" and "Text 4".
    const bool given = !stored.empty() && i < CountFields(stored, "#");
    titles_.AppendChildElement("UFDescription").SetText(given ? GetField(stored, i + 1, "#") : kDefaultTitles[i]);
  }
}

void LinkData::CreateCategoryDescriptions(Dispatch& application) {
  categories_ = root_.AppendChildElement("UserTypeDescriptions");
  // An element is written for each category, even with an empty name, because CategoryName and
  // SetCategoryName take the element's position as the category number.
  for (int category = 0; category < kCategoryCount; ++category) {
    const std::string stored = ReadSetting(application, "User_Type_Description" + std::to_string(category));
    categories_.AppendChildElement("UserTypeDescription").SetText(stored.empty() ? BuiltInCategoryName(category) : stored);
  }
}

// emplace keeps the first entry, so of two "Link" elements with the same ID the earlier one is
// used.
void LinkData::IndexLinks() {
  for (const CXmlNodeWrapper& link : Children(links_, "Link")) index_.emplace(link.GetAttribute("ID"), link);
}

void LinkData::Save(Dispatch& plan) const {
  CallMethod(plan, "SaveCustomData", {Variant::Text(kLinkDataName), Variant::Text(Text())});
}

std::string LinkData::Text() const { return document_.GetXml(); }

// Finds or creates the link, then the field. Writing field 2 of "A100[fs]A200" leaves a "Link"
// with that ID holding a "UserField" with index "2". An empty value is stored as an element
// without text and does not remove the field.
void LinkData::SetLinkUserField(const std::string& linkId, int index, const std::string& value) {
  if (linkId.empty()) return;
  const std::string number = std::to_string(index);
  auto found = index_.find(linkId);
  // A new link goes into the document and the index together; otherwise the next write for that id
  // would append a second "Link".
  if (found == index_.end()) {
    CXmlNodeWrapper link = links_.AppendChildElement("Link");
    link.AddAttribute("ID", linkId);
    found = index_.emplace(linkId, link).first;
  }
  for (CXmlNodeWrapper field : Children(found->second, "UserField")) {
    if (field.GetAttribute("index") == number) {
      field.SetText(value);
      return;
    }
  }
  CXmlNodeWrapper field = found->second.AppendChildElement("UserField");
  field.AddAttribute("index", number);
  field.SetText(value);
}

// Unlike SetLinkUserField, a lookup adds neither a link nor a field.
std::string LinkData::LinkUserField(const std::string& linkId, int index) const {
  const auto found = index_.find(linkId);
  if (found == index_.end()) return {};
  const std::string number = std::to_string(index);
  for (const CXmlNodeWrapper& field : Children(found->second, "UserField"))
    if (field.GetAttribute("index") == number) return field.GetText();
  return {};
}

// A short document is filled up by position: with three stored titles, the fourth and fifth become
// "Text 3" and "Text 4". Titles beyond five are returned as well.
std::vector<std::string> LinkData::Titles() const {
  std::vector<std::string> titles;
  for (const CXmlNodeWrapper& title : Children(titles_, "UFDescription")) titles.push_back(title.GetText());
  while (titles.size() < static_cast<std::size_t>(kUserFieldCount)) titles.push_back(kDefaultTitles[titles.size()]);
  return titles;
}

std::string LinkData::CategoryName(int category) const {
  if (category < 0 || category >= kCategoryCount) return {};
  const std::vector<CXmlNodeWrapper> names = Children(categories_, "UserTypeDescription");
  // A document with fewer names than categories gives "" for the rest.
  return static_cast<std::size_t>(category) < names.size() ? names[static_cast<std::size_t>(category)].GetText() : "";
}

int LinkData::CategoryNameCount() const {
  return static_cast<int>(Children(categories_, "UserTypeDescription").size());
}

void LinkData::SetTitle(int field, const std::string& title) {
  std::vector<CXmlNodeWrapper> titles = Children(titles_, "UFDescription");
  // Fields count from 1 and the vector from 0, so field 1 is titles[0]. No element is added for a
  // missing title.
  if (field >= 1 && static_cast<std::size_t>(field) <= titles.size()) titles[static_cast<std::size_t>(field - 1)].SetText(title);
}

void LinkData::SetCategoryName(int category, const std::string& name) {
  std::vector<CXmlNodeWrapper> names = Children(categories_, "UserTypeDescription");
  if (category >= 0 && static_cast<std::size_t>(category) < names.size()) names[static_cast<std::size_t>(category)].SetText(name);
}

// The ids come in the order of the hash map, which is not the document's order.
std::vector<std::string> LinkData::LinkIdsWithFields() const {
  std::vector<std::string> ids;
  for (const auto& [id, link] : index_) {
    for (const CXmlNodeWrapper& field : Children(link, "UserField")) {
      // A cleared field keeps its element, so its text is tested and not just its presence.
      if (!field.GetText().empty()) {
        ids.push_back(id);
        break;
      }
    }
  }
  return ids;
}

// Titles and category names stay. links_ and index_ are renewed along with the section, as both
// would otherwise still refer to the removed elements.
void LinkData::ClearLinks() {
  root_.RemoveChild(links_);
  links_ = root_.AppendChildElement("Links");
  index_.clear();
}

// Uses the same module and section as ReadSetting, so what is saved here is found when
// CreateTitles or CreateCategoryDescriptions next runs.
void SaveLinkSetting(Dispatch& application, const std::string& entry, const std::string& value) {
  CallMethod(application, "SaveModuleSetting",
             {Variant::Text(kSettingsModule), Variant::Text(kSettingsSection), Variant::Text(entry), Variant::Text(value)});
}

Ref<Dispatch> FindLinkById(Dispatch& plan, const std::string& linkId) {
  const LinkIdParts parts = SplitLinkId(linkId);
  // An unknown or missing type code becomes 0, the same as "ss".
  const std::int32_t type = LinkTypeFromCode(parts.typeCode);
  Ref<Dispatch> task;
  try {
    task = GetObjectValue(*GetObjectValue(plan, "Tasks"), "Item", {Variant::Text(parts.predecessor)});
  } catch (const AutomationFailure&) {
    // Only a failed task lookup means no link; failures further down reach the caller.
    return nullptr;
  }
  const Ref<Dispatch> links = GetObjectValue(*task, "Links");
  for (const char* side : {"Preceding", "Succeeding"}) {
    Ref<Dispatch> match;
    ForEachMember(*GetObjectValue(*links, side), [&](Dispatch& link) {
      // The test on match keeps the first link that fits when several do.
      if (!match && GetText(*GetObjectValue(link, "Task"), "ID") == parts.successor && GetLong(link, "LinkType") == type)
        match = Ref<Dispatch>(&link);
    });
    if (match) return match;
  }
  return nullptr;
}

}  // namespace quel::userfields
