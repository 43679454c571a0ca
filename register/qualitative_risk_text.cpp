// The older register's text line of a risk: tab-separated fields, line
// breaks as "<CRLF>".
#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "platform/xml/xml_value_forms.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/register_numbers.h"

namespace quel {

namespace {

constexpr int kRiskLineFields = 25;
const char* const kLegacyImpactNames[] = {"Cost", "Schedule", "Performance"};

// The status is told from the first letter alone. OR-ing in 0x20 turns an ASCII capital into its
// small letter, so "Open" and "open" both give 'o' and kRiskOpen. Empty text or another letter,
// such as the 'P' of a proposed risk, falls to kRiskProposed.
int StatusFromLetter(std::string_view text) {
  switch (text.empty() ? '\0' : text.front() | 0x20) {
    case 'o': return kRiskOpen;
    case 'r': return kRiskRejectedClosed;
    case 'm': return kRiskManagedClosed;
    case 'i': return kRiskImpactedClosed;
    case 'd': return kRiskDeleted;
    default: return kRiskProposed;
  }
}

}  // namespace

// The order of this array is the format: FromText picks the same values out by position, so a
// field moved or inserted here must move there too. Line breaks are encoded after joining, which
// keeps a risk with a multi-line description on one line.
std::string CQualitativeRisk::ToText() const {
  const std::string fields[kRiskLineFields] = {
      ID, Type == kRiskOpportunity ? "O" : "T", Title, "VH", "VH", "VH", "VH", "99", "VH", "VH", "VH", "VH", "99",
      StartDate.GetCompactText(), FormatDouble(ResponseTotalCost), std::to_string(ResponseHasActions ? 1 : 0),
      ResponseTitle, Owner, Description, Cause, Effect, RBS, GetStatusText(), EndDate.GetCompactText(),
      std::to_string(Quantifiable ? 1 : 0)};
  std::string line;
  for (const std::string& field : fields) line += '\t' + field;
  return EncodeXmlLineBreaks(line);
}

bool CQualitativeRisk::FromText(std::string_view line) {
  CBrenmoDoc& document = Document();
  const auto field = [&](int n) { return DecodeXmlLineBreaks(GetToken(line, n, U'\t')); };
  const CRiskPID* scheme = Scheme();
  // Without a scheme there are no level names to look up, and each level becomes 0.
  const auto level = [&](int n) { return scheme ? scheme->impactLevels.FindLevelByName(field(n), false) : 0; };
  Type = kRiskThreat;
  Status = kRiskProposed;
  ID = field(0);
  Type = TypeFromText(field(1));
  Title = field(2);
  for (int i = 0; i < 2; ++i) {
    RiskAssessment& assessment = Assessment(i);
    // Pre-mitigation levels start at field 3 and post-mitigation ones at field 8: probability
    // first, then the three impacts, so fields 3 to 6 and 8 to 11. Fields 7 and 12 are passed
    // over.
    const int first = i == 0 ? 3 : 8;
    assessment.ProbabilityLevel = level(first);
    for (int k = 0; k < 3; ++k) assessment.ImpactLevels[kLegacyImpactNames[k]] = level(first + 1 + k);
  }
  StartDate = CAnyDate(&document.GetDates());
  StartDate.SetFromCompactText(field(13), false, &document.GetDates());
  if (StartDate.IsBlank() || !StartDate.IsValid()) StartDate = CAnyDate(RegisterDataDate(document), false, document.GetDates());
  // The point form first: the line's writer used no regional settings.
  ResponseTotalCost = ReadRegisterNumber(field(14), &document);
  ResponseHasActions = ParseIntegerPrefix(field(15)) != 0;
  ResponseTitle = field(16);
  Owner = field(17);
  Description = field(18);
  Cause = field(19);
  Effect = field(20);
  RBS = field(21);
  Status = StatusFromLetter(field(22));
  EndDate = CAnyDate(&document.GetDates());
  EndDate.SetFromCompactText(field(23), true, &document.GetDates());
  if (EndDate.IsBlank() || !EndDate.IsValid()) {
    const int finish = RegisterPlanFinish(document);
    EndDate = CAnyDate(finish, true, document.GetDates());
  }
  Quantifiable = ParseIntegerPrefix(field(24)) != 0;
  // Comes after the levels and dates are set, since the scores are worked out from what the line
  // supplied.
  RecalculateScores();
  return true;
}

}  // namespace quel
