#pragma once
// The Risk Register Reports menu of the program: "RRReports.menu" in the
// program's "Menus" folder (read by its menu-action loader) and the
// register window's "CustomReports.xml", both written from the chooser's
// check marks. The custom reports list is the user's own copy under the
// program's data folder, read before the installed one.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "companions/report_organizer/report_list.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class IPrompt;

class clsMenuItem {
 public:
  std::string m_strMenuName;
  std::string m_strFileLocation;
  // <RRReport><MenuName/><FileLocation/></RRReport> in a document of its own.
  CXmlNodeWrapper GetXmlNode();

 private:
  CXmlDocumentWrapper document_;
};

class clsMenuItems {
 public:
  std::shared_ptr<clsMenuItem> Add(std::string_view menuName, std::string_view fileLocation);
  long Count() const { return static_cast<long>(items_.size()); }
  const std::vector<std::shared_ptr<clsMenuItem>>& NewEnum() const { return items_; }

 private:
  std::vector<std::shared_ptr<clsMenuItem>> items_;
};

// Where the program reads the custom reports list: the user's copy first.
std::filesystem::path UserCustomReportsFile(const std::filesystem::path& applicationDataFolder);
std::filesystem::path InstalledCustomReportsFile(const std::filesystem::path& programFolder);
std::filesystem::path ReportsMenuFile(const std::filesystem::path& applicationDataFolder);

struct MenuPlaces {
  std::filesystem::path programFolder;
  std::filesystem::path applicationDataFolder;
};

// The menu document: the user's copy, else the installed list, else the
// running program's ("ExePath"); without any, "Could not find the
// CustomReports.xml file.  You will not be able to add reports to the Risk
// Register reports menu." and an empty document.
CXmlDocumentWrapper LoadMenuDocument(const MenuPlaces& places, const std::filesystem::path& programExePath,
                                     IPrompt& prompt);
// The first RRReport whose FileLocation is the path (without regard to case).
CXmlNodeWrapper FindMenuEntry(const CXmlDocumentWrapper& menuDocument, std::string_view path);

struct ReportsMenuTexts {
  std::string menuFile;  // empty: no definition is chosen, the file goes
  std::string customReports;
  // Chosen definitions whose command the program would not take (a comma
  // in the folder or name).
  std::vector<std::string> unusable;
};
// Both texts from the list's check marks; the menu document is changed.
ReportsMenuTexts BuildReportsMenu(const std::vector<ReportListItem>& items, std::string_view definitionsFolder,
                                  CXmlDocumentWrapper& menuDocument, const std::filesystem::path& programFolder);
// Builds and writes both files whole (temporary file, then rename); false
// with the reason (told) when one cannot be written. Unusable entries are
// named in a warning.
bool WriteReportsMenu(const std::vector<ReportListItem>& items, std::string_view definitionsFolder,
                      CXmlDocumentWrapper& menuDocument, const MenuPlaces& places, IPrompt& prompt);

}  // namespace quel
