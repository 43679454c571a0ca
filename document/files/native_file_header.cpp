/*
 * Writes, reads and judges the header at the start of native files, and answers questions about
 * document types from one table. A header is a fixed 15-byte prefix followed by a section with
 * kind, format version, document type and a check text. Reading sorts out older files by the
 * prefix and leaves the archive where the next reader has to start; CheckFileHeader then compares
 * the result with the type the caller expects. A format version of -1 stands for a file that was
 * not recognized, and it travels in the header instead of an exception or a return code.
 */
#include "document/files/native_file_header.h"

#include <array>
#include <initializer_list>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "platform/value_archive.h"
#include "platform/profile.h"

namespace quel {

namespace {

constexpr std::int16_t kHeaderMark = 5;
// An older form whose header carries no section.
constexpr std::int16_t kOldHeaderMarkWithoutSection = 6;
// Follows the signature in files of the current form. Older files have their own data in these
// four bytes, so any other value here tells them apart.
constexpr std::int32_t kCurrentFormMark = 999;
// The eight characters of kSignature plus the zero byte that is written separately after them.
constexpr std::size_t kSignatureBytes = 9;
constexpr std::string_view kSignature = "QLAW8.00";
constexpr std::string_view kHeaderSection = "File Header";
// Stored as the last value of the section, so it reads back intact only if the values before it
// were read in step.
constexpr std::string_view kHeaderCheck = "ABCD";
constexpr int kCurrentKind = 1;

constexpr int kNotValidFileCode = 110;

// What the table says of one document type; string numbers 0 where none.
struct DocTypeEntry {
  // planFolder chooses between the two folder settings, "PlanPath" and "OtherPath".
  std::string_view extension;
  unsigned int defaultName;
  bool planFolder;
  unsigned int openTitle;
  unsigned int saveTitle;
};

constexpr DocTypeEntry kAnyOtherType = {"*", 0, false, 0, 0};

// Types 1-40, by number.
constexpr std::array<DocTypeEntry, 40> kDocTypes = {{
    {"calx", 8325, true, 2848, 2847},         // 1 calendar XML
    {"flt", 8326, false, 6207, 6208},         // 2 filter
    {"srt", 8327, false, 6477, 6478},         // 3 sort
    {"pge", 8328, false, 0, 0},               // 4 page setup
    {"plan", 8329, true, 8709, 8251},         // 5 plan
    {"*", 0, false, 0, 0},                    // 6 any view
    {"prn", 8336, false, 0, 0},               // 7 print file
    {"*", 0, false, 0, 0},                    // 8 delimited text
    {"plnx", 8337, true, 0, 2987},            // 9 plan export
    {"plnx", 0, true, 8369, 0},               // 10 plan import
    {"mrg", 8338, false, 0, 0},               // 11 merge script
    {"csv", 8324, true, 0, 0},                // 12 risk profile
    {"txt", 8322, true, 0, 0},                // 13 text
    {"csv", 8323, false, 0, 0},               // 14 calendar risk profile
    {"p2s", 0, false, 0, 0},                  // 15
    {"Sheet", 8335, false, 0, 0},             // 16 sheet
    {"WkSpc", 8334, false, 8281, 8282},       // 17 workspace
    {"gantt", 8330, false, 0, 0},             // 18 Gantt view
    {"resGraph", 8331, false, 0, 0},          // 19 resource graph view
    {"resSheet", 8332, false, 0, 0},          // 20 resource sheet view
    {"pertNetwork", 8333, false, 0, 0},       // 21 PERT view
    {"rscx", 0, true, 9157, 9156},            // 22 resources XML
    {"disx", 0, true, 2853, 2854},            // 23 risk distribution
    {"xsl", 0, false, 2856, 2857},            // 24 style sheet
    {"emf", 0, true, 2858, 2859},             // 25 chart picture
    {"mfMSP", 0, false, 2860, 2861},          // 26 project mapping
    {"mfMSPServer", 0, false, 2863, 2862},    // 27 project server mapping
    {"mfVantry", 0, false, 2864, 2865},       // 28 enterprise database mapping
    {"mfmallor", 0, false, 2866, 2867},       // 29 older planner mapping
    {"jpg", 0, true, 2870, 2869},             // 30 picture
    {"qrt", 0, false, 0, 0},                  // 31 quick risk template
    {"rrcx", 0, false, 2878, 2881},           // 32 risk register columns
    {"rrsx", 0, true, 2879, 2882},            // 33 risk register score
    {"rrx", 0, true, 2877, 0},                // 34 risk register (load)
    {"rrx", 0, true, 0, 2880},                // 35 risk register (save)
    {"csv", 8324, false, 8684, 8683},         // 36 risk profile definition
    {"*", 0, true, 0, 0},                     // 37 import
    {"leg", 0, false, 3045, 3046},            // 38 legend
    {"xml", 0, false, 0, 0},                  // 39
    {"xml", 0, false, 0, 0},                  // 40
}};

// The table is indexed by number minus one, so type 5 takes entry 4 (plan), and a new row must go
// in at the place of its number. Numbers outside 1 to 40, such as 0 or 41, get the catch-all
// entry.
const DocTypeEntry& EntryOf(int documentType) {
  if (documentType < 1 || documentType > static_cast<int>(kDocTypes.size())) return kAnyOtherType;
  return kDocTypes[static_cast<std::size_t>(documentType - 1)];
}

// Relies on the four view types having consecutive numbers, 18 to 21 in the table.
bool IsViewType(int documentType) { return documentType >= DocTypeGanttView && documentType <= DocTypePertView; }

// The edit error shown when a file is not of the expected type.
int WrongTypeCode(int expectedType) {
  switch (expectedType) {
    case DocTypeCalendar: return 103;
    case DocTypeFilter: return 102;
    case DocTypeSort: return 101;
    case DocTypePageSetup: return 105;
    case DocTypePlan: return 104;
    case DocTypeSheet: return 108;
    case DocTypeWorkspace: return 109;
    default: return IsViewType(expectedType) ? 106 : kNotValidFileCode;
  }
}

// Joins the strings without putting anything between them, so the order of the list is the order
// of the entries in the dialog.
std::string Concatenate(std::initializer_list<unsigned int> strings) {
  std::string text;
  for (const unsigned int string : strings) text += LoadResString(string);
  return text;
}

constexpr unsigned int kAllFiles = 7403;

}  // namespace

// Storing writes the whole header, prefix included. Loading reads the section only, so the archive
// must already stand behind the prefix (2 + 9 + 4 bytes), as ReadFileHeader leaves it.
void SerializeFileHeader(NativeFileHeader& header, CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt16(kHeaderMark);
    archive.WriteBytes(kSignature);
    archive.WriteUInt8(0);
    archive.WriteInt32(kCurrentFormMark);
  }
  CValueArchive values;
  values.Attach(archive);
  // A changeable copy, because the same SectionString call writes the text when storing and
  // replaces it when loading.
  std::string check(kHeaderCheck);
  values.BeginSection(kHeaderSection);
  values.SectionInt(header.kind);
  values.SectionInt(header.formatVersion);
  values.SectionInt(header.documentType);
  values.SectionString(check);
  values.EndSection();
  // After a mismatch the values just read can't be relied on. Type 0 and version -1 replace them,
  // which CheckFileHeader refuses for every real document type.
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

// Sets both results even when it returns false: kind 1 and version -1 then mean an unknown
// signature. The comparison is exact, so the trailing blank of "QLAW4.0 " counts. "QLAW7.10" gives
// kind 1 and version 7, while "QLCA2.00" gives kind 2 and version 2.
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

// Reads the prefix first and decides by mark and form mark together which form follows. Only the
// current form goes on to SerializeFileHeader.
NativeFileHeader ReadFileHeader(CArchive& archive) {
  NativeFileHeader header;
  const std::int16_t mark = archive.ReadInt16();
  const std::string signatureBytes = archive.ReadBytes(kSignatureBytes);
  const std::int32_t formMark = archive.ReadInt32();

  if (mark == kHeaderMark && formMark != kCurrentFormMark) {
    // An older file: its own reader starts at the last four header bytes.
    const std::string signature = signatureBytes.substr(0, signatureBytes.find('\0'));
    // The return value isn't needed: a failure shows as version -1, which the next line turns into
    // type 0. Every known old signature counts as a plan.
    IdentifyOldSignature(signature, header.kind, header.formatVersion);
    header.documentType = header.formatVersion == -1 ? 0 : DocTypePlan;
    // The four bytes taken as the form mark belong to the old file's data. In a file whose header
    // starts at 0, this goes back from position 15 to 11.
    archive.Seek(archive.GetPosition() - 4);
    return header;
  }
  // Returns the header with its initial values, since there is no section to fill it. The archive
  // stays behind the prefix here, without the step back made above.
  if (mark == kOldHeaderMarkWithoutSection && formMark != kCurrentFormMark) return header;
  SerializeFileHeader(header, archive);
  return header;
}

// Shows the error itself, so a caller only has to stop on false. The type is tested before the
// version: a file with a failed check text (type 0, version -1) opened as a plan reports 104, not
// 110.
bool CheckFileHeader(ApplicationContext& context, const NativeFileHeader& header, int expectedType) {
  if (header.documentType != expectedType) {
    // A sheet may be loaded from any of the four view files, and a file stored as "any view"
    // passes for each of them. Two different views don't replace each other: a Gantt file where a
    // PERT view is expected gives error 106.
    const bool accepted = (expectedType == DocTypeSheet && IsViewType(header.documentType)) ||
                          (header.documentType == DocTypeAnyView && IsViewType(expectedType));
    if (!accepted) {
      ShowEditError(context, WrongTypeCode(expectedType), true);
      return false;
    }
  }
  if (header.formatVersion == -1) {
    ShowEditError(context, kNotValidFileCode, true);
    return false;
  }
  return true;
}

std::string GetDocTypeExtension(int documentType) { return std::string(EntryOf(documentType).extension); }

std::string GetDocTypeDefaultName(int documentType) {
  const unsigned int string = EntryOf(documentType).defaultName;
  return string != 0 ? LoadResString(string) : std::string();
}

std::string GetDocTypeFolderSetting(int documentType) {
  return EntryOf(documentType).planFolder ? "PlanPath" : "OtherPath";
}

// The result is empty both without a profile and when the setting is missing, so callers can't
// tell the two apart.
std::string GetDocTypeFolder(const ApplicationContext& context, int documentType) {
  const Profile* profile = context.GetProfile();
  if (profile == nullptr) return {};
  return profile->GetProfileString("Options", GetDocTypeFolderSetting(documentType), "");
}

// Some types have a title in one direction only and give an empty text in the other: type 34 has
// one for opening, type 35 one for saving.
std::string GetDocTypeDialogTitle(int documentType, bool opening) {
  const DocTypeEntry& entry = EntryOf(documentType);
  const unsigned int string = opening ? entry.openTitle : entry.saveTitle;
  return string != 0 ? LoadResString(string) : std::string();
}

std::string GetDocTypeFilter(int documentType, bool loadingSheetOrView) {
  switch (documentType) {
    case DocTypeCalendar: return Concatenate({2846, kAllFiles});
    case DocTypeFilter: return Concatenate({7406, kAllFiles});
    case DocTypeSort: return Concatenate({7410, kAllFiles});
    case DocTypePageSetup: return Concatenate({7407, kAllFiles});
    case DocTypePlan: return Concatenate({7450, kAllFiles});
    case DocTypeAnyView: return Concatenate({7412, 7443, 7444, 7445, 7446, kAllFiles});
    case DocTypePrint: return Concatenate({7409, kAllFiles});
    case DocTypeDelimitedText: return Concatenate({7405, 7411}) + "|";
    case DocTypePlanExport: return Concatenate({7458, 7300, 7318, 3110, 7467, 2742}) + "|";
    case DocTypePlanImport: return Concatenate({7457, 7435, 7434, 7437, 7428, 7441, 7467, 7301, 7303});
    case DocTypeMergeScript: return Concatenate({7436, kAllFiles});
    case DocTypeRiskProfile:
    case DocTypeRiskProfileDefinition: return Concatenate({7426, kAllFiles});
    case DocTypeText: return Concatenate({7424, kAllFiles});
    case DocTypeCalendarRiskProfile: return Concatenate({7425, kAllFiles});
    case DocTypeSheet:
      // Loading a sheet also offers the view files, in line with CheckFileHeader, which accepts
      // them as sheets. Saving offers the sheet entry and all files only.
      return loadingSheetOrView ? Concatenate({7442, 7412, 7430, 7443, 7444, 7445, 7446, 7430, kAllFiles})
                                : Concatenate({7430, kAllFiles});
    case DocTypeWorkspace: return Concatenate({7422, kAllFiles});
    case DocTypeGanttView: return Concatenate({8049, kAllFiles});
    case DocTypeResGraphView: return Concatenate({8050, kAllFiles});
    case DocTypeResSheetView: return Concatenate({8051, kAllFiles});
    case DocTypePertView: return Concatenate({8052, kAllFiles});
    case DocTypeResourcesXml: return Concatenate({9804, kAllFiles});
    case DocTypeRiskDistribution: return Concatenate({2852, kAllFiles});
    case DocTypeStyleSheet: return Concatenate({2855, kAllFiles});
    case DocTypeChartPicture: return Concatenate({7462, kAllFiles});
    case DocTypeMspMapping: return Concatenate({7459, kAllFiles});
    case DocTypeMspServerMapping: return Concatenate({7460, kAllFiles});
    case DocTypeEnterpriseMapping: return Concatenate({7463, kAllFiles});
    case DocTypeOlderPlannerMapping: return Concatenate({7456, kAllFiles});
    case DocTypePicture: return Concatenate({2868, kAllFiles});
    case DocTypeRiskRegisterColumns: return Concatenate({2874, kAllFiles});
    case DocTypeRiskRegisterScore: return Concatenate({2875, kAllFiles});
    case DocTypeRiskRegisterLoad: return Concatenate({2876, kAllFiles});
    case DocTypeRiskRegisterSave: return Concatenate({2883, kAllFiles});
    case DocTypeLegend: return LoadResString(3044);
    // Reached by every type without a case of its own, including numbers outside the table, so a
    // dialog still has a usable filter.
    default: return LoadResString(kAllFiles);
  }
}

}  // namespace quel
