#pragma once
// The header every native file begins with, and the table of document types
// (the system-wide numbers of the kinds of file, with their extensions,
// file-dialog filters, titles, default names and folders).
//
// The header as written (raw integers little-endian):
//   int16 5, "QLAW8.00" and a zero byte, int32 999, then a tagged section
//   "File Header" holding kind (1), format version (8), document type and
//   "ABCD". A plan file's header is 73 bytes long.
// Files of older versions have another signature and a last int32 other than
// 999; their readers start again at byte 11.
#include <string>
#include <string_view>

#include "platform/archive.h"

namespace quel {

class ApplicationContext;

enum DocumentType : int {
  DocTypeCalendar = 1,
  DocTypeFilter = 2,
  DocTypeSort = 3,
  DocTypePageSetup = 4,
  DocTypePlan = 5,
  DocTypeAnyView = 6,
  DocTypePrint = 7,
  DocTypeDelimitedText = 8,
  DocTypePlanExport = 9,
  DocTypePlanImport = 10,
  DocTypeMergeScript = 11,
  DocTypeRiskProfile = 12,
  DocTypeText = 13,
  DocTypeCalendarRiskProfile = 14,
  DocTypeSheet = 16,
  DocTypeWorkspace = 17,
  DocTypeGanttView = 18,
  DocTypeResGraphView = 19,
  DocTypeResSheetView = 20,
  DocTypePertView = 21,
  DocTypeResourcesXml = 22,
  DocTypeRiskDistribution = 23,
  DocTypeStyleSheet = 24,
  DocTypeChartPicture = 25,
  DocTypeMspMapping = 26,
  DocTypeMspServerMapping = 27,
  DocTypeEnterpriseMapping = 28,
  DocTypeOlderPlannerMapping = 29,
  DocTypePicture = 30,
  DocTypeQuickRiskTemplate = 31,
  DocTypeRiskRegisterColumns = 32,
  DocTypeRiskRegisterScore = 33,
  DocTypeRiskRegisterLoad = 34,
  DocTypeRiskRegisterSave = 35,
  DocTypeRiskProfileDefinition = 36,
  DocTypeImport = 37,
  DocTypeLegend = 38,
};

// The format version of files written now.
constexpr int CurrentFormatVersion() { return 8; }

struct NativeFileHeader {
  // 1 for this format family, 2 for older calendar files, 0 when unknown.
  int kind = 0;
  // A DocumentType number; 0 when unknown.
  int documentType = 0;
  // 8 now; 7 and 0 for older plans, 2 for older calendars; -1 not valid.
  int formatVersion = -1;

  friend bool operator==(const NativeFileHeader&, const NativeFileHeader&) = default;
};

// Writes the header of a file of this format version, kind 1, for the type.
void WriteFileHeader(int documentType, CArchive& archive);
// Storing writes the whole header from the record. Loading reads only the
// "File Header" section (ReadFileHeader has read the fixed bytes): missing
// values keep the record's, and a fourth value other than "ABCD" marks the
// header not valid (type 0, version -1).
void SerializeFileHeader(NativeFileHeader& header, CArchive& archive);
// Reads the header of either form. For an older file the stream is left at
// byte 11, where the older reader starts. A stream shorter than the fixed 15
// bytes throws CArchiveException (end of file).
NativeFileHeader ReadFileHeader(CArchive& archive);
// True when a file with this header may be read where the expected type is
// wanted. Otherwise shows the edit error of the expected type (101 for a sort
// file, ...; 110 for a type with no message of its own, or for a header
// that is not valid) and gives false. A view file is accepted where a sheet
// is expected, and a file of any view where a particular view is expected.
bool CheckFileHeader(ApplicationContext& context, const NativeFileHeader& header, int expectedType);
// Kind and format version of an older file's signature (compared exactly);
// an unknown one gives kind 1 and version -1, and false.
bool IdentifyOldSignature(std::string_view signature, int& kind, int& version);

// The document type table. Types outside it behave as "any other".
std::string GetDocTypeExtension(int documentType);
// The file-dialog filter: the type's filter texts, then (for most types)
// "All Files (*.*) | *.*||". `loadingSheetOrView` widens a sheet's filter to
// the view files as well.
std::string GetDocTypeFilter(int documentType, bool loadingSheetOrView = false);
// The default file name; empty when the type has none.
std::string GetDocTypeDefaultName(int documentType);
// The name of the "Options" profile value holding the type's default folder:
// "PlanPath" or "OtherPath".
std::string GetDocTypeFolderSetting(int documentType);
// That folder, as the profile holds it; empty without a profile or value.
std::string GetDocTypeFolder(const ApplicationContext& context, int documentType);
// The title of the open (`opening`) or save dialog; empty when the dialog
// keeps its own.
std::string GetDocTypeDialogTitle(int documentType, bool opening);

}  // namespace quel
