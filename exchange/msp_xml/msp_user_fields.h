#pragma once
// The Microsoft Project custom fields a project file import may turn into
// plan user fields: one record per data map row, and the candidates offered
// on the "User Defined Fields" page, those the project renamed first.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// A data map row as a custom field the object-model reader can import.
struct CMSPUDFCustomField {
  std::string name;   // the row's display name
  std::string label;  // as offered to the user, set when chosen
  long fieldConstant = 0;
  long extra = 0;
  int userFieldId = -1;  // the plan user field the reader made for it
  int kind = 1;          // the row's kind word by its code; TEXT when unknown
  // The plan user-field type of its kind: 4 duration, 1 text, 2 start
  // date, 3 finish date, 6 number, 7 cost, 8 code.
  int GetUserFieldType() const;
};
using MspCustomFields = std::map<long, CMSPUDFCustomField>;

// One record per five-field row, by its field constant (a later row with
// the same constant replaces the earlier one).
MspCustomFields BuildMspCustomFields(const std::vector<std::string>& rows);

// Where the custom names come from: the project being imported.
class IMspCustomFieldNames {
 public:
  virtual ~IMspCustomFieldNames() = default;
  // The name the project gives the field; empty when it has none.
  virtual std::string CustomFieldName(long fieldConstant) const = 0;
};

// The custom fields offered, in their order: Cost1-10, Date1-10,
// Duration1-10, Finish1-10, Flag1-20, Number1-20, Start1-10, Text1-30,
// Outline Code1-10 (labels from the string table).
inline constexpr std::size_t kMspCustomFieldCount = 130;
extern const std::array<long, kMspCustomFieldCount> kMspCustomFieldConstants;
std::string MspCustomFieldLabel(std::size_t index);

struct MspUserFieldCandidates {
  std::vector<long> renamed;
  std::vector<long> plain;
  std::map<long, std::string> renamedLabels;
  std::map<long, std::string> plainLabels;

  // A renamed field is offered as "(custom name) label". The custom name
  // loses any '#' or '|', which would split the candidate text.
  void AddUserFieldCandidate(const std::string& label, long fieldConstant, const IMspCustomFieldNames* names);
  // The renamed candidates, then the plain ones, each in its order.
  std::vector<long> Ordered() const;
  // Its label, the renamed one first; empty when not a candidate.
  std::string Label(long fieldConstant) const;
  // "constant#label|" for each candidate in order.
  std::string CandidateText() const;
};

// Every one of the 130 fields, asking the names for each.
MspUserFieldCandidates CollectMspUserFieldCandidates(const IMspCustomFieldNames* names);

// The chosen fields' records take the label they were offered with.
void LabelChosenMspFields(MspCustomFields& fields, const std::vector<long>& chosen,
                          const MspUserFieldCandidates& candidates);

}  // namespace quel
