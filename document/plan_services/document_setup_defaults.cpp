// What a new plan takes from outside itself: the resource-setup and footer
// texts from the user's profile, and the initial resources from the
// resource list file in the program's folder.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/application_context.h"
#include "core/text/csv_text.h"
#include "core/dates/numbers_dates.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/files/document_file_state.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// Fills a plan's starting values from two sources. The profile texts are driven by two constant
// tables: FillFromProfile walks a table and writes each value, or its default, to the same
// position in the plan's text list. The resources come from a CSV file read line by line, where
// the number of fields decides whether a line describes a resource or a link between two
// resources. Links look up resources by ID, so both ends must exist before the link's line is
// reached. Calendars are rebuilt once, after the last line.
constexpr std::string_view kResourceListFile = "Quel7res.csv";
// Larger than the table of 27 values below, so positions 27 to 29 are created but stay empty.
constexpr int kResourceSetupCount = 30;
constexpr int kFooterCount = 25;

// One profile value of a list: a text, or an integer kept as its decimal text.
struct ProfileText {
  // The key is used only for the lookup and is not stored with the value.
  std::string_view key;
  std::string_view textDefault;
  int intDefault = 0;
  // Selects which of the two defaults is used and which profile call reads the value.
  bool isInteger = false;
};

constexpr ProfileText Text(std::string_view key, std::string_view value = {}) { return {key, value, 0, false}; }
constexpr ProfileText Integer(std::string_view key, int value) { return {key, {}, value, true}; }

// The order is part of the data: a value is known in the plan only by its position, so TaskLevel
// is text 0 and FontSize is text 26. Inserting an entry in the middle would shift all that follow.
constexpr std::array<ProfileText, 27> kResourceSetupValues = {
    Integer("TaskLevel", 0), Integer("NumCols", 4), Text("RES1", "ZLC"), Text("RES2", "ZPC"),
    Text("RES3", "ZMC"),     Text("RES4", "ZSC"),   Text("RES5"),        Text("RES6"),
    Text("RES7"),            Text("RES8"),          Text("RES9"),        Text("RES10"),
    Integer("ColWidth", 14), Integer("NumResPerPage", 20), Integer("TopMargin", 20), Integer("LeftMargin", 10),
    Integer("RightMargin", 10), Text("Addr1"),     Text("Addr2"),       Text("Addr3"),
    Text("Addr4"),           Text("Addr5"),         Text("Spread", "Spd"), Text("Front", "Fnt"),
    Text("Back", "Bck"),     Text("FontName", "Arial"), Integer("FontSize", 80),
};

constexpr std::array<ProfileText, kFooterCount> kFooterValues = {
    Text("Addr1"),
    Text("Addr2"),
    Text("Addr3"),
    Text("Addr4"),
    Text("Tel"),
    Text("Fax"),
    Text("logo"),
    Text("Client", "Client"),
    Text("Architect", "Architect"),
    Text("Projinfo", "Project Info"),
    Text("Startdate", "Start Date"),
    Text("Finishdate", "Finish Date"),
    Text("Printdate", "Print Date"),
    Text("File", "File"),
    Text("Project", "Title"),
    Text("Schema", "Sub Title 1"),
    Text("Nilversion", "Version"),
    Text("Modification", "Modification"),
    Text("Moddate", "Mod Date"),
    Text("Status", "Status"),
    Text("Schednum", "Schedule No."),
    Text("By", "By"),
    Text("Remarks", "Remarks"),
    Text("Jobnum", "Job No."),
    Integer("Aspratio", 18),
};

// Replaces the whole list, so earlier texts are lost. The size must be at least N, since the loop
// writes N positions without checking. Without a profile every value takes its default; FontSize
// then becomes the text of 80.
template <std::size_t N>
void FillFromProfile(const Profile* profile, std::string_view section, const std::array<ProfileText, N>& values,
                     int size, StringArray& texts) {
  texts.assign(static_cast<std::size_t>(size), std::string());
  for (std::size_t i = 0; i < N; ++i) {
    const ProfileText& value = values[i];
    const std::string key(value.key);
    if (value.isInteger) {
      const int number = profile != nullptr ? profile->GetProfileInt(section, key, value.intDefault) : value.intDefault;
      texts[i] = IntToText(number);
    } else {
      texts[i] = profile != nullptr ? profile->GetProfileString(section, key, std::string(value.textDefault))
                                    : std::string(value.textDefault);
    }
  }
}

// The default loading named by the first letter of the field.
int LoadingFromText(const std::string& text) {
  // The added space gives an empty field a first character, so it falls to the spread loading like
  // any unknown letter. Only lower case is matched; the caller lowers the line first.
  switch ((text + " ")[0]) {
    case 'f':
      return kLoadingFront;
    case 'b':
      return kLoadingBack;
    case 'n':
      return kLoadingNormal;
    default:
      return kLoadingSpread;
  }
}

}  // namespace

void CBrenmoDoc::LoadResourceSetupDefaults() {
  PlanFileValues& values = file_->companion.values;
  const Profile* profile = context_.GetProfile();
  FillFromProfile(profile, "ResourceSetup", kResourceSetupValues, kResourceSetupCount, values.reportTexts);
  FillFromProfile(profile, "Footer", kFooterValues, kFooterCount, values.footerTexts);
}

// The file is opened before anything is deleted, so a plan keeps its resources when the list
// cannot be read. The deletion runs from the last index down, so that a removal does not shift
// those still to be visited. The result is 0 in both cases.
int CBrenmoDoc::LoadDefaultResources() {
  std::ifstream file(context_.m_strProgramFolder / kResourceListFile);
  if (!file) return 0;
  // The plan's own system resources (the default cost resources) refuse
  // deletion and stay.
  for (int r = GetRecords().GetResourceCount() - 1; r >= 0; --r) DeleteResource(r, false, false, true);
  std::string line;
  while (std::getline(file, line)) {
    // Lines ending in CR LF can keep the CR after getline, and it would stick to the last field: a
    // level of "y" would then no longer match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const int fields = CountCsvFields(line);
    // Four or more fields make a resource, exactly three a sub-resource link; shorter lines, blank
    // ones included, are passed over.
    if (fields > 3) {
      AddResourceFromCsvLine(line);
    } else if (fields == 3) {
      AddSubResourceFromCsvLine(line);
    }
  }
  RebuildResourceCalendars();
  return 0;
}

void CBrenmoDoc::AddResourceFromCsvLine(std::string_view line) {
  if (CountCsvFields(line) < 4) return;
  CResource resource;
  resource.ID = GetCsvField(line, 0);
  resource.Description = GetCsvField(line, 1);
  // A calendar the plan does not have: the second calendar when there is
  // one, else none; the resource works on the calendar it names.
  int calendar = FindCalendar(GetCsvField(line, 2));
  if (calendar < 0) calendar = parts_->calendars_.GetCalendarCount() > 1 ? 1 : -1;
  resource.Calendar = calendar;
  resource.WorkCalendar = calendar;

  // The lowered copy serves the code letters, so "F" and "f" mean the same loading. ID,
  // description and calendar name are read from the original line and keep their case.
  const std::string lower = MakeLower(line);
  resource.DefaultLoading = LoadingFromText(GetCsvField(lower, 3));
  resource.Cost = ParseNumber(GetCsvField(lower, 4), true);
  const std::string supply = GetCsvField(lower, 5);
  // An "i" leaves the supply type and amount as CResource sets them; other text is parsed as the
  // amount of a constant supply.
  if (supply != "i") {
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = ParseNumber(supply, true);
  }
  resource.Level = GetCsvField(lower, 6) == "y";
  AppendResource(resource);
}

void CBrenmoDoc::AddSubResourceFromCsvLine(std::string_view line) {
  int parent = -1;
  int child = -1;
  // The order of the tests matters: CanAddSubResource needs the indexes the two lookups fill in.
  // If any test fails, the line is dropped without a message.
  if (!FindResourceIndexById(MakeUpper(GetCsvField(line, 0)), parent) ||
      !FindResourceIndexById(MakeUpper(GetCsvField(line, 1)), child) || !CanAddSubResource(parent, child))
    return;
  AddSubResource(parent, child, ParseNumber(GetCsvField(line, 2), true), kSubResourceConstant);
}

}  // namespace quel
