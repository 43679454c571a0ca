/*
 * Replaces the risk views, tables and custom fields in Microsoft Project's global template with
 * those of an organiser file, driving the application through automation calls made by member
 * name. RunTemplateUpdate settles the path, stops if the host is already running or cannot be
 * created, runs UpdateGlobalTemplate and then closes the project. The organiser has to be open
 * before items are touched, and old items are deleted before new ones are copied. A failed
 * RequiredUpdaterCall ends the update by exception, while Organize throws for one result code and
 * lets other failures pass.
 */
#include "companions/msp_addin/template_update/template_updater.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "companions/msp_addin/global_template/msp_template_application.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/result_codes.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr char kUpdaterCaption[] = "MspTemplateUpdate";
constexpr char kGlobalTemplate[] = "Global.mpt";

// Items of an older add-in, and this one's: removed before the copy.
constexpr std::array<const char*, 13> kRemovedItems = {
    "Risk - Costs",          "Risk - Durations",         "Risk - Probabilistic + Correlation",
    "Risk Output - Criticality", "Risk Output - Mean Dates", "Risk Output - Risk Windows",
    "Risk Output - Risk Windows + Mean Dates", "QRXInput1", "QRXInput2", "QRXOutput1", "QRXOutput2",
    "QRXOutput3", "QRXOutput4"};
// These six names also stand in the removal list, so a repeated run replaces its own earlier
// copies. A name added here belongs there too.
constexpr std::array<const char*, 6> kCopiedItems = {"QRXInput1",  "QRXInput2",  "QRXOutput1",
                                                     "QRXOutput2", "QRXOutput3", "QRXOutput4"};

// One custom field, named in two ways: versions above 9 build the item name from displayName and
// constant, the others take fixedItemName as it stands.
struct RiskFieldRow {
  const char* displayName;
  std::int32_t constant;
  // The item name Microsoft Project 2000 knows the field by.
  const char* fixedItemName;
};

// The size is written out, so dropping a row without lowering 15 would leave a last entry with
// null names, which the copy loops would turn into std::string.
constexpr std::array<RiskFieldRow, 15> kRiskFields = {{
    {"% Chance Exists", 188743996, "% Chance Exists (Number20)"},
    {"50% Finish", 188743733, "50% Finish (Finish1)"},
    {"50% Start", 188743732, "50% Start (Start1)"},
    {"80% Finish", 188743736, "80% Finish (Finish2)"},
    {"80% Start", 188743735, "80% Start (Start2)"},
    {"Correlation", 188744015, "Correlation (Text29)"},
    {"Criticality", 188743767, "Criticality (Number1)"},
    {"Duration Function", 188744016, "Duration Function (Text30)"},
    {"Likely Dur", 188743784, "Likely Dur (Duration2)"},
    {"Max Dur", 188743785, "Max Dur (Duration3)"},
    {"Min Dur", 188743783, "Min Dur (Duration1)"},
    {"Prob Branching", 188744014, "Prob Branching (Text28)"},
    {"Risk Critical Level 1", 188743752, "Risk Critical Level 1 (Flag1)"},
    {"Risk Critical Level 2", 188743753, "Risk Critical Level 2 (Flag2)"},
    {"Duration Sensitivity", 188743768, "Duration Sensitivity (Number2)"},
}};

void ShowUpdaterMessage(IPrompt& prompt, std::string text, PromptIcon icon) {
  PromptRequest request;
  request.text = std::move(text);
  request.caption = kUpdaterCaption;
  request.icon = icon;
  prompt.Ask(request);
}

// A call that must succeed: its failure ends the update.
Variant RequiredUpdaterCall(Dispatch& object, std::string_view member, InvokeKind kind, CallArguments arguments) {
  const InvokeResult result = object.InvokeByName(member, kind, arguments);
  // The exception's text does not reach the user: UpdateGlobalTemplate catches it and shows a
  // fixed message of its own.
  if (Failed(result.hr))
    throw std::runtime_error(result.error ? result.error->description : std::string(member) + " failed.");
  return result.value;
}

// The leading number of a version text ("12.0" is 12); 0 when none.
double UpdaterVersionNumber(const std::string& text) {
  // Stays 0 when from_chars finds no number, which sends an unreadable version down the same path
  // as version 9. The parse ignores the locale, so the decimal sign is always a point.
  double value = 0;
  const std::string trimmed = Trim(text);
  std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return value;
}

}  // namespace

// The command line is taken verbatim as one folder, without splitting it into arguments: "C:/Risk"
// gives "C:/Risk/MSPOrganise.xml".
fs::path OrganiserFilePath(std::string_view commandLine, const fs::path& programFolder) {
  return (commandLine.empty() ? programFolder : fs::path(std::string(commandLine))) / kOrganiserFileName;
}

// Keeps references to the application and the ports, so both must outlive the updater; the path is
// held by value.
MspTemplateUpdater::MspTemplateUpdater(Dispatch& application, fs::path organiser, TemplateUpdatePorts& ports)
    : application_(application), organiser_(std::move(organiser)), ports_(ports) {}

// Arguments go by name, so their order here does not matter but their spelling does. The result
// code is the only thing checked; nothing is returned, and callers cannot tell a skipped item from
// a handled one.
void MspTemplateUpdater::Organize(std::string_view member, int type, std::string_view fileName,
                                  std::string_view toFileName, const std::string& name) {
  CallArguments call;
  call.named.emplace_back("Type", Variant::I4(type));
  call.named.emplace_back("FileName", Variant::Text(std::string(fileName)));
  // Deleting concerns a single file, so its empty target leaves the argument out instead of
  // sending an empty text.
  if (!toFileName.empty())
    call.named.emplace_back("ToFileName", Variant::Text(std::string(toFileName)));
  call.named.emplace_back("Name", Variant::Text(name));
  const InvokeResult result = application_.InvokeByName(member, InvokeKind::Method, call);
  // Items missing on either side are skipped; a global template that cannot
  // be saved is not, or the update would report a success it did not have.
  if (result.hr == MakeInterfaceError(kOrganizerTemplateNotSaved))
    throw std::runtime_error(result.error ? result.error->description : "The global template was not saved.");
}

// The name is tried under both types because the lists do not say which one an item belongs to;
// the try that finds nothing is ignored by Organize.
void MspTemplateUpdater::RemoveTemplateItem(const std::string& name) {
  Organize("OrganizerDeleteItem", 1, kGlobalTemplate, {}, name);
  Organize("OrganizerDeleteItem", 0, kGlobalTemplate, {}, name);
}

void MspTemplateUpdater::CopyTemplateItem(const std::string& name) {
  for (const int type : {0, 1})
    Organize("OrganizerMoveItem", type, organiser_.string(), kGlobalTemplate, name);
}

// Asks the running application for the field's own name, so the item name follows its language. If
// 188743996 comes back as "Number20", the item is "% Chance Exists (Number20)".
void MspTemplateUpdater::CopyCustomFieldByConstant(const std::string& displayName, std::int32_t constant) {
  const Variant fieldName =
      RequiredUpdaterCall(application_, "FieldConstantToFieldName", InvokeKind::Method, {{Variant::I4(constant)}, {}});
  CopyCustomFieldByName(displayName + " (" + fieldName.TextValue() + ")");
}

// Deletes first so that the copy does not meet a definition of the same name in the global
// template. On a first run the delete finds nothing and the copy still goes ahead.
void MspTemplateUpdater::CopyCustomFieldByName(const std::string& itemName) {
  Organize("OrganizerDeleteItem", 9, kGlobalTemplate, {}, itemName);
  Organize("OrganizerMoveItem", 9, organiser_.string(), kGlobalTemplate, itemName);
}

bool MspTemplateUpdater::UpdateGlobalTemplate() {
  try {
    CallArguments open;
    open.named.emplace_back("Name", Variant::Text(organiser_.string()));
    open.named.emplace_back("ReadOnly", Variant::Bool(false));
    open.named.emplace_back("FormatID", Variant::Text("MSProject.MPP"));
    RequiredUpdaterCall(application_, "FileOpen", InvokeKind::Method, open);
    const Variant projects = RequiredUpdaterCall(application_, "Projects", InvokeKind::PropertyGet, {});
    if (!projects.ObjectValue())
      throw std::runtime_error("No projects.");
    // The returned project is not used. The lookup by file name only confirms that the organiser
    // really is among the open projects, before anything is deleted from the global template.
    RequiredUpdaterCall(*projects.ObjectValue(), "Item", InvokeKind::PropertyGet,
                 {{Variant::Text(organiser_.filename().string())}, {}});
    // All removals come before the first copy; in the other order the QRX items just copied would
    // be deleted again.
    for (const char* name : kRemovedItems)
      RemoveTemplateItem(name);
    for (const char* name : kCopiedItems)
      CopyTemplateItem(name);
    const double version = UpdaterVersionNumber(RequiredUpdaterCall(application_, "Version", InvokeKind::PropertyGet, {}).TextValue());
    // "12.0" gives 12 and builds names from constants; "9.0" gives 9, which is not above 9, and
    // uses the fixed names.
    if (version > 9) {
      for (const RiskFieldRow& row : kRiskFields)
        CopyCustomFieldByConstant(row.displayName, row.constant);
    } else {
      const Variant active = RequiredUpdaterCall(application_, "ActiveProject", InvokeKind::PropertyGet, {});
      if (!active.ObjectValue())
        throw std::runtime_error("No active project.");
      const Variant statusDate = RequiredUpdaterCall(*active.ObjectValue(), "StatusDate", InvokeKind::PropertyGet, {});
      // The fixed names are English, so they are used only if an unset status date reads as the
      // English text "NA". The type is checked first because a date that is set need not arrive as
      // text.
      if (statusDate.BaseType() == VT_BSTR && statusDate.TextValue() == "NA") {
        for (const RiskFieldRow& row : kRiskFields)
          CopyCustomFieldByName(row.fixedItemName);
      } else {
        ShowUpdaterMessage(ports_.prompt,
                           "Quellarion does not support this feature for Non-English Microsoft Project 2000 "
                           "users.\r\n\r\nPlease use FAQ article \"" +
                               ports_.faqAddress + "\" to install this feature manually.",
                           PromptIcon::Information);
      }
    }
  } catch (const std::exception&) {
    // Whatever was removed or copied before the failure stays that way; nothing is rolled back.
    ShowUpdaterMessage(ports_.prompt, "The installation did not complete successfully", PromptIcon::None);
    return false;
  }
  ShowUpdaterMessage(ports_.prompt, "The toolbars and views have been added to Microsoft Project.",
                     PromptIcon::Information);
  return true;
}

void RunTemplateUpdate(std::string_view commandLine, const fs::path& programFolder, TemplateUpdatePorts& ports) {
  const fs::path organiser = OrganiserFilePath(commandLine, programFolder);
  if (!commandLine.empty())
    ShowUpdaterMessage(ports.prompt, organiser.string(), PromptIcon::None);
  // The port may be left empty, in which case the check is skipped. The test comes before the
  // application is created, since creating it would itself start the host.
  if (ports.hostRunning && ports.hostRunning()) {
    ShowUpdaterMessage(ports.prompt,
                       "MS Project is currently open please close the application and run the 'Add Toolbars and "
                       "Views to MS Project option' again",
                       PromptIcon::None);
    return;
  }
  // This reference keeps the application alive for the updater, which only borrows it, and for the
  // closing call after it.
  Ref<Dispatch> application;
  if (Failed(ports.registry.CreateInProcess("MSProject.Application", application)) || !application) {
    ShowUpdaterMessage(ports.prompt, "ERROR\r\n\r\nMSP 2000 or later must be installed on this computer.",
                       PromptIcon::None);
    return;
  }
  MspTemplateUpdater(*application, organiser, ports).UpdateGlobalTemplate();
  // Runs after a failed update as well, because the organiser may already be open by then.
  CallMember(*application, "FileClose", InvokeKind::Method, {Variant::I4(0)});
}

}  // namespace quel
