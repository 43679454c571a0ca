/*
 * Gives a qualitative risk its starting values and turns its status, type, response and publish
 * codes into text and back. Most codes have two forms: fixed English words, and display words from
 * the string resources, kept as lists split at '#'. Reading text is lenient, taking initials or
 * short prefixes, and unknown status or type text falls back to a default, whereas an unknown
 * response is refused. Level names come from the scheme in the register context, which may be
 * absent.
 */
#include "register/qualitative_risk.h"

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/document_services.h"
#include "platform/dont_tell_me.h"
#include "register/register_context.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "register/string_ids.h"

namespace quel {

namespace {

constexpr int kStatusCount = 6;
// The position in the list is the status code, so the order must not change. The names begin with
// six different letters, which lets StatusFromText accept one letter.
const char* const kStatusNames[kStatusCount] = {"Proposed",         "Open",           "Rejected(Closed)",
                                                "Managed(Closed)",  "Impacted(Closed)", "Deleted"};
constexpr std::string_view kThreatResponses = "Reduce#Transfer#Avoid#Accept";
constexpr std::string_view kOpportunityResponses = "Enhance#Facilitate#Exploit#Reject";
// The list token of each response code.
constexpr int kResponseTokens[] = {2, 1, 0, 3};
constexpr const char* kPublishTexts[] = {"No", "Update", "Insert", "Delete"};
constexpr std::string_view kAcceptQuestionKey = "AcceptMitigationResponse";

// The first n characters of both (each lower-cased already) are equal.
bool SamePrefix(std::string_view text, std::string_view token, std::size_t n) {
  // Text shorter than n never matches, so a lone "a" is not taken for either "avoid" or "accept".
  return text.size() >= n && token.size() >= n && text.substr(0, n) == token.substr(0, n);
}

}  // namespace

// Makes a new risk. The dates are set even without a scheme; the owner, the levels, the proximity
// and the impact types are set only when there is one.
CQualitativeRisk::CQualitativeRisk(const RiskRegisterContext& context)
    : StartDate(&context.document.GetDates()), EndDate(&context.document.GetDates()), context_(&context) {
  SetNewRiskDates();
  const CRiskPID* scheme = context.scheme;
  if (scheme == nullptr) return;
  Owner = LoadResString(kStrUnassigned);
  for (RiskAssessment* assessment : {&PreMitigation, &PostMitigation}) {
    // The probability scale's own count: the two scales may differ.
    assessment->ProbabilityLevel = scheme->probabilityLevels.GetCount();
    for (const CRiskScore& type : scheme->impactTypes) {
      // Each impact type of the scheme gets an entry, before and after mitigation alike, starting
      // at the level equal to the scale's count.
      assessment->ImpactLevels[type.name] = scheme->impactLevels.GetCount();
    }
  }
  UpdateProximityLevel();
  SyncImpactTypes();
}

// Reads the risk from its element and applies none of the defaults that a new risk gets from the
// other constructor.
CQualitativeRisk::CQualitativeRisk(const RiskRegisterContext& context, const CXmlNodeWrapper& element,
                                   const UserFieldDefinitions* definitions)
    : StartDate(&context.document.GetDates()), EndDate(&context.document.GetDates()), context_(&context) {
  ReadXmlContent(element, definitions);
}

CQualitativeRisk::~CQualitativeRisk() = default;

CBrenmoDoc& CQualitativeRisk::Document() const { return context_->document; }

const CRiskPID* CQualitativeRisk::Scheme() const { return context_->scheme; }

void CQualitativeRisk::SetNewRiskDates() {
  CBrenmoDoc& document = Document();
  const int dataDate = RegisterDataDate(document);
  const int finish = RegisterPlanFinish(document);
  StartDate = CAnyDate(dataDate, false, document.GetDates());
  // The end never falls before the start: with a data date of 100, a plan finish of 80 gives 100
  // and one of 150 gives 150.
  EndDate = CAnyDate(finish > dataDate ? finish : dataDate, true, document.GetDates());
}

std::string CQualitativeRisk::StatusToText(int status) {
  // Codes outside 1 to 5 use entry 0, so both 0 and 7 read "Proposed".
  return kStatusNames[status >= 1 && status < kStatusCount ? status : 0];
}

int CQualitativeRisk::StatusFromText(std::string_view text) {
  const std::string lower = MakeLower(text);
  for (int status = 0; status < kStatusCount; ++status) {
    // Compares without regard to case, with the whole name or its first letter: "open" and "O"
    // both give 1, while "op" matches nothing and ends as proposed.
    if (lower == MakeLower(kStatusNames[status]) || lower == std::string(1, MakeLower(kStatusNames[status])[0])) {
      return status;
    }
  }
  return kRiskProposed;
}

std::string CQualitativeRisk::StatusToDisplayText(int status) {
  return GetToken(LoadResString(kStrRiskStatusTexts), status >= 1 && status < kStatusCount ? status : 0, U'#');
}

// Unlike StatusFromText this respects case. Where two display words share a first letter, the
// lower status code wins.
int CQualitativeRisk::StatusFromDisplayText(std::string_view text) {
  for (int status = 0; status < kStatusCount; ++status) {
    const std::string display = StatusToDisplayText(status);
    if (display == text || (!display.empty() && text.size() == 1 && text.front() == display.front())) return status;
  }
  return kRiskProposed;
}

std::string CQualitativeRisk::GetTypeText() const { return Type != kRiskThreat ? "Opportunity" : "Threat"; }

// Only the first character counts; empty text and any other letter mean a threat.
int CQualitativeRisk::TypeFromText(std::string_view text) {
  return !text.empty() && (text.front() == 'o' || text.front() == 'O') ? kRiskOpportunity : kRiskThreat;
}

std::string CQualitativeRisk::GetTypeLetter() const {
  return LoadResString(Type == kRiskOpportunity ? kStrOpportunity : kStrThreat).substr(0, 1);
}

std::string CQualitativeRisk::GetResponseText(bool display) const {
  if ((Type != kRiskThreat && Type != kRiskOpportunity) || Response < 0 || Response > 3) {
    return LoadResString(kStrResponseUnknown);
  }
  const std::string list = display ? LoadResString(Type == kRiskThreat ? kStrThreatResponses : kStrOpportunityResponses)
                                   : std::string(Type == kRiskThreat ? kThreatResponses : kOpportunityResponses);
  // The response code is not the position in the list. Code 0 picks token 2, "Avoid" for a threat
  // and "Exploit" for an opportunity, and code 2 picks token 0, "Reduce" or "Enhance".
  return GetToken(list, kResponseTokens[Response], U'#');
}

// Sets the response from its word or a prefix of it and returns whether it was set. On false, for
// unknown or empty text, another type or a declined question, the risk is unchanged.
bool CQualitativeRisk::SetResponseFromText(std::string_view text, bool display, bool confirm) {
  if (text.empty() || (Type != kRiskThreat && Type != kRiskOpportunity)) return false;
  const std::string lower = MakeLower(text);
  const auto token = [&](bool threat, int n) {
    const std::string list = display ? LoadResString(threat ? kStrThreatResponses : kStrOpportunityResponses)
                                     : std::string(threat ? kThreatResponses : kOpportunityResponses);
    return MakeLower(GetToken(list, n, U'#'));
  };
  int response = -1;
  if (Type == kRiskThreat) {
    // One letter is enough for the first two words, but the last two both start with "a" and need
    // two: "av" or "ac".
    if (SamePrefix(lower, token(true, 0), 1)) response = kResponseReduce;
    else if (SamePrefix(lower, token(true, 1), 1)) response = kResponseTransfer;
    else if (SamePrefix(lower, token(true, 2), 2)) response = kResponseAvoid;
    else if (SamePrefix(lower, token(true, 3), 2)) {
      // Without confirm, accepting sets the response alone: no question is asked and the values
      // after mitigation stay as they are.
      if (!confirm) {
        Response = kResponseAccept;
        return true;
      }
      PromptRequest request;
      request.caption = LoadResString(kStrMitigationResponseCaption);
      request.text = LoadResString(kStrAcceptResponseQuestion);
      request.buttons = PromptButtons::YesNo;
      request.icon = PromptIcon::Question;
      request.defaultResult = PromptResult::Yes;
      request.dontTellMeKey = std::string(kAcceptQuestionKey);
      // A question the user chose not to see again stands for Yes.
      ApplicationContext& application = Document().Context();
      PromptResult hidden = PromptResult::Yes;
      if (!FindSuppressedAnswer(application.GetProfile(), kAcceptQuestionKey, hidden)) {
        const PromptAnswer answer = application.Prompt().Ask(request);
        SaveDontTellMeChoice(application.GetProfile(), kAcceptQuestionKey, answer);
        if (answer.result != PromptResult::Yes) return false;
      }
      Response = kResponseAccept;
      // Accepting a threat means nothing is done about it, so the state after mitigation takes the
      // probability and impacts from before.
      PostMitigation.ProbabilityPercent = PreMitigation.ProbabilityPercent;
      CopyImpactToPost();
      return true;
    }
  }
  // Opportunities start here, and so does threat text that matched none of the threat words:
  // "Exploit" on a threat is stored as kResponseAvoid. Here "enhance" and "exploit" share the
  // first letter and need two.
  if (response < 0) {
    if (SamePrefix(lower, token(false, 0), 2)) response = kResponseReduce;
    else if (SamePrefix(lower, token(false, 1), 1)) response = kResponseTransfer;
    else if (SamePrefix(lower, token(false, 2), 2)) response = kResponseAvoid;
    else if (SamePrefix(lower, token(false, 3), 1)) response = kResponseAccept;
  }
  if (response < 0) return false;
  Response = response;
  return true;
}

std::string CQualitativeRisk::GetPublishText() const {
  return kPublishTexts[PublishState >= 0 && PublishState <= 3 ? PublishState : 0];
}

std::string CQualitativeRisk::GetProbabilityLevelName(int i) const {
  const CRiskPID* scheme = Scheme();
  if (scheme == nullptr) return LoadResString(kStrUndefinedThreshold);
  // The level goes through CheckedRiskLevel before it is used as an index into the names.
  const int level = CheckedRiskLevel(GetProbabilityLevel(i));
  return scheme->probabilityLevels.shortNames[level];
}

std::string CQualitativeRisk::GetImpactLevelName(std::string_view impactType, int i) const {
  const CRiskPID* scheme = Scheme();
  if (scheme == nullptr) return LoadResString(kStrUndefinedThreshold);
  return scheme->impactLevels.shortNames[CheckedRiskLevel(GetImpactLevel(impactType, i))];
}

// Pairs impacts by TaskID and overwrites the whole entry after mitigation. Entries without a
// partner on the other side are neither added nor removed, and with a repeated TaskID only the
// first match is written.
void CQualitativeRisk::CopyImpactToPost() {
  for (const CRiskImpact& pre : PreMitigation.TaskImpacts) {
    for (CRiskImpact& post : PostMitigation.TaskImpacts) {
      if (post.TaskID == pre.TaskID) {
        post = pre;
        break;
      }
    }
  }
}

}  // namespace quel
