/*
 * Writes, reads and checks the header at the front of a native file, and answers questions about a
 * document type (extension, default name, folder, titles, filter). Reading takes 15 fixed bytes
 * first; the number in their last four decides whether the tagged section follows or the signature
 * must identify an older form. Storing and loading share one routine for the section, so the order
 * of its values is laid down once. A reader hands the resulting record to the check, which shows
 * the edit error when the file does not fit. No state is held here between calls; the archive
 * carries the position.
 */
#include "document/files/native/native_file_header.h"

#include <array>
#include <initializer_list>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "platform/value_archive.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// Older files can begin with this number too, so it does not tell the forms apart; the 32-bit mark
// after the signature does.
constexpr std::int16_t kHeaderMark = 5;
// An older form whose header carries no section.
constexpr std::int16_t kOldHeaderMarkWithoutSection = 6;
constexpr std::int32_t kCurrentFormMark = 999;
// Eight characters and the zero byte after them. With the 2-byte mark before and the 4-byte form
// mark after, this makes the 15 fixed bytes.
constexpr std::size_t kSignatureBytes = 9;
constexpr std::string_view kSignature = "QLAW8.00";
constexpr std::string_view kHeaderSection = "File Header";
constexpr std::string_view kHeaderCheck = "ABCD";
constexpr int kCurrentKind = 1;

// Edit errors shown when a file is not of the kind expected.
constexpr int kNotASortFileCode = 101;
constexpr int kNotAFilterFileCode = 102;
constexpr int kNotACalendarFileCode = 103;
constexpr int kNotAPlanFileCode = 104;
constexpr int kNotAPageSetupFileCode = 105;
constexpr int kNotAViewFileCode = 106;
constexpr int kNotASheetFileCode = 108;
constexpr int kNotAWorkspaceFileCode = 109;
constexpr int kNotValidFileCode = 110;

// What the table says of one document type; string numbers 0 where none.
struct DocTypeEntry {
  // Read only by the check of the row order; lookups go by position.
  DocumentType type;
  std::string_view extension;
  unsigned int defaultName;
  // True selects the folder stored under "PlanPath", false the one under "OtherPath".
  bool planFolder;
  // Zero here or in the save title gives an empty title, so a type can have a title for one
  // direction only, as plan export and plan import do.
  unsigned int openTitle;
  unsigned int saveTitle;
};

// Answers for numbers outside the table: extension "*", no name, no titles, and the "OtherPath"
// folder.
constexpr DocTypeEntry kAnyOtherType = {DocumentType{0}, "*", 0, false, 0, 0};

// Types 1-40, one row each in number order (checked below); 15, 39 and 40 have
// no name.
constexpr std::array<DocTypeEntry, 40> kDocTypes = {{
    {DocTypeCalendar, "calx", kStrCalendarXmlDefaultName, true, kStrCalendarXmlOpenTitle, kStrCalendarXmlSaveTitle},
    {DocTypeFilter, "flt", kStrFilterDefaultName, false, kStrFilterOpenTitle, kStrFilterSaveTitle},
    {DocTypeSort, "srt", kStrSortDefaultName, false, kStrSortOpenTitle, kStrSortSaveTitle},
    {DocTypePageSetup, "pge", kStrPageSetupDefaultName, false, 0, 0},
    {DocTypePlan, "plan", kStrPlanDefaultName, true, kStrPlanOpenTitle, kStrSaveAsTitle},
    {DocTypeAnyView, "*", 0, false, 0, 0},
    {DocTypePrint, "prn", kStrPrintDefaultName, false, 0, 0},
    {DocTypeDelimitedText, "*", 0, false, 0, 0},
    {DocTypePlanExport, "plnx", kStrPlanExportDefaultName, true, 0, kStrExportPlanTitle},
    {DocTypePlanImport, "plnx", 0, true, kStrPlanImportOpenTitle, 0},
    {DocTypeMergeScript, "mrg", kStrMergeScriptDefaultName, false, 0, 0},
    {DocTypeRiskProfile, "csv", kStrRiskProfileDefaultName, true, 0, 0},
    {DocTypeText, "txt", kStrTextDefaultName, true, 0, 0},
    {DocTypeCalendarRiskProfile, "csv", kStrCalendarRiskProfileDefaultName, false, 0, 0},
    {DocumentType{15}, "p2s", 0, false, 0, 0},
    {DocTypeSheet, "Sheet", kStrSheetDefaultName, false, 0, 0},
    {DocTypeWorkspace, "WkSpc", kStrWorkspaceDefaultName, false, kStrWorkspaceOpenTitle, kStrWorkspaceSaveTitle},
    {DocTypeGanttView, "gantt", kStrGanttViewDefaultName, false, 0, 0},
    {DocTypeResGraphView, "resGraph", kStrResGraphViewDefaultName, false, 0, 0},
    {DocTypeResSheetView, "resSheet", kStrResSheetViewDefaultName, false, 0, 0},
    {DocTypePertView, "pertNetwork", kStrPertViewDefaultName, false, 0, 0},
    {DocTypeResourcesXml, "rscx", 0, true, kStrResourcesXmlOpenTitle, kStrResourcesXmlSaveTitle},
    {DocTypeRiskDistribution, "disx", 0, true, kStrRiskDistributionOpenTitle, kStrRiskDistributionSaveTitle},
    {DocTypeStyleSheet, "xsl", 0, false, kStrStyleSheetOpenTitle, kStrStyleSheetSaveTitle},
    {DocTypeChartPicture, "svg", 0, true, kStrChartPictureOpenTitle, kStrChartPictureSaveTitle},
    {DocTypeMspMapping, "mfMSP", 0, false, kStrMspMappingOpenTitle, kStrMspMappingSaveTitle},
    {DocTypeMspServerMapping, "mfMSPServer", 0, false, kStrMspServerMappingOpenTitle, kStrMspServerMappingSaveTitle},
    {DocTypeEnterpriseMapping, "mfVantry", 0, false, kStrEnterpriseMappingOpenTitle, kStrEnterpriseMappingSaveTitle},
    {DocTypeOlderPlannerMapping, "mfmallor", 0, false, kStrOlderPlannerMappingOpenTitle,
     kStrOlderPlannerMappingSaveTitle},
    {DocTypePicture, "jpg", 0, true, kStrPictureOpenTitle, kStrPictureSaveTitle},
    {DocTypeQuickRiskTemplate, "qrt", 0, false, 0, 0},
    {DocTypeRiskRegisterColumns, "rrcx", 0, false, kStrRiskRegisterColumnsOpenTitle, kStrRiskRegisterColumnsSaveTitle},
    {DocTypeRiskRegisterScore, "rrsx", 0, true, kStrRiskRegisterScoreOpenTitle, kStrRiskRegisterScoreSaveTitle},
    {DocTypeRiskRegisterLoad, "rrx", 0, true, kStrRiskRegisterOpenTitle, 0},
    {DocTypeRiskRegisterSave, "rrx", 0, true, 0, kStrRiskRegisterSaveTitle},
    {DocTypeRiskProfileDefinition, "csv", kStrRiskProfileDefaultName, false, kStrRiskProfileDefinitionOpenTitle,
     kStrRiskProfileDefinitionSaveTitle},
    {DocTypeImport, "*", 0, true, 0, 0},
    {DocTypeLegend, "leg", 0, false, kStrLegendOpenTitle, kStrLegendSaveTitle},
    {DocumentType{39}, "xml", 0, false, 0, 0},
    {DocumentType{40}, "xml", 0, false, 0, 0},
}};

// Evaluated while compiling. Lookups index the table by type number instead of searching it, so a
// misplaced row would give one type the data of another. A missing row fails as well, because the
// array then ends in an entry whose type is 0.
constexpr bool RowsFollowTheTypeNumbers() {
  for (std::size_t i = 0; i < kDocTypes.size(); ++i) {
    if (static_cast<std::size_t>(kDocTypes[i].type) != i + 1) return false;
  }
  return true;
}
static_assert(RowsFollowTheTypeNumbers(), "the document type table must hold types 1-40 in number order");

// Type 5 is found at index 4. Numbers such as 0, -1 or 41 get the fallback entry before any index
// is formed. The reference is to constant data, so callers may hold it.
const DocTypeEntry& EntryOf(int documentType) {
  if (documentType < 1 || documentType > static_cast<int>(kDocTypes.size())) return kAnyOtherType;
  return kDocTypes[static_cast<std::size_t>(documentType - 1)];
}

// Relies on the four view types having consecutive numbers, 18 to 21; a view type numbered
// elsewhere would need its own test. DocTypeAnyView, 6, is not included.
bool IsViewType(int documentType) { return documentType >= DocTypeGanttView && documentType <= DocTypePertView; }

// The edit error shown when a file is not of the expected type.
int WrongTypeCode(int expectedType) {
  switch (expectedType) {
    case DocTypeCalendar: return kNotACalendarFileCode;
    case DocTypeFilter: return kNotAFilterFileCode;
    case DocTypeSort: return kNotASortFileCode;
    case DocTypePageSetup: return kNotAPageSetupFileCode;
    case DocTypePlan: return kNotAPlanFileCode;
    case DocTypeSheet: return kNotASheetFileCode;
    case DocTypeWorkspace: return kNotAWorkspaceFileCode;
    // The four views share one message. Whatever has no message of its own, DocTypeAnyView
    // included, gets the general code 110.
    default: return IsViewType(expectedType) ? kNotAViewFileCode : kNotValidFileCode;
  }
}

// Puts nothing between the texts, so each string must bring its own separators. The order given is
// the order of the entries in the dialog, which its filter index counts.
std::string Concatenate(std::initializer_list<unsigned int> strings) {
  std::string text;
  for (const unsigned int string : strings) text += LoadResString(string);
  return text;
}

}  // namespace

void SerializeFileHeader(NativeFileHeader& header, CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt16(kHeaderMark);
    archive.WriteBytes(kSignature);
    // The signature constant does not include a terminator, so its ninth byte is written
    // separately. Without it the form mark would start one byte early for the reader.
    archive.WriteUInt8(0);
    archive.WriteInt32(kCurrentFormMark);
  }
  CValueArchive values;
  values.Attach(archive);
  // Holds the expected text from the start: storing writes it, and when loading, a section without
  // a fourth value leaves it unchanged and passes the comparison below.
  std::string check(kHeaderCheck);
  values.BeginSection(kHeaderSection);
  // The order of these calls is the order in the file, with the version before the type, unlike
  // the fields of the record. Swapping two calls would make existing files load with their values
  // exchanged.
  values.SectionInt(header.kind);
  values.SectionInt(header.formatVersion);
  values.SectionInt(header.documentType);
  values.SectionString(check);
  values.EndSection();
  // The kind stays as it was read; the type and version are reset because CheckFileHeader judges
  // by those two.
  if (archive.IsLoading() && check != kHeaderCheck) {
    header.documentType = 0;
    header.formatVersion = -1;
  }
}

void WriteFileHeader(int documentType, CArchive& archive) {
  NativeFileHeader header;
  header.kind = kCurrentKind;
  header.documentType = documentType;
  header.formatVersion = CurrentFormatVersion();
  SerializeFileHeader(header, archive);
}

// Sets the unknown case first, so a caller may ignore the returned value and test the version for
// -1. The blank at the end of "QLAW4.0 " counts, so a trimmed signature would not be recognised.
bool IdentifyOldSignature(std::string_view signature, int& kind, int& version) {
  kind = 1;
  version = -1;
  if (signature == "QLAW4.0 " || signature == "QLAW4.00" || signature == "QLAW4.20" || signature == "QLAW5.00") {
    version = 0;
  } else if (signature == "QLAW7.10") {
    version = 7;
  } else if (signature == "QLCA2.00") {
    kind = 2;
    version = 2;
  } else {
    return false;
  }
  return true;
}

// The three fixed values are read before any of them is judged, so a stream that is too short
// throws whichever form it has.
NativeFileHeader ReadFileHeader(CArchive& archive) {
  NativeFileHeader header;
  const std::int16_t mark = archive.ReadInt16();
  const std::string signatureBytes = archive.ReadBytes(kSignatureBytes);
  const std::int32_t formMark = archive.ReadInt32();

  if (mark == kHeaderMark && formMark != kCurrentFormMark) {
    // An older file: its own reader starts at the last four header bytes.
    const std::string signature = signatureBytes.substr(0, signatureBytes.find('\0'));
    // A signature without a zero byte keeps all nine bytes and matches none of the known texts.
    // The result is not needed here, because an unknown signature leaves version -1 for the next
    // line.
    IdentifyOldSignature(signature, header.kind, header.formatVersion);
    header.documentType = header.formatVersion == -1 ? 0 : DocTypePlan;
    // For a header at the start of the stream the position is 15 here, and going back over the
    // form mark gives 11.
    archive.Seek(archive.GetPosition() - 4);
    return header;
  }
  // The record still has its defaults, type 0 and version -1, so CheckFileHeader refuses it for
  // any real document type.
  if (mark == kOldHeaderMarkWithoutSection && formMark != kCurrentFormMark) return header;
  // The archive is loading, so only the section is read and the fixed bytes are not expected
  // again. Other first numbers also come this way, which leaves the verdict to the section's
  // values.
  SerializeFileHeader(header, archive);
  return header;
}

// Acceptance runs one way: a Gantt view (18) passes for a sheet, and a file of type 6 passes for a
// Gantt view, but a resource graph (19) offered as a Gantt view shows code 106.
bool CheckFileHeader(ApplicationContext& context, const NativeFileHeader& header, int expectedType) {
  if (header.documentType != expectedType) {
    const bool accepted = (expectedType == DocTypeSheet && IsViewType(header.documentType)) ||
                          (header.documentType == DocTypeAnyView && IsViewType(expectedType));
    if (!accepted) {
      ShowEditError(context, WrongTypeCode(expectedType), true);
      return false;
    }
  }
  // Only -1 is refused here. Whether a known version can be read is left to the caller; the plan
  // loader itself turns away versions below 7 and above 8.
  if (header.formatVersion == -1) {
    ShowEditError(context, kNotValidFileCode, true);
    return false;
  }
  return true;
}

// Given without a dot. Types with no single extension yield "*", which is a wildcard and not
// something to append to a name.
std::string GetDocTypeExtension(int documentType) { return std::string(EntryOf(documentType).extension); }

std::string GetDocTypeDefaultName(int documentType) {
  const unsigned int string = EntryOf(documentType).defaultName;
  return string != 0 ? LoadResString(string) : std::string();
}

std::string GetDocTypeFolderSetting(int documentType) {
  return EntryOf(documentType).planFolder ? "PlanPath" : "OtherPath";
}

std::string GetDocTypeFolder(const ApplicationContext& context, int documentType) {
  const Profile* profile = context.GetProfile();
  if (profile == nullptr) return {};
  return profile->GetProfileString("Options", GetDocTypeFolderSetting(documentType), "");
}

std::string GetDocTypeDialogTitle(int documentType, bool opening) {
  const DocTypeEntry& entry = EntryOf(documentType);
  const unsigned int string = opening ? entry.openTitle : entry.saveTitle;
  return string != 0 ? LoadResString(string) : std::string();
}

// The filters are chosen here and not in the table, so a new type needs a case as well as a row;
// without one it offers only the all-files entry.
std::string GetDocTypeFilter(int documentType, bool loadingSheetOrView) {
  switch (documentType) {
    case DocTypeCalendar:
      return Concatenate({kStrCalendarXmlFilter, kStrAllFiles});
    case DocTypeFilter:
      return Concatenate({kStrFilterFilesFilter, kStrAllFiles});
    case DocTypeSort:
      return Concatenate({kStrSortFilter, kStrAllFiles});
    case DocTypePageSetup:
      return Concatenate({kStrPageSetupFilter, kStrAllFiles});
    case DocTypePlan:
      return Concatenate({kStrPlanTypesFilter, kStrAllFiles});
    case DocTypeAnyView:
      return Concatenate({kStrAllViewsFilter, kStrGanttChartFilesFilter, kStrPertNetworkFilesFilter,
                          kStrResourceGraphFilesFilter, kStrResourceSheetFilesFilter, kStrAllFiles});
    case DocTypePrint:
      return Concatenate({kStrPrintFilter, kStrAllFiles});
    case DocTypeDelimitedText:
      // The all-files text normally brings the bars that end the list. It is left out here, so the
      // closing bar is added by hand.
      return Concatenate({kStrCommaDelimitedFilter, kStrTabDelimitedFilter}) + "|";
    case DocTypePlanExport:
      return Concatenate({kStrMppExportFilter, kStrXerV5Filter, kStrXerV6Filter, kStrXerV7Filter, kStrPlanXmlFilter,
                          kStrCustomXmlFilter, kStrMspXmlExportFilter}) +
             "|";
    case DocTypePlanImport:
      return Concatenate({kStrMsProjectFilesFilter, kStrMsProjectDatabaseFilter, kStrOlderPlannerFilter,
                          kStrEnterpriseXerFilter, kStrMpxFilter, kStrSafranFilter, kStrPlanXmlFilter,
                          kStrMsProject2007XmlFilter, kStrOtherApplicationsXmlFilter});
    case DocTypeMergeScript:
      return Concatenate({kStrMergeScriptFilter, kStrAllFiles});
    case DocTypeRiskProfile:
    case DocTypeRiskProfileDefinition:
      return Concatenate({kStrRiskProfileFilter, kStrAllFiles});
    case DocTypeText:
      return Concatenate({kStrTextFilter, kStrAllFiles});
    case DocTypeCalendarRiskProfile:
      return Concatenate({kStrCalendarRiskProfileFilter, kStrAllFiles});
    case DocTypeSheet:
      // The flag matters for this type alone. The wide list starts with other entries, so a filter
      // index meant for the short list selects something else in it.
      return loadingSheetOrView
                 ? Concatenate({kStrSheetOrViewFilter, kStrAllViewsFilter, kStrSheetFilter, kStrGanttChartFilesFilter,
                                kStrPertNetworkFilesFilter, kStrResourceGraphFilesFilter, kStrResourceSheetFilesFilter,
                                kStrSheetFilter, kStrAllFiles})
                 : Concatenate({kStrSheetFilter, kStrAllFiles});
    case DocTypeWorkspace:
      return Concatenate({kStrWorkspaceFilter, kStrAllFiles});
    case DocTypeGanttView:
      return Concatenate({kStrGanttViewFilter, kStrAllFiles});
    case DocTypeResGraphView:
      return Concatenate({kStrResGraphViewFilter, kStrAllFiles});
    case DocTypeResSheetView:
      return Concatenate({kStrResSheetViewFilter, kStrAllFiles});
    case DocTypePertView:
      return Concatenate({kStrPertViewFilter, kStrAllFiles});
    case DocTypeResourcesXml:
      return Concatenate({kStrResourcesXmlFilter, kStrAllFiles});
    case DocTypeRiskDistribution:
      return Concatenate({kStrRiskDistributionFilter, kStrAllFiles});
    case DocTypeStyleSheet:
      return Concatenate({kStrStyleSheetFilter, kStrAllFiles});
    case DocTypeChartPicture:
      return Concatenate({kStrChartPictureFilter, kStrAllFiles});
    case DocTypeMspMapping:
      return Concatenate({kStrMspMappingFilter, kStrAllFiles});
    case DocTypeMspServerMapping:
      return Concatenate({kStrMspServerMappingFilter, kStrAllFiles});
    case DocTypeEnterpriseMapping:
      return Concatenate({kStrEnterpriseMappingFilter, kStrAllFiles});
    case DocTypeOlderPlannerMapping:
      return Concatenate({kStrOlderPlannerMappingFilter, kStrAllFiles});
    case DocTypePicture:
      return Concatenate({kStrPictureFilter, kStrAllFiles});
    case DocTypeRiskRegisterColumns:
      return Concatenate({kStrRiskRegisterColumnsFilter, kStrAllFiles});
    case DocTypeRiskRegisterScore:
      return Concatenate({kStrRiskRegisterScoreFilter, kStrAllFiles});
    case DocTypeRiskRegisterLoad:
      return Concatenate({kStrRiskRegisterOpenFilter, kStrAllFiles});
    case DocTypeRiskRegisterSave:
      return Concatenate({kStrRiskRegisterSaveFilter, kStrAllFiles});
    case DocTypeLegend:
      // This one string is the whole filter; no all-files text is joined to it.
      return LoadResString(kStrLegendFilter);
    default:
      // Reached by types 15, 31, 37, 39 and 40 and by numbers outside the table.
      return LoadResString(kStrAllFiles);
  }
}

}  // namespace quel
