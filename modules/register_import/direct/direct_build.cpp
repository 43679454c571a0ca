#include "modules/register_import/direct/direct_build.h"

#include <fcntl.h>
#include <unistd.h>

#include <libxml/tree.h>

#include <exception>
#include <unordered_map>

#include "companions/common/xml_toolbox.h"
#include "core/app/shell_port.h"
#include "core/program_version.h"
#include "core/prompt.h"
#include "modules/common/register_plan_host.h"
#include "modules/common/register_progress.h"
#include "modules/common/register_toolbox.h"
#include "modules/common/register_validation.h"
#include "modules/register_import/import_cells.h"
#include "modules/register_import/import_messages.h"
#include "modules/register_import/import_run.h"
#include "platform/files/private_folder.h"

namespace quel::regimport {
namespace {

constexpr std::string_view kRegisterNamespaceUri = "urn:quellarion:riskregister";
constexpr int kDirectBuildSteps = 11;
const std::string kLogRule(50, '-');

CXmlNodeWrapper ChildElementNamed(const CXmlNodeWrapper& node, std::string_view name) {
  if (!node.IsValid()) return {};
  for (CXmlNodeWrapper child = node.GetChildAt(0); child.IsValid(); child = child.GetNextSibling()) {
    if (child.GetTypeString() == "element" && child.GetBaseName() == name) return child;
  }
  return {};
}

}  // namespace

DirectRegisterBuild::DirectRegisterBuild(RegisterImportRun& run, RegisterProgress& progress)
    : run_(run), progress_(progress) {}

std::string DirectRegisterBuild::Cell(ExcelWorksheet* sheet, int row, int column) const {
  return GetCellText(sheet, row, column, false, run_.Services().locale);
}

void DirectRegisterBuild::LogSection(std::string_view title) {
  errorLog_ += kLogRule + "\r\n" + std::string(title) + "\r\n" + kLogRule + "\r\n";
}

void DirectRegisterBuild::LogError(std::string_view message) {
  errorLog_ += std::string(message) + "\r\n";
  hadErrors_ = true;
}

void DirectRegisterBuild::Tell(std::string_view text) {
  PromptRequest request;
  request.text = std::string(text);
  request.caption = std::string(kCaption);
  request.icon = PromptIcon::Information;
  run_.Services().prompt.Ask(request);
}

bool DirectRegisterBuild::AskYesNo(const std::string& question) {
  PromptRequest request;
  request.text = question;
  request.caption = std::string(kCaption);
  request.icon = PromptIcon::Information;
  request.buttons = PromptButtons::YesNo;
  request.defaultResult = PromptResult::Yes;
  return run_.Services().prompt.Ask(request).result == PromptResult::Yes;
}

bool DirectRegisterBuild::CreateBasicStructure() {
  // The root in the register's namespace under its own prefix, the
  // elements below it in none, as the register window writes it.
  document_ = CXmlDocumentWrapper();
  CXmlNodeWrapper root;
  document_.CreateRoot("Quellarion", root);
  const std::string uri(kRegisterNamespaceUri);
  xmlNs* ns = xmlNewNs(root.GetInterface(), reinterpret_cast<const xmlChar*>(uri.c_str()),
                       reinterpret_cast<const xmlChar*>("qlrr"));
  if (ns == nullptr) return false;
  xmlSetNs(root.GetInterface(), ns);
  document_.SetNamespaces(RiskRegisterSelectionNamespaces());
  root.SetAttribute("Version", kProgramVersionText);
  root.SetAttribute("xml:space", "preserve");
  riskRegister_ = root.AppendChildElement("RiskRegister");
  risks_ = riskRegister_.AppendChildElement("Risks");
  riskById_.clear();
  levels_ = std::make_unique<LevelPositionLookup>(document_);
  context_ = std::make_unique<XmlBuildContext>(
      XmlBuildContext{document_, *levels_, run_.Services().locale, run_.Services().clock});
  return true;
}

std::optional<CXmlDocumentWrapper> DirectRegisterBuild::OptionsFragment(int row, std::string_view element) const {
  ExcelWorksheet* options = run_.Sheets().options ? &*run_.Sheets().options : nullptr;
  std::string text = Cell(options, row, 1);
  // The export writes line breaks of texts as references; a cell edited by
  // hand may hold real ones, which came in as markers.
  for (std::size_t at = text.find("<CRLF>"); at != std::string::npos; at = text.find("<CRLF>", at + 1)) {
    text.replace(at, 6, "\n");
  }
  if (text.empty()) return std::nullopt;
  CXmlDocumentWrapper fragment;
  // Parsed without a DTD, entities or the network (the XML layer's rules);
  // only the expected element is taken.
  if (!LoadXMLDoc(fragment, text, "")) return std::nullopt;
  if (fragment.GetRoot().GetBaseName() != element) return std::nullopt;
  return fragment;
}

bool DirectRegisterBuild::WriteOptionsSection() {
  LogSection("Options");
  ExcelWorksheet* options = run_.Sheets().options ? &*run_.Sheets().options : nullptr;
  const std::string a1 = Cell(options, 1, 1);
  CXmlDocumentWrapper loaded;
  if (a1.empty() || !LoadXMLDoc(loaded, a1, "")) {
    LogError("");
    return false;
  }
  layoutVersion_ = Cell(options, 14, 1);
  if (const std::optional<CXmlDocumentWrapper> fragment = OptionsFragment(1, "Options")) {
    riskRegister_.InsertCopy(riskRegister_.GetChildCount(), fragment->GetRoot());
  }
  SheetLayout layout;
  int* columns[] = {&layout.preProbCol,    &layout.preScoreCol,    &layout.postProbCol,       &layout.postScoreCol,
                    &layout.actionProbCol, &layout.actionScoreCol, &layout.userFieldFirstCol, &layout.userFieldLastCol};
  try {
    for (int row = 16; row <= 23; ++row) {
      const std::string text = Cell(options, row, 2);
      if (text.empty()) throw std::invalid_argument("empty layout cell");
      *columns[row - 16] = StrToLong(text);
    }
    layout_ = layout;
  } catch (const std::exception&) {
    layout_.reset();
  }
  return true;
}

bool DirectRegisterBuild::WriteDefinitionSections() {
  LogSection("PID");
  if (const std::optional<CXmlDocumentWrapper> pid = OptionsFragment(4, "PID")) {
    riskRegister_.InsertCopy(riskRegister_.GetChildCount(), pid->GetRoot());
  } else {
    LogError("No pid information was available.");
  }
  const auto copyOrEmpty = [this](CXmlNodeWrapper& parent, int row, std::string_view element) {
    if (const std::optional<CXmlDocumentWrapper> fragment = OptionsFragment(row, element)) {
      parent.InsertCopy(parent.GetChildCount(), fragment->GetRoot());
    } else {
      parent.AppendChildElement(element);
    }
  };
  copyOrEmpty(riskRegister_, 3, "UserFieldDefinitions");
  // The breakdown structure the export keeps in A7.
  copyOrEmpty(riskRegister_, 7, "RBS");
  if (const std::optional<CXmlDocumentWrapper> source = OptionsFragment(5, "SourceProjectID")) {
    riskRegister_.InsertCopy(riskRegister_.GetChildCount(), source->GetRoot());
  }
  CXmlNodeWrapper root = document_.GetRoot();
  if (const std::optional<CXmlDocumentWrapper> plan = OptionsFragment(6, "PlanData")) {
    root.InsertCopy(root.GetChildCount(), plan->GetRoot());
  }
  levels_->Forget();
  return true;
}

CXmlNodeWrapper DirectRegisterBuild::FindRisk(const std::string& id) const {
  ++lookups_.riskLookups;
  const auto found = riskById_.find(id);
  return found == riskById_.end() ? CXmlNodeWrapper() : found->second;
}

void DirectRegisterBuild::AddOrReplaceRisk(CXmlNodeWrapper risk) {
  const std::string id = ChildElementNamed(risk, "ID").GetText();
  CXmlNodeWrapper found = FindRisk(id);
  if (!found.IsValid()) {
    riskById_.emplace(id, risks_.AppendChild(risk));
    return;
  }
  if (!AskYesNo(ReplaceParams("%x already exists.  Would you like to replace this risk?", {id}))) return;
  risks_.ReplaceChild(found, risk);
  riskById_[id] = risk;
}

void DirectRegisterBuild::AddRiskHistory(CXmlNodeWrapper entry, const std::string& riskId, const std::string& auditDate) {
  CXmlNodeWrapper risk = FindRisk(riskId);
  if (!risk.IsValid()) {
    LogError(ReplaceParams("Could not add Risk History (ID - %x) as Risk (ID -%x) does not exist",
                           {ChildElementNamed(entry, "ID").GetText(), riskId}));
    return;
  }
  CXmlNodeWrapper historys = ChildElementNamed(risk, "Historys");
  CXmlNodeWrapper history = historys.AppendChildElement("History");
  history.AppendChild(entry);
  AppendTextElement(history, "AuditDate", DateText(*context_, auditDate, false));
}

bool DirectRegisterBuild::DoFinalCalculations() {
  LogSection("Final Calculations");
  for (CXmlNodeWrapper risk = risks_.GetChildAt(0); risk.IsValid(); risk = risk.GetNextSibling()) {
    if (risk.GetBaseName() != "Risk" || ChildElementNamed(risk, "ResponseHasActions").GetText() != "true") continue;
    double sum = 0.0;
    const CXmlNodeWrapper actions = ChildElementNamed(risk, "ResponseActions");
    for (CXmlNodeWrapper action = actions.GetChildAt(0); action.IsValid(); action = action.GetNextSibling()) {
      if (action.GetBaseName() == "ResponseAction") sum += StrToDouble(ChildElementNamed(action, "MitigationCost").GetText());
    }
    ChildElementNamed(risk, "ResponseTotalCost").SetText(RegisterNumberText(sum));
  }
  return true;
}

void DirectRegisterBuild::ResolveBreakdownGuids() {
  // An entry's path is its descriptions from the top joined by "."; a risk's
  // breakdown text names the first entry of that path.
  struct Entry {
    std::string guid, parent, description;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> byGuid;
  const CXmlNodeWrapper rbs = ChildElementNamed(riskRegister_, "RBS");
  for (CXmlNodeWrapper item = rbs.GetChildAt(0); item.IsValid(); item = item.GetNextSibling()) {
    if (item.GetBaseName() != "RBSItem") continue;
    entries.push_back({ChildElementNamed(item, "RBSGUID").GetText(), ChildElementNamed(item, "RBSPARENTGUID").GetText(),
                       ChildElementNamed(item, "RBSDescription").GetText()});
    byGuid.emplace(entries.back().guid, entries.size() - 1);
  }
  std::unordered_map<std::string, std::string> guidByPath;
  for (const Entry& entry : entries) {
    std::string path;
    std::vector<bool> seen(entries.size(), false);
    for (auto at = byGuid.find(entry.guid); at != byGuid.end() && !seen[at->second]; at = byGuid.find(entries[at->second].parent)) {
      seen[at->second] = true;
      path.insert(0, path.empty() ? entries[at->second].description : entries[at->second].description + ".");
    }
    guidByPath.emplace(path, entry.guid);
  }
  for (CXmlNodeWrapper risk = risks_.GetChildAt(0); risk.IsValid(); risk = risk.GetNextSibling()) {
    const std::string path = ChildElementNamed(risk, "RBS").GetText();
    const auto found = guidByPath.find(path);
    if (!path.empty() && found != guidByPath.end()) ChildElementNamed(risk, "RBSGUID").SetText(found->second);
  }
}

bool DirectRegisterBuild::StoreRegister() {
  RegisterPlanHost& host = run_.Services().host;
  if (!host.HasActivePlan()) return false;
  host.SaveCustomData("RR2-XML", document_.GetXml());
  registerStored_ = true;
  // The window reads the older register text first while it names the
  // older version: the new register replaces it.
  host.SaveCustomData("RR2", "");
  return true;
}

bool DirectRegisterBuild::BuildRegisterXml() {
  try {
    progress_.UpdateProgressBar("Creating of basic xml structure.");
    if (!CreateBasicStructure()) return false;
    progress_.UpdateProgressBar("Writing options to xml file.");
    WriteOptionsSection();
    progress_.UpdateProgressBar("Writing pid information to xml file.");
    WriteDefinitionSections();
    if (!layout_) {
      Tell(kNoColumnLayout);
      return false;
    }
    progress_.UpdateProgressBar("Writing risks to xml file.");
    if (!ImportRiskRows(false)) {
      Tell("There was a problem reading and writing the risks from the Microsoft Excel file.");
      Tell(kRegisterUnchanged);
      return false;
    }
    bool allRead = true;
    const struct {
      const char* progress;
      bool (DirectRegisterBuild::*section)();
      const char* failure;
    } sections[] = {
        {"Writing mitigation actions to xml file.", &DirectRegisterBuild::ImportActionRows,
         "There was a problem reading and writing the mitigation actions from the Microsoft Excel file."},
        {"Writing task impacts to xml file.", &DirectRegisterBuild::ImportTaskImpactRows,
         "There was a problem reading and writing the impacts from the Microsoft Excel file."},
        {"Adding quantitative risk information to xml file.", &DirectRegisterBuild::ImportQuantitativeRows,
         "There was a problem reading and writing the quant risk information from the Microsoft Excel file."},
    };
    for (const auto& step : sections) {
      progress_.UpdateProgressBar(step.progress);
      if (!(this->*step.section)()) {
        Tell(step.failure);
        allRead = false;
      }
    }
    progress_.UpdateProgressBar("Writing risk history to xml file.");
    if (!ImportRiskRows(true)) {
      Tell("There was a problem reading and writing the risk history from the Microsoft Excel file.");
      allRead = false;
    }
    progress_.UpdateProgressBar("Doing final calculations.");
    try {
      DoFinalCalculations();
    } catch (const std::exception&) {
      Tell("There was a problem doing the final calculations.");
      allRead = false;
    }
    ResolveBreakdownGuids();
    if (!allRead) {
      // What was read is incomplete: the plan keeps the register it had.
      Tell(kRegisterUnchanged);
      return false;
    }
    ValidateRegisterDocument(document_, run_.Services().host.ExePath(), run_.SchemaPath(), run_.Services().prompt,
                             kCaption);
    const bool stored = StoreRegister();
    progress_.CompleteProgressBar();
    return stored;
  } catch (const std::exception& failure) {
    // A failure no step expected ends the build; the log names it, so the
    // user is told why nothing (or not all) was stored.
    LogError(ReplaceParams(kBuildStopped, {failure.what()}));
    if (!registerStored_) {
      try {
        Tell(kRegisterUnchanged);
      } catch (const std::exception&) {
        // The prompt itself failed: the log still holds the reason.
      }
    }
    return false;
  }
}

void DirectRegisterBuild::OfferErrorLog() {
  if (!hadErrors_) return;
  if (!AskYesNo("There were errors during your import.  Do you wish to view these errors?")) return;
  const std::filesystem::path folder = PerUserFolderPlace("quel-import");
  if (!MakePrivateFolder(folder)) return;
  const std::filesystem::path file = folder / "ExcelToRRErrorLog.txt";
  // A new file of the user's own each time: never one planted in its place.
  std::error_code error;
  std::filesystem::remove(file, error);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  const std::string text = errorLog_ + "\r\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (written) run_.Services().shell.OpenDocument(file);
}

void RunDirectBuild(RegisterImportRun& run) {
  RegisterProgress progress;
  progress.SetProgressCounter(kDirectBuildSteps);
  DirectRegisterBuild build(run, progress);
  RegisterPlanHost& host = run.Services().host;
  const auto pointer = [&host](bool on) {
    try {
      host.MouseWaitPointer(on);
    } catch (const std::exception&) {
      // The pointer is a courtesy: a refused call changes nothing of the import.
    }
  };
  pointer(true);
  const auto body = [&build, &progress] {
    build.BuildRegisterXml();
    if (!progress.Completed()) progress.CompleteProgressBar();
  };
  if (RegisterProgressView* view = run.Services().view) {
    view->Run(progress, body);
  } else {
    body();
  }
  pointer(false);
  build.OfferErrorLog();
}

}  // namespace quel::regimport
