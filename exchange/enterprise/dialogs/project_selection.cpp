/*
 * Fills an EPS tree and a portfolio tree from the bridge's XML listings, keeps the user's project
 * selection and turns it into the project list for the import. Each listing is written by the
 * bridge to a working file and then loaded from there. Start must come first: it reads the
 * profile, sends the opening listings ahead, builds the trees from them and applies the last
 * selection. Expanding an EPS node later loads one level more. Confirm fetches the selected
 * projects and only then stores the selection in the profile, where the next Start finds it.
 */
#include "exchange/enterprise/dialogs/project_selection.h"

#include <algorithm>
#include <charconv>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answers/answers_ahead.h"
#include "exchange/enterprise/import/project_filter.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "document/string_ids.h"
#include "exchange/string_ids.h"
#include "platform/automation/result_text.h"
#include "platform/profile/profile.h"
#include "platform/text/code_page_text.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::enterprise {
namespace {

// One top row of the portfolio tree. The data is a negative number kept where portfolios and
// projects keep their ObjectId. In XPath a missing UserObjectId fails the test UserObjectId!='',
// so such a portfolio lands in a global group and never in a user group as well.
struct PortfolioGroup {
  unsigned int label;
  std::int64_t data;
  const char* xpath;
};
// A portfolio exported without a user counts as global.
constexpr PortfolioGroup kPortfolioGroups[] = {
    {kStrVantryGlobalPortfolios, -1,
     "/BusinessObjects/ProjectPortfolio[Type='0' and (not(UserObjectId) or UserObjectId='')]"},
    {kStrVantryGlobalFilteredPortfolios, -2,
     "/BusinessObjects/ProjectPortfolio[Type='2' and (not(UserObjectId) or UserObjectId='')]"},
    {kStrVantryUserPortfolios, -3, "/BusinessObjects/ProjectPortfolio[Type='0' and UserObjectId!='']"},
    {kStrVantryUserFilteredPortfolios, -4, "/BusinessObjects/ProjectPortfolio[Type='2' and UserObjectId!='']"},
};

// An absent ObjectId becomes 0, which LoadLastSelection takes as "no project" and skips.
std::int64_t ObjectIdOf(const CXmlNodeWrapper& node) {
  const int id = ReadChildInt(node, "ObjectId");
  return id == kAbsentInt ? 0 : id;
}

// A project's or portfolio's text as the database's code page means it.
// Code page 0 is the system's: the bridge's UTF-16 texts already hold every
// character, and narrowing them would lose those 1252 lacks. Bytes that are
// no text of the code page keep the text as it came.
std::string CodePageChildText(const CXmlNodeWrapper& node, std::string_view pattern, int codePage) {
  std::string text = ReadChildTextPlain(node, pattern);
  if (codePage == 0 || text.empty()) return text;
  std::string decoded = DecodeCodePageText(text, codePage);
  return decoded.empty() ? text : decoded;
}

// EPS nodes pass code page 0: their texts are shown as the bridge gives them.
std::string LabelOf(const CXmlNodeWrapper& node, int codePage) {
  return Format("%s - %s", CodePageChildText(node, "Id", codePage), CodePageChildText(node, "Name", codePage));
}

}  // namespace

// Looks up the portfolio in the text Confirm stored: with "12|5,13|7," project "13" gives "7".
// Whole ids are compared, so "1" does not match "12". The first match wins, and a project without
// a pair gives an empty text.
std::string PortfolioOfProject(std::string_view pairs, std::string_view projectId) {
  while (!pairs.empty()) {
    const std::size_t comma = pairs.find(',');
    const std::string_view pair = pairs.substr(0, comma);
    const std::size_t bar = pair.find('|');
    if (bar != std::string_view::npos && pair.substr(0, bar) == projectId) return std::string(pair.substr(bar + 1));
    if (comma == std::string_view::npos) break;
    // After the trailing comma of the last pair nothing remains, which ends the loop.
    pairs.remove_prefix(comma + 1);
  }
  return {};
}

// The context must already have a profile, as its pointer is dereferenced at once. codePage_ is
// read through profile_, so the class must declare profile_ before it: members are initialised in
// the order of declaration, not of this list.
ProjectSelectionModel::ProjectSelectionModel(ApplicationContext& context, BridgeClient& bridge, WorkingFile workingFile)
    : context_(context),
      profile_(*context.GetProfile()),
      bridge_(bridge),
      workingFile_(std::move(workingFile)),
      codePage_(profile_.GetProfileInt(kVantrySection, "CodePage", 0)) {}

std::vector<std::string> ProjectSelectionModel::TakeMessages() {
  std::vector<std::string> messages;
  // The swap empties the member, so each message is handed out once.
  messages.swap(messages_);
  return messages;
}

void ProjectSelectionModel::ReportFailure(const BridgeError& error) {
  listingFailed_ = true;
  // The cast through 32 bits keeps a negative result code from being sign-extended where unsigned
  // long has 64 bits.
  messages_.push_back(Format(LoadResString(kStrModuleCallError), static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult)),
                             ResultCodeMeaning(error.hresult), error.source, error.description));
}

void ProjectSelectionModel::ReportFailure() {
  listingFailed_ = true;
  messages_.push_back(LoadResString(kStrVantryProjectListError));
}

// A load that fails is reported here and answered with an empty document, so callers only test
// IsValid() and return without a message of their own.
CXmlDocumentWrapper ProjectSelectionModel::Fetch(const std::filesystem::path& file) {
  CXmlDocumentWrapper document(&context_);
  if (!document.Load(file.string())) {
    ReportFailure();
    return CXmlDocumentWrapper(&context_);
  }
  return document;
}

// The order matters. The listings are sent before the loaders ask for their answers, and `ahead`
// has to live until the last loader has run. The last selection is applied at the end because it
// sets the states of portfolio rows, which must exist by then. In direct mode no tree is loaded
// and only the last EPS selection is fetched.
void ProjectSelectionModel::Start() {
  mode_ = profile_.GetProfileInt(kVantrySection, "LastOpenType", 0) == 1 ? ProjectTreeMode::Portfolio
                                                                          : ProjectTreeMode::Eps;
  addLast_ = profile_.GetProfileInt(kVantrySection, "SelectLastProjects", 1) != 0;
  direct_ = profile_.GetProfileInt(kVantrySection, "Direct", 0) != 0;
  AnswersAhead ahead(bridge_);
  SendOpeningListings(ahead);
  if (!direct_) {
    LoadEpsLevel(std::nullopt, &ahead);
    LoadPortfolioTree(&ahead);
  }
  const bool eps = LoadLastSelection(false, &ahead);
  // Both results are kept in variables of their own; joined in one || expression, a successful EPS
  // load would skip the portfolio load.
  const bool portfolio = !direct_ && LoadLastSelection(true, &ahead);
  lastAvailable_ = eps || portfolio;
  if (!lastAvailable_) addLast_ = false;
  if (lastAvailable_) ApplyLastSelection(addLast_);
}

std::optional<std::string> ProjectSelectionModel::LastSelectionFilter(bool portfolio) const {
  // Only our own filter form counts: anything else is not sent.
  const std::string stored = profile_.GetProfileString(kVantrySection, portfolio ? "LastPortfolioProj" : "LastProj", "");
  const std::optional<std::vector<int>> ids = ParseProjectFilter(stored);
  if (!ids) return std::nullopt;
  // The filter is built anew from the parsed numbers, so the stored text itself never goes to the
  // bridge.
  return BuildProjectFilter(*ids);
}

// The file paths are kept in members because the loaders must open the very files these calls
// write. The name given to each Send is the one the matching loader passes to Take; changing one
// without the other makes the loader call the bridge a second time.
void ProjectSelectionModel::SendOpeningListings(AnswersAhead& ahead) {
  std::string text;
  std::int16_t flag = 0;
  if (!direct_) {
    openingEps_ = workingFile_("EPS");
    openingProjects_ = workingFile_("PRJ");
    ahead.Send("BrowseTopLevelEPS", openingEps_, &IVantryJLinkInterface::BrowseTopLevelEPS, openingEps_.string(),
               openingProjects_.string(), &flag);
    openingPortfolio_ = workingFile_("POR");
    ahead.Send("GetPortfolio", openingPortfolio_, &IVantryJLinkInterface::GetPortfolio, openingPortfolio_.string(),
               std::string(), &text);
  }
  for (const bool portfolio : {false, true}) {
    if (portfolio && direct_) break;
    const std::optional<std::string> filter = LastSelectionFilter(portfolio);
    // Without a usable filter the path in openingLast_ is not set, and LoadLastSelection returns
    // early on the same test.
    if (!filter) continue;
    std::filesystem::path& file = openingLast_[portfolio ? 1 : 0];
    file = workingFile_("PRJ");
    ahead.Send(portfolio ? "LastPortfolioProj" : "LastProj", file, &IVantryJLinkInterface::GetProjectList,
               file.string(), *filter, &text);
  }
}

// Loads the top level when no node is given, otherwise the children of that node. The top level
// comes from one call that fills both files; a node takes two calls, for node 42 with the filters
// ParentObjectId = '42' and ParentEPSObjectId = '42'. Only the opening load uses the files and
// answers sent ahead.
void ProjectSelectionModel::LoadEpsLevel(std::optional<SelectionTree::Item> node, AnswersAhead* ahead) {
  const bool opening = !node && ahead != nullptr;
  const std::filesystem::path epsFile = opening ? openingEps_ : workingFile_("EPS");
  const std::filesystem::path projectFile = opening ? openingProjects_ : workingFile_("PRJ");
  try {
    std::string answer;
    if (!node) {
      // When no answer can be taken, the call is made here into the same files.
      if (!opening || !ahead->Take("BrowseTopLevelEPS")) {
        std::int16_t done = 0;
        bridge_.Call(&IVantryJLinkInterface::BrowseTopLevelEPS, epsFile.string(), projectFile.string(), &done);
      }
    } else {
      const std::string id = std::to_string(eps_.Data(*node));
      bridge_.Call(&IVantryJLinkInterface::GetEPS, epsFile.string(), "ParentObjectId = '" + id + "'", &answer);
      bridge_.Call(&IVantryJLinkInterface::GetProjectList, projectFile.string(), "ParentEPSObjectId = '" + id + "'",
                   &answer);
    }
  } catch (const BridgeError& error) {
    ReportFailure(error);
    return;
  }
  const CXmlDocumentWrapper eps = Fetch(epsFile);
  const CXmlDocumentWrapper projects = Fetch(projectFile);
  // Both files are fetched before this test, so each failure gets its message, and a level is
  // never shown half filled.
  if (!eps.IsValid() || !projects.IsValid()) return;
  // Projects go in before the nodes of the same answer. The other way round, a project whose
  // parent has just been listed would land beside that node's loading row and be deleted on the
  // first expansion.
  AddProjects(projects);
  AddEpsNodes(eps, node);
}

void ProjectSelectionModel::AddProjects(const CXmlDocumentWrapper& projects) {
  CXmlNodeListWrapper list = projects.AsNode().SelectNodes("/BusinessObjects/Project");
  for (int i = 0; list.IsValid() && i < list.GetCount(); ++i) {
    const CXmlNodeWrapper project = list.GetItem(i);
    const std::int64_t id = ObjectIdOf(project);
    // epsItems_ keeps entries for rows that DeleteChildren has since removed, so a found item is
    // used only while it is alive. A project whose parent is unknown or gone goes to the root.
    const auto parent = epsItems_.find(ReadChildTextPlain(project, "ParentEPSObjectId"));
    const SelectionTree::Item under =
        parent != epsItems_.end() && eps_.IsAlive(parent->second) ? parent->second : SelectionTree::kRoot;
    eps_.InsertItem(under, LabelOf(project, codePage_), id, eps_.InitialState(id, kTreeProjectClear));
  }
}

void ProjectSelectionModel::AddEpsNodes(const CXmlDocumentWrapper& eps, std::optional<SelectionTree::Item> node) {
  CXmlNodeListWrapper list = eps.AsNode().SelectNodes("/BusinessObjects/EPS");
  for (int i = 0; list.IsValid() && i < list.GetCount(); ++i) {
    const CXmlNodeWrapper element = list.GetItem(i);
    const std::int64_t id = ObjectIdOf(element);
    const SelectionTree::Item item =
        eps_.InsertItem(node.value_or(SelectionTree::kRoot), LabelOf(element, 0), id,
                        eps_.InitialState(id, kTreeNodeNoBox));
    // The loading row gives the node something to expand before its children are known;
    // OnItemExpanded replaces it with the real level.
    eps_.InsertItem(item, LoadResString(kStrVantryTreeLoading), 0, kTreeNoImage);
    // A node loaded again overwrites its old entry, so the map points to the newest row.
    epsItems_[std::to_string(id)] = item;
  }
}

// The portfolio tree is complete after Start, so expanding there only refreshes the check marks.
// An EPS node is read anew on every expansion: its old children go first, and if the load fails
// the node stays empty and the message waits in messages_.
void ProjectSelectionModel::OnItemExpanded(SelectionTree::Item item) {
  if (mode_ == ProjectTreeMode::Portfolio) {
    portfolio_.RefreshCheckStates();
    return;
  }
  if (!eps_.IsAlive(item)) return;
  eps_.DeleteChildren(item);
  LoadEpsLevel(item);
  eps_.SortChildren(item);
  // The parent's mark is updated by way of a child, so an empty level has to be skipped; front()
  // on an empty list is undefined.
  if (!eps_.Children(item).empty()) eps_.UpdateParentCheck(eps_.Children(item).front());
}

void ProjectSelectionModel::LoadPortfolioTree(AnswersAhead* ahead) {
  const std::filesystem::path file = ahead != nullptr ? openingPortfolio_ : workingFile_("POR");
  try {
    if (ahead == nullptr || !ahead->Take("GetPortfolio")) {
      std::string answer;
      bridge_.Call(&IVantryJLinkInterface::GetPortfolio, file.string(), std::string(), &answer);
    }
  } catch (const BridgeError& error) {
    ReportFailure(error);
    return;
  }
  const CXmlDocumentWrapper document = Fetch(file);
  if (!document.IsValid()) return;
  // All four group rows are inserted, even those without a portfolio. A portfolio with a Type
  // other than 0 or 2 appears in none of them.
  for (const PortfolioGroup& group : kPortfolioGroups) {
    const SelectionTree::Item groupItem =
        portfolio_.InsertItem(SelectionTree::kRoot, LoadResString(group.label), group.data, kTreeNodeNoBox);
    CXmlNodeListWrapper portfolios = document.AsNode().SelectNodes(group.xpath);
    for (int i = 0; portfolios.IsValid() && i < portfolios.GetCount(); ++i) {
      const CXmlNodeWrapper element = portfolios.GetItem(i);
      const SelectionTree::Item item =
          portfolio_.InsertItem(groupItem, CodePageChildText(element, "Name", codePage_), ObjectIdOf(element),
                                kTreeNodeClear);
      CXmlNodeListWrapper members = element.SelectNodes("MemberProject");
      for (int m = 0; members.IsValid() && m < members.GetCount(); ++m) {
        const CXmlNodeWrapper member = members.GetItem(m);
        portfolio_.InsertItem(item, LabelOf(member, codePage_), ObjectIdOf(member), kTreeProjectClear);
      }
    }
  }
}

// Fetches the projects of the last confirmed selection into lastEps_ or lastPortfolio_ and answers
// whether there are any. Unlike the tree loaders it reports no failure; Start then treats this
// selection as not available.
bool ProjectSelectionModel::LoadLastSelection(bool portfolio, AnswersAhead* ahead) {
  const std::filesystem::path& sent = openingLast_[portfolio ? 1 : 0];
  const std::optional<std::string> filter = LastSelectionFilter(portfolio);
  if (!filter) return false;
  const std::string pairs = profile_.GetProfileString(kVantrySection, "LastPortfolioId", "");
  const std::filesystem::path file = ahead != nullptr && !sent.empty() ? sent : workingFile_("PRJ");
  try {
    if (ahead == nullptr || !ahead->Take(portfolio ? "LastPortfolioProj" : "LastProj")) {
      std::string answer;
      bridge_.Call(&IVantryJLinkInterface::GetProjectList, file.string(), *filter, &answer);
    }
  } catch (const BridgeError&) {
    return false;
  }
  CXmlDocumentWrapper document(&context_);
  if (!document.Load(file.string())) return false;
  TreeSelection& last = portfolio ? lastPortfolio_ : lastEps_;
  CXmlNodeListWrapper list = document.AsNode().SelectNodes("/BusinessObjects/Project");
  for (int i = 0; list.IsValid() && i < list.GetCount(); ++i) {
    const CXmlNodeWrapper project = list.GetItem(i);
    const std::int64_t id = ObjectIdOf(project);
    if (id == 0) continue;
    std::uint32_t parent = 0;
    if (portfolio) {
      // The listing names a project's EPS parent but not the portfolio it was chosen in, so that
      // comes from the stored pairs. Anything but a single number leaves the parent at 0.
      const std::optional<std::vector<int>> of = ParseProjectIdList(PortfolioOfProject(pairs, std::to_string(id)));
      if (of && of->size() == 1) parent = static_cast<std::uint32_t>(of->front());
    } else {
      const int eps = ReadChildInt(project, "ParentEPSObjectId");
      parent = eps == kAbsentInt ? 0u : static_cast<std::uint32_t>(eps);
    }
    last[static_cast<std::uint32_t>(id)] = {static_cast<std::uint32_t>(id), parent, LabelOf(project, codePage_),
                                                   kTreeProjectTicked};
  }
  // In direct mode there is no tree to choose from, so this listing already is the result.
  if (!portfolio && direct_ && !last.empty()) {
    result_ = document;
    haveResult_ = true;
  }
  return !last.empty();
}

// Adds the last selection to both trees or takes it out again. The portfolio tree also sets the
// state of rows by ObjectId; for the EPS tree only the selection map changes here. The refresh at
// the end brings the check marks of both trees in line with their maps.
void ProjectSelectionModel::ApplyLastSelection(bool add) {
  addLast_ = add;
  const auto apply = [add](SelectionTree& tree, const TreeSelection& last, bool showEverywhere) {
    TreeSelection& map = tree.Selection();
    for (const auto& [id, entry] : last) {
      if (add) {
        map[id] = entry;
        if (showEverywhere) tree.SetStateByObjectId(id, kTreeProjectTicked);
        // A parent already in the map keeps its state; a new one is entered as partly selected,
        // with no text.
        if (map.count(entry.ParentObjectId) == 0) {
          map[entry.ParentObjectId] = {entry.ParentObjectId, 0, {}, kTreeNodeSome};
          if (showEverywhere) tree.SetStateByObjectId(entry.ParentObjectId, kTreeNodeSome);
        }
        continue;
      }
      // The project has to leave the map before the search, or it would count as a user of its own
      // parent. With 12 and 13 ticked under 5, removing 12 keeps 5, and removing 13 then drops it.
      map.erase(id);
      const std::uint32_t parent = entry.ParentObjectId;
      const bool parentStillUsed = std::any_of(map.begin(), map.end(), [parent](const auto& other) {
        return other.second.ParentObjectId == parent && other.second.State == kTreeProjectTicked;
      });
      if (!parentStillUsed) map.erase(parent);
    }
  };
  apply(eps_, lastEps_, false);
  apply(portfolio_, lastPortfolio_, true);
  eps_.RefreshCheckStates();
  portfolio_.RefreshCheckStates();
}

std::vector<std::string> ProjectSelectionModel::SelectedLabels() const {
  std::vector<std::string> labels;
  const SelectionTree& tree = mode_ == ProjectTreeMode::Eps ? eps_ : portfolio_;
  for (const auto& [id, entry] : tree.Selection())
    if (entry.State == kTreeProjectTicked) labels.push_back(entry.Text);
  std::sort(labels.begin(), labels.end());
  return labels;
}

// Returns nothing on success, otherwise the text to show while the dialog stays open.
std::optional<std::string> ProjectSelectionModel::Confirm() {
  std::vector<int> ids;
  std::string pairs;
  for (const auto& [id, entry] : ShownTree().Selection()) {
    // The map also holds EPS nodes or portfolios; their ids are not project ids and must not get
    // into the filter, so only entries with a project state pass.
    if (entry.State != kTreeProjectClear && entry.State != kTreeProjectTicked) continue;
    ids.push_back(static_cast<int>(entry.ObjectId));
    // Projects 12 in portfolio 5 and 13 in portfolio 7 give "12|5,13|7,", the form
    // PortfolioOfProject reads.
    if (mode_ == ProjectTreeMode::Portfolio) pairs += Format("%d|%d,", static_cast<int>(entry.ObjectId),
                                                            static_cast<int>(entry.ParentObjectId));
  }
  // Stops before the bridge is called, so the filter is never built from an empty list.
  if (ids.empty()) return LoadResString(kStrVantryNoProjectSelected);
  const std::string filter = BuildProjectFilter(ids);
  const std::filesystem::path file = workingFile_("PRJ");
  try {
    std::string answer;
    bridge_.Call(&IVantryJLinkInterface::GetProjectList, file.string(), filter, &answer);
  } catch (const BridgeError& error) {
    // Reported like a failed load; the dialog stays open.
    ReportFailure(error);
    return TakeMessages().front();
  }
  CXmlDocumentWrapper document(&context_);
  if (!document.Load(file.string())) {
    ReportFailure();
    return TakeMessages().front();
  }
  // Result and profile are touched only after the list has loaded; a failed attempt leaves the
  // last stored selection as it was.
  result_ = document;
  haveResult_ = true;
  ProfileWriteBatch batch(&profile_);
  // Each mode has its own key, so confirming in one tree keeps the last selection of the other.
  // The portfolio filter and its pairs are written together because LoadLastSelection matches one
  // against the other.
  if (mode_ == ProjectTreeMode::Portfolio) {
    profile_.WriteProfileString(kVantrySection, "LastPortfolioProj", filter);
    profile_.WriteProfileString(kVantrySection, "LastPortfolioId", pairs);
  } else {
    profile_.WriteProfileString(kVantrySection, "LastProj", filter);
  }
  profile_.WriteProfileInt(kVantrySection, "SelectLastProjects", addLast_ ? 1 : 0);
  return std::nullopt;
}

}  // namespace quel::enterprise
