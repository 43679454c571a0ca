#pragma once
// The state of "Link Categories and User Fields": its plan and Gantt chart,
// the selected task, the two lists with their current links, the fields
// typed since a link was shown (written to that link when another is
// shown), and the program's three events it follows. Its end saves the
// link data into its own plan, clears the "running" mark and closes the
// window. A failing call into the program is shown and ends the window the
// same way.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_lists.h"
#include "modules/user_field_linker/link_user_field_window.h"

namespace quel::userfields {

class LinkEventsSink;
class FieldNamesForm;

inline constexpr const char* kModuleTitle = "Link User Fields";

class LinkUserFieldForm final : public LinkUserFieldWindow {
 public:
  // Without an application the program's own is made on first use.
  explicit LinkUserFieldForm(Ref<Dispatch> application = nullptr);
  ~LinkUserFieldForm() override;

  // The start-up: false (after saying so) when the active view is not the
  // Gantt chart.
  bool Start();

  void SetWindowCalls(std::function<void()> refresh, std::function<void()> end) override;
  std::string TaskText() const override { return taskText_; }
  bool PreviousEnabled() const override { return selectedTask_ != nullptr; }
  bool NextEnabled() const override { return selectedTask_ != nullptr; }
  int CurrentTab() const override { return allLinksMode_ ? 1 : 0; }
  const LinkList& List(int tab) const override { return lists_[Tab(tab)]; }
  unsigned ListVersion(int tab) const override { return versions_[Tab(tab)]; }
  int CurrentRow(int tab) const override { return currentRows_[Tab(tab)]; }
  std::vector<std::string> Titles() const override { return data_.Titles(); }
  std::string FieldText(int field) const override;
  bool FieldsEnabled() const override { return fieldsEnabled_; }
  std::vector<std::string> CategoryEntries() const override;
  int CategoryIndex() const override { return category_; }

  void ChooseRow(int tab, int row) override;
  void ChangeTab(int tab) override;
  void EditField(int field, const std::string& text) override;
  void ChooseCategory(int category) override;
  void SortList(int tab, int column) override;
  void PreviousTask() override { MoveTask(-1); }
  void NextTask() override { MoveTask(+1); }
  FieldNamesWindow& BeginFieldNames() override;
  void EndFieldNames() override;
  std::unique_ptr<CategoryNamesWindow> BeginCategoryNames() override;
  void EndCategoryNames(const CategoryNamesWindow& names) override;
  unsigned CategoryVersion() const override { return categoryVersion_; }
  void ExportToExcel(IProgressWindow* progress) override;
  void ImportFromExcel() override;
  // Where the export saves its workbook: the user's documents folder
  // unless set.
  void SetExportFolder(std::filesystem::path folder) { exportFolder_ = std::move(folder); }
  void Close() override;
  bool Ended() const override { return ended_; }

  // The program's events.
  void SelectedTaskChange(const Ref<Dispatch>& task);
  void SelectedViewChange(const Ref<Dispatch>& plan);
  void PlanBeforeClose();

  const LinkData& Data() const { return data_; }
  const std::string& CurrentLinkId() const { return linkIds_[allLinksMode_ ? 1 : 0]; }

 private:
  static std::size_t Tab(int tab) { return tab == 1 ? 1 : 0; }
  Dispatch& Application();
  // Runs a step; a failing call is shown, then the window ends.
  void Guarded(const std::function<void()>& step);
  void EndWindow();
  void FillLinksList();
  void FillAllLinksList();
  void ShowLinkFields(const std::string& linkId);
  void SaveChangedUserFields(const std::string& linkId);
  void ClearMarks() { changed_.fill(false); }
  void ReadSelectedTask();
  void SetSelectedTask(const Ref<Dispatch>& task);
  void MoveTask(int step);
  void Refresh();
  // Both lists filled again, their current links kept where they remain.
  void RefillLists();

  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> gantt_;
  Ref<Dispatch> selectedTask_;
  Ref<LinkEventsSink> sink_;
  std::uint32_t cookie_ = 0;
  LinkData data_;
  std::array<LinkList, 2> lists_;
  std::array<unsigned, 2> versions_{0, 0};
  unsigned categoryVersion_ = 0;
  std::unique_ptr<FieldNamesForm> fieldNames_;
  std::filesystem::path exportFolder_;
  std::array<int, 2> currentRows_{-1, -1};
  std::array<std::string, 2> linkIds_;
  std::array<std::string, kUserFieldCount> fields_;
  std::array<bool, kUserFieldCount> changed_{};
  std::string taskText_;
  int category_ = -1;
  bool fieldsEnabled_ = false;
  bool allLinksMode_ = false;
  bool initialised_ = false;
  bool refreshing_ = false;
  bool ended_ = false;
  std::function<void()> refresh_;
  std::function<void()> end_;
};

// The "running" mark: "true" exactly while the window is open.
bool LinkWindowRunning(Dispatch& application);
void SetLinkWindowRunning(Dispatch& application, bool running);

}  // namespace quel::userfields
