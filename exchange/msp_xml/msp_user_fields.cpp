/*
 * Describes the custom fields that can become plan user fields and builds the list offered to the
 * user. BuildMspCustomFields turns data map rows into records keyed by field constant, while
 * CollectMspUserFieldCandidates labels a fixed table of constants, with the project's own names
 * where it has them. The two meet in LabelChosenMspFields, which copies the offered labels into
 * the records of the chosen fields.
 */
#include "exchange/msp_xml/msp_user_fields.h"

#include <charconv>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "exchange/string_ids.h"

namespace quel {

// The position in this table also selects the label: entry i is shown with string
// kStrMspCustomFieldFirst + i. Moving an entry without its string would offer a constant under
// another field's label.
const std::array<long, kMspCustomFieldCount> kMspCustomFieldConstants{
    188743786, 188743787, 188743788, 188743938, 188743939, 188743940,
    188743941, 188743942, 188743943, 188743944, 188743945, 188743946,
    188743947, 188743948, 188743949, 188743950, 188743951, 188743952,
    188743953, 188743954, 188743783, 188743784, 188743785, 188743955,
    188743956, 188743957, 188743958, 188743959, 188743960, 188743961,
    188743733, 188743736, 188743739, 188743742, 188743745, 188743963,
    188743965, 188743967, 188743969, 188743971, 188743752, 188743753,
    188743754, 188743755, 188743756, 188743757, 188743758, 188743759,
    188743760, 188743761, 188743972, 188743973, 188743974, 188743975,
    188743976, 188743977, 188743978, 188743979, 188743980, 188743981,
    188743767, 188743768, 188743769, 188743770, 188743771, 188743982,
    188743983, 188743984, 188743985, 188743986, 188743987, 188743988,
    188743989, 188743990, 188743991, 188743992, 188743993, 188743994,
    188743995, 188743996, 188743732, 188743735, 188743738, 188743741,
    188743744, 188743962, 188743964, 188743966, 188743968, 188743970,
    188743731, 188743734, 188743737, 188743740, 188743743, 188743746,
    188743747, 188743748, 188743749, 188743750, 188743997, 188743998,
    188743999, 188744000, 188744001, 188744002, 188744003, 188744004,
    188744005, 188744006, 188744007, 188744008, 188744009, 188744010,
    188744011, 188744012, 188744013, 188744014, 188744015, 188744016,
    188744096, 188744098, 188744100, 188744102, 188744104, 188744106,
    188744108, 188744110, 188744112, 188744114};

namespace {

// The position of a word is the record's kind and the index into the type table below, so both
// arrays must keep the same order. "NUM" is kind 4 and gives user field type 6.
constexpr std::array<std::string_view, 9> kMspKindWords{"DUR", "TEXT", "DATE", "FLAG", "NUM",
                                                        "START", "END", "COST", "OUTLINE"};
constexpr std::array<int, 9> kMspKindUserFieldTypes{4, 1, 2, 8, 6, 2, 3, 7, 8};
constexpr int kMspKindText = 1;

// More lenient than a strict parse: a text that does not start with a number gives 0, and trailing
// characters are ignored, so "12x" gives 12.
long ParseRowLong(std::string_view text) {
  long value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

int CMSPUDFCustomField::GetUserFieldType() const {
  return kind >= 0 && kind < static_cast<int>(kMspKindUserFieldTypes.size())
             ? kMspKindUserFieldTypes[static_cast<std::size_t>(kind)]
             : 1;
}

MspCustomFields BuildMspCustomFields(const std::vector<std::string>& rows) {
  MspCustomFields fields;
  for (const std::string& row : rows) {
    // Rows that do not have exactly five fields get no record. Field 1 is not used.
    if (CountTokens(row, U'|') != 5) continue;
    CMSPUDFCustomField field;
    field.fieldConstant = ParseRowLong(GetToken(row, 0, U'|'));
    field.name = GetToken(row, 3, U'|');
    field.extra = ParseRowLong(GetToken(row, 4, U'|'));
    const std::string kind = GetToken(row, 2, U'|');
    // Stays in force when no kind word matches. The comparison is exact, so "num" would be taken
    // as text.
    field.kind = kMspKindText;
    for (std::size_t i = 0; i < kMspKindWords.size(); ++i)
      if (kMspKindWords[i] == kind) field.kind = static_cast<int>(i);
    fields[field.fieldConstant] = std::move(field);
  }
  return fields;
}

std::string MspCustomFieldLabel(std::size_t index) {
  return LoadResString(kStrMspCustomFieldFirst + static_cast<unsigned int>(index));
}

void MspUserFieldCandidates::AddUserFieldCandidate(const std::string& label, long fieldConstant,
                                                   const IMspCustomFieldNames* names) {
  // Without a name source every field counts as plain.
  std::string custom = names != nullptr ? names->CustomFieldName(fieldConstant) : std::string();
  // Each separator becomes a space: the name "Risk|A" on label "X" is offered as "(Risk A) X". A
  // name made only of separators is still not empty, so its field counts as renamed.
  for (char& c : custom)
    if (c == '#' || c == '|') c = ' ';
  if (!custom.empty()) {
    renamedLabels[fieldConstant] = "(" + custom + ") " + label;
    renamed.push_back(fieldConstant);
  } else {
    plainLabels[fieldConstant] = label;
    plain.push_back(fieldConstant);
  }
}

std::vector<long> MspUserFieldCandidates::Ordered() const {
  std::vector<long> all = renamed;
  all.insert(all.end(), plain.begin(), plain.end());
  return all;
}

std::string MspUserFieldCandidates::Label(long fieldConstant) const {
  // An empty renamed label falls through to the plain one.
  if (const auto it = renamedLabels.find(fieldConstant); it != renamedLabels.end() && !it->second.empty())
    return it->second;
  const auto it = plainLabels.find(fieldConstant);
  return it != plainLabels.end() ? it->second : std::string();
}

std::string MspUserFieldCandidates::CandidateText() const {
  std::string text;
  // Every entry ends with '|', the last one too: constants 5 and 7 labelled X and Y give
  // "5#X|7#Y|".
  for (long constant : Ordered()) text += std::to_string(constant) + "#" + Label(constant) + "|";
  return text;
}

MspUserFieldCandidates CollectMspUserFieldCandidates(const IMspCustomFieldNames* names) {
  MspUserFieldCandidates candidates;
  for (std::size_t i = 0; i < kMspCustomFieldConstants.size(); ++i)
    candidates.AddUserFieldCandidate(MspCustomFieldLabel(i), kMspCustomFieldConstants[i], names);
  return candidates;
}

void LabelChosenMspFields(MspCustomFields& fields, const std::vector<long>& chosen,
                          const MspUserFieldCandidates& candidates) {
  for (long constant : chosen) {
    // A chosen constant without a data map row has no record to label and is skipped. Looking it
    // up with find avoids creating an empty record, as operator[] would.
    const auto it = fields.find(constant);
    if (it == fields.end()) continue;
    if (std::string label = candidates.Label(constant); !label.empty()) it->second.label = std::move(label);
  }
}

}  // namespace quel
