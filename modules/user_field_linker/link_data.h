#pragma once
// The link user fields of a plan: an XML document kept in the plan's data
// "UserFieldLinker" with the five fields' titles, each link's written
// fields under its link id, and the names of the 256 link categories. An
// index from link id to its "Link" element stands beside the document, so
// a field is found without a search. The links' categories and ignore
// marks are the plan's own, reached through the link objects.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::userfields {

inline constexpr const char* kLinkDataName = "UserFieldLinker";
inline constexpr const char* kDamagedLinkDataName = "UserFieldLinker-damaged";
inline constexpr int kUserFieldCount = 5;
inline constexpr int kCategoryCount = 256;

class LinkData {
 public:
  LinkData();
  // The plan's document, or a new one with the titles and category names
  // of the module's settings (read through `application`) and the built-in
  // defaults. A stored text that is no document is kept under
  // "UserFieldLinker-damaged" and a new one started: `notice` then says so.
  void Open(Dispatch& application, Dispatch& plan, std::string* notice = nullptr);
  // The whole document, its declaration included, into the plan's data.
  void Save(Dispatch& plan) const;
  std::string Text() const;

  // One field (1 to 5) of a link; an empty id changes nothing.
  void SetLinkUserField(const std::string& linkId, int index, const std::string& value);
  // "" when the link or the field was never written.
  std::string LinkUserField(const std::string& linkId, int index) const;
  // The titles of the fields, in field order (at least five).
  std::vector<std::string> Titles() const;
  // The name of category 0 to 255; "" for none.
  std::string CategoryName(int category) const;
  // How many categories the document names (256 as it is made).
  int CategoryNameCount() const;
  // The title of field 1 to 5, or the name of a category the document
  // holds; others change nothing.
  void SetTitle(int field, const std::string& title);
  void SetCategoryName(int category, const std::string& name);
  // The links holding at least one non-empty user field.
  std::vector<std::string> LinkIdsWithFields() const;
  // Every link's user fields dropped: a new, empty "Links" section.
  void ClearLinks();

 private:
  void CreateTitles(Dispatch& application);
  void CreateCategoryDescriptions(Dispatch& application);
  void IndexLinks();
  CXmlNodeWrapper Section(const char* name);

  CXmlDocumentWrapper document_;
  CXmlNodeWrapper root_;
  CXmlNodeWrapper links_;
  CXmlNodeWrapper titles_;
  CXmlNodeWrapper categories_;
  std::unordered_map<std::string, CXmlNodeWrapper> index_;
};

// A default of the module's settings for plans without link data.
void SaveLinkSetting(Dispatch& application, const std::string& entry, const std::string& value);

// The plan's link of that id: the predecessor task's links (those in which
// it follows, then those in which it leads) whose other task has the
// successor's ID and whose type the code names. Null when none matches.
Ref<Dispatch> FindLinkById(Dispatch& plan, const std::string& linkId);

}  // namespace quel::userfields
