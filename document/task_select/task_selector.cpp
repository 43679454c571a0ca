/*
 * Keeps a tree and a list of the same plan in step behind one selector. Ticks and the current task
 * go to both views, while questions about them are put to the view being shown. Changes to the
 * plan only mark the selector stale and tell the host; the next Refresh reloads both views, fills
 * them with the same search and filter, and selects the remembered task by ID. The columns, view,
 * filter file and collapsed tasks are stored in the plan's own texts, under the settings name.
 */
#include "document/task_select/task_selector.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/string_ids.h"
#include "platform/string_ids.h"
#include "model/filters/filter.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_nodes.h"

namespace quel {
namespace {

constexpr const char* kTaskSelectorsRoot = "TaskSelectors";

}  // namespace

// The name becomes an XML element name in the saved state, so it must be valid as one. A colon is
// refused separately, as it would mark a namespace prefix.
bool IsTaskSelectorName(std::string_view name) {
  if (name.empty() || name.find(':') != std::string_view::npos) return false;
  try {
    CheckedXmlName(name, "element");
    return true;
  } catch (const XmlError&) {
    return false;
  }
}

// Registers as record observer and as view, since changes arrive both ways; Detach takes back
// both. Without a document nothing is registered.
TaskSelector::TaskSelector(CBrenmoDoc* document, bool multiple, bool entirePlan, std::string settingsName,
                           std::vector<std::string> initialTicks)
    : document_(document),
      multiple_(multiple),
      entirePlan_(entirePlan),
      settingsName_(std::move(settingsName)),
      initialTicks_(std::move(initialTicks)) {
  if (document_ == nullptr) return;
  document_->GetRecords().AddRecordObserver(this);
  document_->AddView(this);
}

TaskSelector::~TaskSelector() { Detach(); }

void TaskSelector::Detach() {
  if (document_ == nullptr) return;
  document_->GetRecords().RemoveRecordObserver(this);
  document_->RemoveView(this);
}

// The order matters: the default columns must be in place before the saved state replaces them,
// and the saved filter must be loaded before Refresh uses it. The initial ticks come last, when
// the tree can find their tasks.
void TaskSelector::Initialise() {
  tree_.LoadTasks(document_);
  list_.SetCheckBoxes(multiple_);
  list_.SetUpColumns(document_);
  LoadSelectorState();
  Refresh();
  ShowListView(showList_);
  if (!initialTicks_.empty()) SetSelectedTasks(initialTicks_);
}

void TaskSelector::Refresh() {
  if (host_ != nullptr) host_->OnSelectorRebuilding();
  // The mark is cleared before the reload, so a plan change reported from here on is noted again.
  if (stale_) {
    stale_ = false;
    tree_.Reload();
    list_.Reload();
  }
  tree_.Populate(entirePlan_, true, search_, filter_.get());
  list_.Populate(entirePlan_, search_, filter_.get());
  // Filling the list drops its current row, so the remembered task is selected again in both
  // views.
  SelectTask(currentTaskId_);
  if (host_ != nullptr) host_->OnSelectorRebuilt();
}

void TaskSelector::ReloadAndRefresh() { Refresh(); }

void TaskSelector::ShowListView(bool list) { showList_ = list; }

void TaskSelector::SwitchToTree() {
  const std::string key = list_.GetCurrentKey();
  ShowListView(false);
  // A key that the list's index cannot find is passed on as an empty ID.
  tree_.SelectTaskById(list_.FindTask(key) >= 0 ? key : std::string_view());
}

void TaskSelector::SwitchToList() {
  const int task = tree_.GetCurrentIndex();
  ShowListView(true);
  if (task >= 0)
    list_.SelectTaskById(tree_.Node(task)->id);
  else
    list_.SetCurrentRow(tree_.CurrentItem() >= 0 && entirePlan_ ? 0 : -1);
}

void TaskSelector::SelectTask(std::string_view id) {
  if (!tree_.SelectTaskById(id)) tree_.SetCurrentItem(-1);
  if (id.empty())
    list_.SetCurrentRow(entirePlan_ ? 0 : -1);
  else
    list_.SelectTaskById(id);
  // The ID is kept even if the filter hides the task, so a later Refresh can select it again.
  // Refresh passes a view of this very member, hence the copy before the assignment.
  currentTaskId_ = std::string(id);
}

// Returns an ID only after finding its task; the entire plan and no selection both give an empty
// string.
std::string TaskSelector::GetCurrentTaskId() const {
  const std::string entirePlan = LoadResString(kStrEntirePlanKey);
  const std::string candidate = showList_ ? list_.GetCurrentKey() : tree_.GetCurrentKey();
  if (candidate == entirePlan || candidate.empty()) return {};
  // While the plan changed under the views, the plan itself answers.
  if (stale_) return document_ != nullptr && document_->FindTaskById(candidate) != nullptr ? candidate : std::string();
  return tree_.FindTask(candidate) >= 0 ? candidate : std::string();
}

int TaskSelector::GetCurrentTaskIndex() const {
  if (stale_) {
    const std::string id = GetCurrentTaskId();
    // While stale, a non-empty ID was found through the document, so the document is not null
    // here.
    return id.empty() ? -1 : document_->GetTaskIndexById(id);
  }
  return showList_ ? list_.GetCurrentIndex() : tree_.GetCurrentIndex();
}

std::vector<std::string> TaskSelector::GetSelectedTasks() const {
  return showList_ ? list_.GetCheckedIds() : tree_.GetCheckedIds();
}

void TaskSelector::SetSelectedTasks(const std::vector<std::string>& ids) {
  // Ticks are held by task index, so the views must match the present plan before any are set.
  if (stale_) Refresh();
  tree_.ClearChecks();
  list_.ClearChecks();
  for (const std::string& id : ids) {
    // One lookup serves both views, because they share the plan's task indices. Unknown IDs are
    // skipped.
    const int task = tree_.FindTask(id);
    if (task < 0) continue;
    tree_.SetTick(task, true);
    list_.SetTick(task, true);
  }
}

void TaskSelector::ClearSelectedTasks() {
  tree_.ClearChecks();
  list_.ClearChecks();
}

void TaskSelector::SetTaskSelected(std::string_view id, bool state) {
  if (stale_) Refresh();
  const int task = tree_.FindTask(id);
  if (task < 0) return;
  tree_.SetTick(task, state);
  list_.SetTick(task, state);
}

// Keeps its own copy of the filter. The file path is cleared because this filter did not come from
// a file, and so SaveSelectorState does not store it.
void TaskSelector::SetFilter(const CFilter* filter) {
  filter_.reset();
  filterFile_.clear();
  if (filter != nullptr && document_ != nullptr) {
    filter_ = std::make_unique<CFilter>(&document_->GetTaskFields());
    *filter_ = *filter;
  }
  Refresh();
}

void TaskSelector::ClearFilter() {
  filter_.reset();
  filterFile_.clear();
  Refresh();
}

void TaskSelector::BuildFilterMenu() {
  filterMenu_.Clear();
  if (document_ != nullptr) quel::BuildFilterMenu(document_->Context(), document_->GetTaskFields(), filterMenu_);
}

// A command without a file removes the filter. If the file cannot be read, a newly made filter
// stays in place with no path, so FilterLabel still returns a text.
void TaskSelector::ApplyFilterMenuCommand(int id) {
  filter_.reset();
  filterFile_.clear();
  if (const std::filesystem::path* file = filterMenu_.FindFile(id); file != nullptr && document_ != nullptr) {
    filter_ = std::make_unique<CFilter>(&document_->GetTaskFields());
    if (std::unique_ptr<CFilter> loaded = ReadFilterFile(document_->Context(), &document_->GetTaskFields(), *file)) {
      *filter_ = *loaded;
      filterFile_ = *file;
    }
  }
  Refresh();
}

std::string TaskSelector::FilterLabel() const {
  if (filter_ == nullptr) return {};
  return " " + LoadResString(kStrSelectorFilter) + ": " + filter_->GetDescription();
}

// False means there was no readable state and the defaults stay. True means the text was parsed,
// even if it has no entry for this selector.
bool TaskSelector::LoadSelectorState() {
  if (document_ == nullptr || !IsTaskSelectorName(settingsName_)) return false;
  PlanTexts& texts = document_->GetPlanTexts();
  if (texts.FindPlanDataIndex(kTaskSelectorsPlanData, false) < 0) return false;
  const std::string text = texts.GetPlanData(kTaskSelectorsPlanData);
  if (text.empty()) return false;
  CXmlDocumentWrapper xml;
  // A text that does not parse leaves the defaults.
  if (!xml.LoadXml(text)) return false;
  const CXmlNodeWrapper entry = xml.GetRoot().FindNode(settingsName_);
  if (!entry.IsValid()) return true;
  std::vector<std::string> collapsed;
  const CXmlNodeListWrapper ids = entry.SelectNodes("CollapsedTaskIds/TaskId");
  for (int i = 0; i < ids.GetCount(); ++i) collapsed.push_back(ids.GetItem(i).GetText());
  tree_.ApplyCollapsedIds(collapsed);
  if (const CXmlNodeWrapper columns = entry.FindNode("List"); columns.IsValid()) list_.ReadColumns(columns);
  // Any text other than exactly "true" selects the tree.
  showList_ = entry.GetChildText("ShowList") == "true";
  // The saved entry decides the filter completely: without a readable file there is none.
  filter_.reset();
  filterFile_.clear();
  if (const std::string file = entry.GetChildText("Filter"); !file.empty()) {
    if (std::unique_ptr<CFilter> loaded =
            ReadFilterFile(document_->Context(), &document_->GetTaskFields(), std::filesystem::path(file))) {
      filter_ = std::make_unique<CFilter>(&document_->GetTaskFields());
      *filter_ = *loaded;
      filterFile_ = file;
    }
  }
  return true;
}

// The text is shared by all selectors of the plan, so only the entry with this name is replaced
// and the others are kept.
void TaskSelector::SaveSelectorState() {
  if (document_ == nullptr || !IsTaskSelectorName(settingsName_)) return;
  PlanTexts& texts = document_->GetPlanTexts();
  const std::string text =
      texts.FindPlanDataIndex(kTaskSelectorsPlanData, false) >= 0 ? texts.GetPlanData(kTaskSelectorsPlanData) : "";
  CXmlDocumentWrapper xml;
  CXmlNodeWrapper root;
  // An unreadable text, or one with another root, is replaced.
  if (text.empty() || !xml.LoadXml(text) || xml.GetRoot().GetBaseName() != kTaskSelectorsRoot) {
    xml = CXmlDocumentWrapper();
    xml.CreateRoot(kTaskSelectorsRoot, root);
  } else {
    root = xml.GetRoot();
  }
  // Searches again after each removal, so repeated entries of the same name all go.
  for (CXmlNodeWrapper old = root.FindNode(settingsName_); old.IsValid(); old = root.FindNode(settingsName_))
    root.RemoveChild(old);
  CXmlNodeWrapper entry = root.InsertChildElement(0, settingsName_);
  CXmlNodeWrapper listElement = entry.AppendChildElement("List");
  list_.WriteColumns(listElement);
  CXmlNodeWrapper collapsed = entry.AppendChildElement("CollapsedTaskIds");
  for (const std::string& id : tree_.GetCollapsedIds()) collapsed.SetChildText("TaskId", id);
  entry.SetChildText("ShowList", showList_ ? "true" : "false");
  if (filter_ != nullptr && !filterFile_.empty()) entry.SetChildText("Filter", filterFile_.string());
  texts.SetPlanData(kTaskSelectorsPlanData, xml.GetXml());
}

// Sets the tick in both views, whichever one was clicked, so that switching views shows the same
// ticks.
void TaskSelector::OnChildTickChanged(int task, bool state) {
  if (task >= 0 && task < tree_.TaskCount()) {
    tree_.SetTick(task, state);
    list_.SetTick(task, state);
  }
  if (host_ != nullptr) host_->OnSelectorTickChanged(task, state);
}

// Remembers the ID rather than the index, because indices can shift when the plan changes.
void TaskSelector::OnChildCurrentChanged(int task) {
  currentTaskId_ = GetCurrentTaskId();
  if (host_ != nullptr) host_->OnSelectorCurrentChanged(task);
}

void TaskSelector::OnTreeActivated(int task) {
  if (host_ != nullptr) host_->OnSelectorActivated(task);
}

void TaskSelector::OnListActivated() {
  if (host_ != nullptr) host_->OnSelectorActivated(-1);
}

// True means the key was used to run the search; anywhere else Return counts as OK.
bool TaskSelector::OnReturnKey(bool inSearchBox) {
  if (inSearchBox) {
    Refresh();
    return true;
  }
  if (host_ != nullptr) host_->OnSelectorOk();
  return false;
}

// Reports only the first change until the next Refresh, so removing three tasks in a row tells the
// host once.
void TaskSelector::PlanChanged() {
  if (stale_) return;
  stale_ = true;
  if (host_ != nullptr) host_->OnSelectorPlanChanged();
}

void TaskSelector::OnRecordInserted(PlanTable table, int /*index*/) {
  if (table == PlanTable::Tasks) PlanChanged();
}
void TaskSelector::OnRecordRemoved(PlanTable table, int /*index*/) {
  if (table == PlanTable::Tasks) PlanChanged();
}
void TaskSelector::OnTaskAppended(int /*index*/) { PlanChanged(); }
void TaskSelector::OnRecordsRenumbered(PlanTable table, std::span<const int> /*oldToNew*/) {
  if (table == PlanTable::Tasks) PlanChanged();
}

void TaskSelector::OnUpdate(IDocumentView* /*sender*/, int hint, const CUpdateHintObject* hintObject) {
  if (hint == kHintTaskRenumbered) {
    if (const auto* renamed = dynamic_cast<const CPlanChangeMsgTaskRenumber*>(hintObject)) {
      // The new ID is put in place before PlanChanged, because a host that refreshes in answer
      // selects by the remembered ID. With another kind of hint object the renaming is skipped,
      // but the plan still counts as changed.
      tree_.RenameTask(renamed->m_strOldId, renamed->m_strNewId);
      if (currentTaskId_ == renamed->m_strOldId) currentTaskId_ = renamed->m_strNewId;
    }
  }
  if (hint == kHintTaskRenumbered || hint == kHintPlanRebuilt) PlanChanged();
}

}  // namespace quel
