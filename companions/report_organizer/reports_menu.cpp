/*
 * Turns the chooser's check marks into two files: the program's menu file and the XML list of
 * custom reports. LoadMenuDocument supplies the XML document, BuildReportsMenu edits it in place
 * while composing the menu text, and WriteReportsMenu saves both results. The caller keeps the
 * document between loading and writing, so entries that the list does not show survive the round
 * trip. An empty text is a signal between the last two: no menu text removes the menu file, and no
 * XML text leaves the XML file alone.
 */
#include "companions/report_organizer/reports_menu.h"

#include <system_error>

#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/report_organizer/organizer_tool_box.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_node_list_wrapper.h"

namespace quel {

namespace {

constexpr const char* kCaption = "Report Organizer";

void Say(IPrompt& prompt, const std::string& text, PromptIcon icon) {
  PromptRequest request;
  request.text = text;
  request.caption = kCaption;
  request.icon = icon;
  prompt.Ask(request);
}

bool LoadFile(CXmlDocumentWrapper& document, const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload keeps an unreadable path from throwing; it simply counts as not a
  // file.
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) return false;
  // Starts from a fresh document, so nothing of an earlier attempt mixes with this file.
  document = CXmlDocumentWrapper();
  return document.Load(file.string());
}

}  // namespace

CXmlNodeWrapper clsMenuItem::GetXmlNode() {
  // The tree is built in a member, so its document outlives the call for as long as this item
  // does. A further call replaces that document.
  document_ = CXmlDocumentWrapper();
  CXmlNodeWrapper root;
  document_.CreateRoot("RRReport", root);
  root.AppendChild(CreateNode(document_, "MenuName", m_strMenuName));
  root.AppendChild(CreateNode(document_, "FileLocation", m_strFileLocation));
  return root;
}

std::shared_ptr<clsMenuItem> clsMenuItems::Add(std::string_view menuName, std::string_view fileLocation) {
  auto item = std::make_shared<clsMenuItem>();
  item->m_strMenuName = menuName;
  item->m_strFileLocation = fileLocation;
  items_.push_back(item);
  return item;
}

std::filesystem::path UserCustomReportsFile(const std::filesystem::path& applicationDataFolder) {
  return applicationDataFolder / "RiskRegister" / "CustomReports.xml";
}

std::filesystem::path InstalledCustomReportsFile(const std::filesystem::path& programFolder) {
  return programFolder / "RiskRegister" / "CustomReports.xml";
}

std::filesystem::path ReportsMenuFile(const std::filesystem::path& applicationDataFolder) {
  return applicationDataFolder / "Menus" / "RRReports.menu";
}

CXmlDocumentWrapper LoadMenuDocument(const MenuPlaces& places, const std::filesystem::path& programExePath,
                                     IPrompt& prompt) {
  CXmlDocumentWrapper document;
  // Without the check for empty, the path would become relative and be looked up in the current
  // directory. A user's copy that exists but does not load falls through to the installed list.
  if (!places.applicationDataFolder.empty() && LoadFile(document, UserCustomReportsFile(places.applicationDataFolder)))
    return document;
  if (LoadFile(document, InstalledCustomReportsFile(places.programFolder))) return document;
  if (!programExePath.empty() && LoadFile(document, InstalledCustomReportsFile(programExePath))) return document;
  Say(prompt,
      "Could not find the CustomReports.xml file.  You will not be able to add reports to the Risk Register reports "
      "menu.",
      PromptIcon::Information);
  return CXmlDocumentWrapper();
}

CXmlNodeWrapper FindMenuEntry(const CXmlDocumentWrapper& menuDocument, std::string_view path) {
  const CXmlNodeWrapper root = menuDocument.GetRoot();
  if (!root.IsValid()) return {};
  // Only letter case is evened out. The paths are compared as text, so two spellings of one folder
  // count as different entries.
  const std::string wanted = MakeUpper(path);
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const CXmlNodeWrapper child = root.GetChildAt(i);
    if (MakeUpper(GetNodeText(child, "FileLocation")) == wanted) return child;
  }
  return {};
}

ReportsMenuTexts BuildReportsMenu(const std::vector<ReportListItem>& items, std::string_view definitionsFolder,
                                  CXmlDocumentWrapper& menuDocument, const std::filesystem::path& programFolder) {
  ReportsMenuTexts texts;
  const std::string folder = StripTrailingSlash(definitionsFolder);
  bool anyChecked = false;
  // Looks ahead because the two opening sections belong in the file only if at least one report
  // follows; otherwise the text stays empty.
  for (const ReportListItem& item : items) anyChecked = anyChecked || item.checked;
  if (anyChecked)
    texts.menuFile =
        "[MenuAction1]\r\nAction= Remove Reports,Risk Register Reports...\r\nMenuForAction= PlanOnly\r\n\r\n"
        "[MenuAction2]\r\nAction= AddItem Risk Register Reports...\r\nLocationAtBottomOf= Reports\r\n"
        "MenuForAction= PlanOnly\r\n\r\n";
  // Sections 1 and 2 are the fixed ones above. Only checked items take a number: with the first
  // and third of three items checked, they become MenuAction3 and MenuAction4.
  int section = 3;
  // Invalid when no list could be loaded; the menu text is still built, but no XML entries are
  // added or removed.
  CXmlNodeWrapper root = menuDocument.GetRoot();
  for (const ReportListItem& item : items) {
    clsMenuItem entry;
    entry.m_strMenuName = item.text;
    entry.m_strFileLocation = (std::filesystem::path(folder) / item.text).string();
    const CXmlNodeWrapper known = FindMenuEntry(menuDocument, entry.m_strFileLocation);
    if (item.checked) {
      // With the program in C:\P and Plan.xrb in C:\R this gives
      // "C:\P\RiskRegister,RegisterReportDesigner.exe,C:\R\Plan.xrb;C:\R;/r;/s": three fields
      // parted by commas, the last one parted by semicolons.
      const std::string command = (programFolder / "RiskRegister").string() + ",RegisterReportDesigner.exe," +
                                  entry.m_strFileLocation + ";" + folder + ";/r;/s";
      // A folder such as "C:\R, old" brings extra commas and so more than three fields.
      if (CountFields(command, ",") != 3) texts.unusable.push_back(item.text);
      texts.menuFile += "[MenuAction" + std::to_string(section++) + "]\r\nAction= AddItem " + FileTitle(item.text) +
                        "\r\nLocationAtBottomOf= Reports,Risk Register Reports...\r\nMenuForAction= PlanOnly\r\n"
                        "RunEXE= " + command + "\r\n\r\n";
      // An entry already known is left as it is, so saving twice adds no duplicate.
      if (!known.IsValid() && root.IsValid()) AppendNode(root, entry.GetXmlNode());
    } else if (known.IsValid()) {
      // Needs no check of root: FindMenuEntry finds nothing when the root is invalid.
      RemoveNode(root, known);
    }
  }
  texts.customReports = root.IsValid() ? menuDocument.GetXml() : std::string();
  return texts;
}

bool WriteReportsMenu(const std::vector<ReportListItem>& items, std::string_view definitionsFolder,
                      CXmlDocumentWrapper& menuDocument, const MenuPlaces& places, IPrompt& prompt) {
  const ReportsMenuTexts texts = BuildReportsMenu(items, definitionsFolder, menuDocument, places.programFolder);
  if (!texts.unusable.empty()) {
    std::string names;
    for (const std::string& name : texts.unusable) names += "\r\n" + name;
    Say(prompt,
        "These reports hold a comma in their folder or name, so the program's menu cannot start them:" + names,
        PromptIcon::Warning);
  }
  const std::filesystem::path menuFile = ReportsMenuFile(places.applicationDataFolder);
  std::error_code error;
  std::string reason;
  if (texts.menuFile.empty()) {
    // The error is ignored, since having no menu file to remove is a normal case.
    std::filesystem::remove(menuFile, error);
  } else {
    // A failure here is not looked at; it shows up as a failed write just below, which is told
    // with its reason.
    std::filesystem::create_directories(menuFile.parent_path(), error);
    if (!WriteFileAtomically(menuFile, texts.menuFile, reason)) {
      Say(prompt, "The reports menu could not be written to '" + menuFile.string() + "': " + reason, PromptIcon::Error);
      return false;
    }
  }
  // With no document loaded there is nothing to save, and this counts as success.
  if (texts.customReports.empty()) return true;
  const std::filesystem::path reports = UserCustomReportsFile(places.applicationDataFolder);
  std::filesystem::create_directories(reports.parent_path(), error);
  if (!WriteFileAtomically(reports, texts.customReports, reason)) {
    Say(prompt, "The custom reports list could not be written to '" + reports.string() + "': " + reason,
        PromptIcon::Error);
    return false;
  }
  return true;
}

}  // namespace quel
