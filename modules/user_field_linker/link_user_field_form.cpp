/*
 * Runs the link user field window: one tab for the selected task's links, one for all links of the
 * plan, and boxes for the current link's fields and category. Typed text waits in fields_ with a
 * mark in changed_, moves to data_ when the link, tab or task changes, and reaches the plan when
 * the window ends. Steps that call the program mostly run through Guarded, which ends the window
 * on a failure. While refreshing_ is set, edits from the boxes are ignored. Program events arrive
 * through LinkEventsSink.
 */
#include "modules/user_field_linker/link_user_field_form.h"

#include "modules/common/automation_calls.h"
#include "modules/user_field_linker/category_names_form.h"
#include "modules/user_field_linker/field_names_form.h"
#include "modules/user_field_linker/link_workbook_export.h"
#include "modules/user_field_linker/link_workbook_import.h"
#include "platform/files/user_folders.h"
#include "modules/common/module_message.h"
#include "quellarion8_stubs.h"

namespace quel::userfields {

namespace {

constexpr DispId kSelectedViewChange = 15;
constexpr DispId kSelectedTaskChange = 16;
constexpr DispId kPlanBeforeClose = 18;
constexpr const char* kRunningModule = "UserFieldLinker";
constexpr const char* kRunningSection = "frmLinkUserField";

// A null view counts as no Gantt chart, so callers need no test of their own.
bool IsGanttChart(const Ref<Dispatch>& view) {
  return view && (view->Interface().name == "_GanttChart" || view->Interface().name == "GanttChart");
}

void ShowLinkMessage(const std::string& text) {
  ShowModuleMessage(kModuleTitle, text, PromptButtons::Ok, PromptIcon::None);
}

}  // namespace

// The window's ear on the program: the three events, passed on while the
// window is open.
class LinkEventsSink final : public ApplicationEventsSink {
 public:
  explicit LinkEventsSink(LinkUserFieldForm* form) : form_(form) {}
  // The sink is counted by reference and can outlive the window, so the form's pointer is cleared;
  // events that still arrive then do nothing.
  void Drop() { form_ = nullptr; }
  bool HearsEvent(DispId event) const override {
    return event == kSelectedViewChange || event == kSelectedTaskChange || event == kPlanBeforeClose;
  }
  HRESULT SelectedViewChange(const Ref<Dispatch>& Plan) override {
    if (form_ != nullptr) form_->SelectedViewChange(Plan);
    return S_OK;
  }
  HRESULT SelectedTaskChange(const Ref<Dispatch>&, const Ref<Dispatch>& Task) override {
    if (form_ != nullptr) form_->SelectedTaskChange(Task);
    return S_OK;
  }
  HRESULT PlanBeforeClose(const Ref<Dispatch>&, std::int16_t*) override {
    if (form_ != nullptr) form_->PlanBeforeClose();
    return S_OK;
  }

 private:
  LinkUserFieldForm* form_;
};

// The mark is kept as text in the module settings; an entry never written reads as "false".
bool LinkWindowRunning(Dispatch& application) {
  return CallMethod(application, "GetModuleSetting",
                    {Variant::Text(kRunningModule), Variant::Text(kRunningSection), Variant::Text("running"),
                     Variant::Text("false")})
             .TextValue() == "true";
}

void SetLinkWindowRunning(Dispatch& application, bool running) {
  CallMethod(application, "SaveModuleSetting",
             {Variant::Text(kRunningModule), Variant::Text(kRunningSection), Variant::Text("running"),
              Variant::Text(running ? "true" : "false")});
}

LinkUserFieldForm::LinkUserFieldForm(Ref<Dispatch> application) : application_(std::move(application)) {}

// Covers a form destroyed without EndWindow, which resets sink_ and so leaves nothing to do here.
// Nothing is saved on this path.
LinkUserFieldForm::~LinkUserFieldForm() {
  if (sink_) {
    sink_->Drop();
    if (application_ && application_->Events()) application_->Events()->Unadvise(cookie_);
  }
}

Dispatch& LinkUserFieldForm::Application() { return ProgramApplication(application_); }

void LinkUserFieldForm::SetWindowCalls(std::function<void()> refresh, std::function<void()> end) {
  refresh_ = std::move(refresh);
  end_ = std::move(end);
}

void LinkUserFieldForm::Refresh() {
  if (refresh_ && !ended_) refresh_();
}

// Runs one step, then refreshes the window. On an AutomationFailure it clears refreshing_, which
// the step may have left set, shows the message and ends the window. Other exceptions pass
// through. Calls may nest, as when MoveTask leads to SelectedTaskChange.
void LinkUserFieldForm::Guarded(const std::function<void()>& step) {
  if (ended_) return;
  try {
    step();
  } catch (const AutomationFailure& failure) {
    refreshing_ = false;
    ShowLinkMessage(failure.Description().empty() ? std::string(failure.what()) : failure.Description());
    EndWindow();
    return;
  }
  Refresh();
}

// Returns false when the active view is no Gantt chart; initialised_ is false then, so EndWindow
// saves nothing. This does not run under Guarded, so automation failures reach the caller.
bool LinkUserFieldForm::Start() {
  initialised_ = true;
  allLinksMode_ = false;
  Dispatch& application = Application();
  plan_ = GetObjectValue(application, "ActivePlan");
  const Ref<Dispatch> view(GetValue(*plan_, "ActiveView").ObjectValue());
  if (!IsGanttChart(view)) {
    ShowLinkMessage("You need to be in the BarChart view to use this macro.");
    initialised_ = false;
    return false;
  }
  gantt_ = view;
  sink_ = MakeRef<LinkEventsSink>(this);
  if (application.Events() != nullptr) application.Events()->Advise(Ref<Dispatch>(sink_.Get()), cookie_);
  std::string notice;
  // Has to come before the fills, which take their column titles and field cells from data_.
  data_.Open(application, *plan_, &notice);
  if (!notice.empty()) ShowLinkMessage(notice);
  ReadSelectedTask();
  FillAllLinksList();
  FillLinksList();
  refreshing_ = true;
  ShowLinkFields(linkIds_[0]);
  refreshing_ = false;
  return true;
}

// Reads the active row through by-reference arguments. Rows count from 1, so a row of 0 or one
// past Count selects no task, as does a missing Gantt chart.
void LinkUserFieldForm::ReadSelectedTask() {
  Ref<Dispatch> task;
  if (gantt_) {
    Variant row = Variant::I4(0);
    Variant col = Variant::I4(0);
    CallMethod(*gantt_, "GetActiveCell", {Variant::ByRef(row), Variant::ByRef(col)});
    const Ref<Dispatch> rows = GetObjectValue(*GetObjectValue(*gantt_, "TaskList"), "Tasks");
    const auto active = static_cast<std::int32_t>(row.IntValue());
    if (active >= 1 && active <= GetLong(*rows, "Count"))
      task = GetObjectValue(*GetObjectValue(*rows, "Item", {Variant::I4(active)}), "Task");
  }
  SetSelectedTask(task);
}

void LinkUserFieldForm::SetSelectedTask(const Ref<Dispatch>& task) {
  selectedTask_ = task;
  taskText_ = task ? GetText(*task, "ID") + " - " + GetText(*task, "Description") : std::string();
}

// Makes the first row current, or none (-1 and an empty id) when the list is empty. versions_ goes
// up when rows are replaced or reordered, but not when EditField or ChooseCategory changes a
// single cell.
void LinkUserFieldForm::FillLinksList() {
  PopulateLinksList(lists_[0], selectedTask_.Get(), data_);
  ++versions_[0];
  const bool rows = !lists_[0].Rows().empty();
  linkIds_[0] = rows ? lists_[0].LinkId(0) : std::string();
  currentRows_[0] = rows ? 0 : -1;
}

void LinkUserFieldForm::FillAllLinksList() {
  PopulateAllLinksList(lists_[1], *plan_, data_);
  ++versions_[1];
  const bool rows = !lists_[1].Rows().empty();
  linkIds_[1] = rows ? lists_[1].LinkId(0) : std::string();
  currentRows_[1] = rows ? 0 : -1;
}

// An empty id clears and disables the boxes. category_ stays -1 when there is no link id or the
// plan has no such link.
void LinkUserFieldForm::ShowLinkFields(const std::string& linkId) {
  fields_.fill(std::string());
  fieldsEnabled_ = !linkId.empty();
  category_ = -1;
  if (!fieldsEnabled_) return;
  for (int field = 1; field <= kUserFieldCount; ++field)
    fields_[static_cast<std::size_t>(field - 1)] = data_.LinkUserField(linkId, field);
  if (const Ref<Dispatch> link = FindLinkById(*plan_, linkId)) category_ = GetLong(*link, "LinkCategory");
}

// Writes only the marked fields, and only into data_. It has to run while fields_ still holds that
// link's texts, so before ShowLinkFields; callers going on with the window then clear the marks.
void LinkUserFieldForm::SaveChangedUserFields(const std::string& linkId) {
  for (int field = 1; field <= kUserFieldCount; ++field)
    if (changed_[static_cast<std::size_t>(field - 1)])
      data_.SetLinkUserField(linkId, field, fields_[static_cast<std::size_t>(field - 1)]);
}

std::string LinkUserFieldForm::FieldText(int field) const {
  return field >= 1 && field <= kUserFieldCount ? fields_[static_cast<std::size_t>(field - 1)] : std::string();
}

// An entry's position is its category number: category 3 named "Resource" reads "3 - Resource", an
// unnamed 17 just "17".
std::vector<std::string> LinkUserFieldForm::CategoryEntries() const {
  std::vector<std::string> entries;
  entries.reserve(kCategoryCount);
  for (int category = 0; category < kCategoryCount; ++category) {
    const std::string name = data_.CategoryName(category);
    entries.push_back(name.empty() ? std::to_string(category) : std::to_string(category) + " - " + name);
  }
  return entries;
}

void LinkUserFieldForm::ChooseRow(int tab, int row) {
  Guarded([&] {
    const std::size_t at = Tab(tab);
    if (row < 0 || static_cast<std::size_t>(row) >= lists_[at].Rows().size()) return;
    refreshing_ = true;
    // Saved under the old id before linkIds_ moves on; in the other order the typed text would go
    // to the newly chosen link.
    SaveChangedUserFields(linkIds_[at]);
    linkIds_[at] = lists_[at].LinkId(static_cast<std::size_t>(row));
    ClearMarks();
    currentRows_[at] = row;
    ShowLinkFields(linkIds_[at]);
    refreshing_ = false;
  });
}

void LinkUserFieldForm::ChangeTab(int tab) {
  Guarded([&] {
    refreshing_ = true;
    const bool toAll = tab == 1;
    // Saves under the id of the other tab, the one being left, and before the fill, so that the
    // new rows already show the typed values.
    SaveChangedUserFields(linkIds_[toAll ? 0 : 1]);
    if (toAll)
      FillAllLinksList();
    else
      FillLinksList();
    ClearMarks();
    ShowLinkFields(linkIds_[toAll ? 1 : 0]);
    allLinksMode_ = toAll;
    refreshing_ = false;
  });
}

// Keeps the text in fields_ and marks it; data_ gets it later from SaveChangedUserFields. Calls
// during a refresh are ignored, so filling the boxes does not mark them as changed.
void LinkUserFieldForm::EditField(int field, const std::string& text) {
  if (refreshing_ || ended_ || field < 1 || field > kUserFieldCount) return;
  const auto at = static_cast<std::size_t>(field - 1);
  changed_[at] = true;
  fields_[at] = text;
  // The current row's cell follows the box.
  const std::size_t tab = Tab(CurrentTab());
  // Field 2 has at = 1 and so goes to column 7 of the current row.
  if (currentRows_[tab] >= 0)
    lists_[tab].Rows()[static_cast<std::size_t>(currentRows_[tab])][LinkList::kFirstFieldColumn + at] = text;
  Refresh();
}

// Unlike the fields, a category is put on the plan's own link at once and does not wait for the
// window to end.
void LinkUserFieldForm::ChooseCategory(int category) {
  if (refreshing_ || category < 0 || category >= kCategoryCount) return;
  Guarded([&] {
    if (const Ref<Dispatch> link = FindLinkById(*plan_, CurrentLinkId()))
      PutValue(*link, "LinkCategory", {Variant::I4(category)});
    category_ = category;
    const std::size_t tab = Tab(CurrentTab());
    if (currentRows_[tab] >= 0)
      lists_[tab].Rows()[static_cast<std::size_t>(currentRows_[tab])][LinkList::kCategoryColumn] =
          std::to_string(category);
  });
}

void LinkUserFieldForm::SortList(int tab, int column) {
  const std::size_t at = Tab(tab);
  // The current link stays current in its new place.
  lists_[at].SortBy(column);
  // Rows have moved, so the current row is looked up again by link id; an empty list gives -1.
  currentRows_[at] = lists_[at].RowOf(linkIds_[at]);
  ++versions_[at];
  Refresh();
}

void LinkUserFieldForm::SelectedTaskChange(const Ref<Dispatch>& task) {
  Guarded([&] {
    SetSelectedTask(task);
    // The new task is only remembered here; ChangeTab fills the task's list from it on the way
    // back.
    if (allLinksMode_) return;
    // This can run inside MoveTask while refreshing_ is already set, so the former value is put
    // back and not simply false.
    const bool outer = refreshing_;
    refreshing_ = true;
    // linkIds_[0] still belongs to the former task's link, whose typed fields are saved before the
    // list is refilled.
    SaveChangedUserFields(linkIds_[0]);
    FillLinksList();
    ClearMarks();
    ShowLinkFields(linkIds_[0]);
    refreshing_ = outer;
  });
}

// A different plan ends the window, since data_ and both lists belong to plan_. A change of view
// within the same plan reads the task again.
void LinkUserFieldForm::SelectedViewChange(const Ref<Dispatch>& plan) {
  // Plans are told apart by their objects: two plans never saved share
  // the empty path.
  if (plan.Get() != plan_.Get()) {
    EndWindow();
    return;
  }
  Guarded([&] {
    const InvokeResult view = CallMember(*GetObjectValue(Application(), "ActivePlan"), "ActiveView",
                                         InvokeKind::PropertyGet);
    // Without a readable view, gantt_ and the selected task stay as they were.
    if (Failed(view.hr) || view.value.ObjectValue() == nullptr) return;
    const Ref<Dispatch> active(view.value.ObjectValue());
    // In any other view gantt_ is empty: ReadSelectedTask then finds no task and MoveTask does
    // nothing.
    gantt_ = IsGanttChart(active) ? active : Ref<Dispatch>();
    ReadSelectedTask();
  });
  // The step above may have failed and ended the window, so this is tested before the list is
  // refilled.
  if (!ended_) SelectedTaskChange(selectedTask_);
}

// Ends the window while the plan is still open, so that the link data can be saved into it.
void LinkUserFieldForm::PlanBeforeClose() { EndWindow(); }

void LinkUserFieldForm::MoveTask(int step) {
  Guarded([&] {
    if (!gantt_) return;
    refreshing_ = true;
    Variant row = Variant::I4(0);
    Variant col = Variant::I4(0);
    CallMethod(*gantt_, "GetActiveCell", {Variant::ByRef(row), Variant::ByRef(col)});
    const auto active = static_cast<std::int32_t>(row.IntValue());
    const std::int32_t rows = GetLong(*GetObjectValue(*GetObjectValue(*gantt_, "TaskList"), "Tasks"), "Count");
    const std::int32_t next = active + step;
    // A step past the first or last row is dropped; the active cell stays where it is.
    if (next >= 1 && next <= rows) {
      const Ref<Dispatch> before = selectedTask_;
      CallMethod(*gantt_, "SetActiveCell", {Variant::I4(next), Variant::I4(static_cast<std::int32_t>(col.IntValue()))});
      // The program reports the new task through SelectedTaskChange; a
      // program that does not is followed here.
      if (selectedTask_.Get() == before.Get()) {
        refreshing_ = false;
        const Ref<Dispatch> current = selectedTask_;
        ReadSelectedTask();
        const Ref<Dispatch> moved = selectedTask_;
        selectedTask_ = current;
        // The task just read is taken over through SelectedTaskChange, which also saves the typed
        // fields and refills the list.
        if (moved.Get() != current.Get()) SelectedTaskChange(moved);
      }
    }
    refreshing_ = false;
  });
}

// The form is made once and used again; its texts are loaded from data_ at each opening.
// EndFieldNames takes them over only if they were accepted.
FieldNamesWindow& LinkUserFieldForm::BeginFieldNames() {
  if (!fieldNames_) fieldNames_ = std::make_unique<FieldNamesForm>(Ref<Dispatch>(&Application()));
  fieldNames_->InitializeDescriptions(data_);
  return *fieldNames_;
}

void LinkUserFieldForm::EndFieldNames() {
  if (!fieldNames_ || !fieldNames_->Accepted()) return;
  Guarded([&] {
    const std::vector<std::string>& names = fieldNames_->Descriptions();
    // Names count from 0 and SetTitle from 1.
    for (std::size_t field = 0; field < names.size(); ++field) data_.SetTitle(static_cast<int>(field + 1), names[field]);
    // The titles are column headings in both lists, so both are built again.
    RefillLists();
  });
}

std::unique_ptr<CategoryNamesWindow> LinkUserFieldForm::BeginCategoryNames() {
  auto names = std::make_unique<CategoryNamesForm>(Ref<Dispatch>(&Application()), data_);
  names->InitializeDescriptions();
  return names;
}

void LinkUserFieldForm::EndCategoryNames(const CategoryNamesWindow& names) {
  if (!names.Accepted()) return;
  ++categoryVersion_;
  Guarded([&] { RefillLists(); });
}

void LinkUserFieldForm::ExportToExcel(IProgressWindow* progress) {
  Guarded([&] {
    // Puts typed fields into data_ and rebuilds the list of all links, which is the one exported,
    // whichever tab is showing.
    RefillLists();
    ExportLinkValues(*plan_, lists_[1], exportFolder_.empty() ? DocumentsFolder() : exportFolder_, progress);
  });
}

void LinkUserFieldForm::ImportFromExcel() {
  Guarded([&] {
    // Fields typed into the boxes are kept before the workbook's replace them.
    SaveChangedUserFields(CurrentLinkId());
    // Without this, RefillLists would save the old box texts again, over the imported values.
    ClearMarks();
    const std::string modules = GetText(Application(), "ExePath") + "/Modules";
    if (ImportLinkValues(*plan_, data_, modules)) RefillLists();
  });
}

// Saves the typed fields, rebuilds both lists from the plan and data_, and keeps the current link
// of each tab where it still exists.
void LinkUserFieldForm::RefillLists() {
  refreshing_ = true;
  const std::size_t tab = Tab(CurrentTab());
  SaveChangedUserFields(linkIds_[tab]);
  ClearMarks();
  // A copy is needed because both fills set linkIds_ to their first row.
  const std::array<std::string, 2> kept = linkIds_;
  FillAllLinksList();
  FillLinksList();
  for (std::size_t at = 0; at < 2; ++at) {
    const int row = kept[at].empty() ? -1 : lists_[at].RowOf(kept[at]);
    // A link that is gone leaves the first row current, as the fill set it.
    if (row >= 0) {
      linkIds_[at] = kept[at];
      currentRows_[at] = row;
    }
  }
  ShowLinkFields(linkIds_[tab]);
  refreshing_ = false;
}

void LinkUserFieldForm::Close() { EndWindow(); }

// Runs once, whatever ends the window: the link data is saved, the running mark cleared, the
// events disconnected and end_ called. ended_ is set first, so an event or message arriving
// meanwhile cannot start it again.
void LinkUserFieldForm::EndWindow() {
  if (ended_) return;
  ended_ = true;
  // A window that never started on a Gantt chart has no opened data to save.
  if (initialised_) {
    try {
      SaveChangedUserFields(CurrentLinkId());
      data_.Save(*plan_);
    } catch (const AutomationFailure& failure) {
      // A failed save is reported, but the window still closes and the events are still
      // disconnected.
      ShowLinkMessage(failure.Description());
    }
  }
  try {
    // A failure here is passed over so that the disconnecting below still happens.
    SetLinkWindowRunning(Application(), false);
  } catch (const AutomationFailure&) {
  }
  if (sink_) {
    sink_->Drop();
    if (application_ && application_->Events()) application_->Events()->Unadvise(cookie_);
    sink_ = Ref<LinkEventsSink>();
  }
  if (end_) end_();
}

}  // namespace quel::userfields
