// The relationships of one enterprise project as plan links with their
// kinds and lags: a relationship with an end outside the plan is told, and
// one whose predecessor lies outside is kept for the outside predecessors'
// constraints.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/activity_links/relationship_fields.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/plan_units.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/import_log.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/framework/import_link_placement.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/widgets/progress_window.h"
#include "risk/inputs/plan_branch_cuts.h"

namespace quel::enterprise {
namespace {

// The plan link kind (0 SS, 1 SF, 2 FS, 3 FF) of an enterprise type "0" to "3".
std::optional<int> LinkKindOfRelationshipType(std::string_view type) {
  if (type == "0") return 2;
  if (type == "1") return 3;
  if (type == "2") return 0;
  if (type == "3") return 1;
  return std::nullopt;
}

// "The Finish to Start link between" for a plan link kind.
unsigned int LoopPhraseOfKind(int kind) {
  switch (kind) {
    case 0: return kStrStartToStartLink;
    case 1: return kStrStartToFinishLink;
    case 2: return kStrFinishToStartLink;
    default: return kStrFinishToFinishLink;
  }
}

std::string WithoutLineFeeds(std::string text) {
  std::erase(text, '\n');
  return text;
}

// A line of the log waiting for its relationship's turn: the links of a
// project go in together, and the lines keep the answer's order.
struct RelationshipLine {
  std::string text;
  bool flag = false;
};

// A relationship between two plan tasks, waiting to go in.
struct RelationshipLink {
  std::size_t relationship = 0;
  std::string lagText;
  double hours = 0.0;
  bool lagRead = true;
};

}  // namespace

std::pair<std::string, std::string> CVantryJImport::FormatDifferingDurations(double read, double kept) const {
  std::pair<std::string, std::string> texts{FormatHoursAsDuration(read, 2), FormatHoursAsDuration(kept, 2)};
  for (int decimals = 3; texts.first == texts.second && decimals <= 9; ++decimals)
    texts = {FormatHoursAsDuration(read, decimals), FormatHoursAsDuration(kept, decimals)};
  return texts;
}

bool CVantryJImport::ImportRelationships(const std::string& projectObjectId) {
  CBrenmoDoc& plan = *newPlan_;
  const int periodsPerDay = plan.GetSubUnitsPerDay();
  const double hoursPerDay = plan.GetDates().Settings().m_dHoursPerDay;
  LogDone(kStrVantryBuildingRelationships);
  const std::string key = "GetRelationships " + projectObjectId;
  const std::filesystem::path file = AnswerFileFor(key, "REL");
  const std::string method =
      Format("Method CVantryJLink::GetRelationships(%s, %s) Failed", projectObjectId, file.string());
  LogTimed(false, kStrVantryLoadingRelationships, {});
  try {
    std::string result;
    if (!TakeAnswerAhead(key))
      bridge_->Call(&IVantryJLinkInterface::GetRelationships, projectObjectId, file.string(), &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogTimed(false, kStrVantryCompletedRelationships, {});
  AnswerRecords readNow("Relationship");
  const std::any* readAhead = nullptr;
  const AnswerRecords& relationships = ReadAnswerSentAhead(key, file, method, readNow, &readAhead);
  const int count = static_cast<int>(relationships.Count());
  // Read with the answer, or here.
  const auto* fieldsAhead = readAhead != nullptr ? std::any_cast<std::vector<RelationshipFields>>(readAhead) : nullptr;

  std::vector<RelationshipLine> lines(static_cast<std::size_t>(count));
  std::vector<ImportLink> links;
  std::vector<RelationshipLink> linkOf;
  links.reserve(static_cast<std::size_t>(count));
  linkOf.reserve(static_cast<std::size_t>(count));
  RowProgressLine importingLink(LoadResString(kStrVantryImportingLinkOf), count, projectObjectId);
  RelationshipFields readHere;
  for (int i = 0; i < count; ++i) {
    const AnswerRecord relationship = relationships[static_cast<std::size_t>(i)];
    const RelationshipFields& read = fieldsAhead != nullptr ? (*fieldsAhead)[static_cast<std::size_t>(i)]
                                                            : (readHere = ReadRelationshipFields(relationship));
    RelationshipLine& line = lines[static_cast<std::size_t>(i)];
    log_.ShowLine(kProgressLeaveBar, importingLink.Line(GetNowText(setup_.context.Clock().Now()), i + 1));
    const int predecessor = FindTaskIndex(read.predecessor);
    const int successor = FindTaskIndex(read.successor);
    const std::string type(read.type);
    const std::optional<int> kind = LinkKindOfRelationshipType(type);
    if (!kind) {
      line = {Format(LoadResString(kStrUnsupportedType), GetTaskIdText(predecessor), GetTaskIdText(successor), type),
              true};
      continue;
    }
    const std::string lagText = Trim(read.lag);
    const double lagHours = lagText.empty() ? 0.0 : read.lagHours;
    // A lag that is no number counts as none, and the lag warning says so.
    const bool lagRead = lagHours != kAbsentDouble;
    const int lag = lagRead ? HoursToPlanUnits(lagHours, periodsPerDay, hoursPerDay) : 0;
    if (predecessor < 0 || successor < 0) {
      const std::string name = LinkTypeName(*kind);
      int task = predecessor;
      std::string direction = "from";
      if (predecessor < 0) {
        direction = "to";
        task = successor;
        if (successor >= 0) {
          // Their texts only for a link with an end outside: most have none.
          const std::string predecessorId = ReadChildTextPlain(relationship, "PredecessorActivityObjectId");
          const std::string successorId = ReadChildTextPlain(relationship, "SuccessorActivityObjectId");
          linkState_.externalPredecessorIds.push_back(predecessorId);
          linkState_.externalLinks.push_back({lag, std::atoi(type.c_str()), 0, predecessorId, successorId});
        }
      }
      const std::string taskText =
          task < 0 ? std::string("unknown") : Format("%s - %s", plan.GetTask(task)->ID, plan.GetTask(task)->Description);
      line = {Format(LoadResString(kStrCrossProjectLinkNotAdded), name, direction, taskText), true};
      if (predecessor < 0 && successor >= 0)
        plan.GetTask(successor)->Notes2 +=
            Format(LoadResString(kStrMissingExternalLink), name, ReadChildInt(relationship, "PredecessorActivityObjectId"),
                   ReadChildInt(relationship, "PredecessorProjectObjectId")) +
            "\r\n";
      continue;
    }
    links.push_back({predecessor, successor, lag, *kind});
    linkOf.push_back({static_cast<std::size_t>(i), lagText, lagRead ? lagHours : 0.0, lagRead});
  }

  SendExternalActivitiesAhead(projectObjectId);
  std::vector<std::size_t> refused;
  PlaceImportLinks(
      plan, links, [&](std::size_t l) { refused.push_back(l); },
      [&](std::size_t l) {
        const ImportLink& link = links[l];
        const RelationshipLink& read = linkOf[l];
        const double kept = PlanUnitsToHours(link.lag, periodsPerDay, hoursPerDay);
        if (read.lagRead && kept == read.hours) return;
        auto [from, to] = read.lagRead ? FormatDifferingDurations(read.hours, kept)
                                       : std::pair{read.lagText, FormatHoursAsDuration(kept, 2)};
        lines[read.relationship] = {Format(LoadResString(kStrLagChanged), GetTaskIdText(link.predecessor),
                                           GetTaskIdText(link.successor), MakeUpper(LinkTypeName(link.kind)), from, to),
                                    true};
      });
  // Asked once all are in: the first of a repeated relationship may still
  // be on its way into the link table while the repeat is refused.
  for (const std::size_t l : refused) {
    const ImportLink& link = links[l];
    // The same relationship again: the first one stands, nothing to tell.
    if (FindLinkPair(plan.GetRecords(), link.successor, link.predecessor, link.kind).Found()) continue;
    lines[linkOf[l].relationship] = {
        WithoutLineFeeds(Format("%s%s %s  %s  %s %s", "WARNING: ", LoadResString(LoopPhraseOfKind(link.kind)),
                                GetTaskIdText(link.predecessor), LoadResString(kStrAnd), GetTaskIdText(link.successor),
                                LoadResString(kStrWillCauseLoop))),
        false};
  }
  for (const RelationshipLine& line : lines)
    if (!line.text.empty()) LogProgress(kProgressLeaveBar, "%s", line.text, line.flag);
  ResolveExternalPredecessors();
  return true;
}

}  // namespace quel::enterprise
