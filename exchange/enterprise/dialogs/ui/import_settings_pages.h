#pragma once
// The six pages of "Varendel Import Settings": General, Tasks,
// Probabilistic, Resources and Costs, Activity Codes and User Defined
// Fields, each laid out in dialog units like its template, showing its
// engine page and running that page's own logic on the user's clicks.
// Escape inside a page closes nothing.
#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel::enterprise {

class CVantryImportUDFMappings;
struct ChoiceListPage;
class ItemListWidget;
class MappingComboBox;

class ImportSettingsPage : public QWidget {
 public:
  ImportSettingsPage(int width, int height, QWidget* parent);
  // Model to controls, and controls to model.
  virtual void Load() = 0;
  virtual void Store() = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Places a control by its template rectangle (dialog units).
  template <typename Control>
  Control* Put(Control* control, int x, int y, int width, int height) {
    Place(control, x, y, width, height);
    return control;
  }
  QLabel* Label(const char* text, int x, int y, int width, int height);
  QGroupBox* Group(const char* text, int x, int y, int width, int height);

 private:
  void Place(QWidget* control, int x, int y, int width, int height);
  int baseX_ = 6;
  int baseY_ = 13;
};

class CVantryImportSettingsGeneral final : public ImportSettingsPage {
 public:
  CVantryImportSettingsGeneral(CVantryImportUDFMappings& model, QWidget* parent);
  void Load() override;
  void Store() override;
  QRadioButton* Unit(int unit) const { return units_[static_cast<std::size_t>(unit)]; }
  QLineEdit* HoursBox() const { return hours_; }
  QCheckBox* WbsBox() const { return wbs_; }
  QLabel* WorkspaceLabel() const { return workspace_; }
  QPushButton* SelectWorkspaceButton() const { return select_; }

 private:
  void SelectWorkspace();
  CVantryImportUDFMappings& model_;
  std::array<QRadioButton*, 3> units_{};
  QLabel* oneDay_;
  QLineEdit* hours_;
  QLabel* hoursLabel_;
  QCheckBox* wbs_;
  QLabel* workspace_;
  QPushButton* select_;
};

class CVantryImportUDFDur final : public ImportSettingsPage {
 public:
  CVantryImportUDFDur(CVantryImportUDFMappings& model, QWidget* parent);
  void Load() override;
  void Store() override;
  QCheckBox* DistributionBox() const { return distribution_; }
  MappingComboBox* Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
  QRadioButton* DaysButton() const { return days_; }
  QRadioButton* HoursButton() const { return hours_; }
  QCheckBox* PrefixBox() const { return prefix_; }

 private:
  CVantryImportUDFMappings& model_;
  QCheckBox* distribution_;
  std::array<QLabel*, 3> rangeLabels_{};
  std::array<MappingComboBox*, 5> boxes_{};  // minimum, most likely, maximum, function, correlation
  QRadioButton* days_;
  QRadioButton* hours_;
  QCheckBox* prefix_;
};

class CVantryImportUDFProb final : public ImportSettingsPage {
 public:
  CVantryImportUDFProb(CVantryImportUDFMappings& model, QWidget* parent);
  void Load() override;
  void Store() override;
  MappingComboBox* ExistsBox() const { return exists_; }
  MappingComboBox* BranchingBox() const { return branching_; }

 private:
  CVantryImportUDFMappings& model_;
  MappingComboBox* exists_;
  MappingComboBox* branching_;
};

class CVantryImportUDFCosts final : public ImportSettingsPage {
 public:
  CVantryImportUDFCosts(CVantryImportUDFMappings& model, QWidget* parent);
  void Load() override;
  void Store() override;
  QRadioButton* Option(int option) const { return options_[static_cast<std::size_t>(option)]; }
  QCheckBox* DistributionBox(int group) const { return groups_[static_cast<std::size_t>(group)].distribution; }
  MappingComboBox* RangeBox(int group, int range) const {
    return groups_[static_cast<std::size_t>(group)].ranges[static_cast<std::size_t>(range)];
  }
  QRadioButton* CostType(int group, int type) const {
    return groups_[static_cast<std::size_t>(group)].types[static_cast<std::size_t>(type)];
  }
  MappingComboBox* FunctionBox() const { return function_; }

 private:
  struct GroupWidgets {
    QGroupBox* box = nullptr;
    QButtonGroup* typeGroup = nullptr;
    std::array<QRadioButton*, 3> types{};
    std::array<QLabel*, 3> typeLabels{};
    QLabel* distributionLabel = nullptr;
    QCheckBox* distribution = nullptr;
    std::array<QLabel*, 3> rangeLabels{};
    std::array<MappingComboBox*, 3> ranges{};
  };
  CVantryImportUDFMappings& model_;
  std::array<QRadioButton*, 3> options_{};
  std::array<GroupWidgets, 4> groups_{};
  QLabel* functionLabel_;
  MappingComboBox* function_;
};

// "Activity Codes" and "User Defined Fields".
class ChoiceListPageWidget final : public ImportSettingsPage {
 public:
  ChoiceListPageWidget(ChoiceListPage& page, bool codeTypes, QWidget* parent);
  void Load() override;
  void Store() override;
  ItemListWidget* Available() const { return available_; }
  ItemListWidget* Selected() const { return selected_; }
  QPushButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }  // > < >> <<

 private:
  void Run(void (*step)(ChoiceListPage&));
  ChoiceListPage& page_;
  ItemListWidget* available_;
  ItemListWidget* selected_;
  std::array<QPushButton*, 4> buttons_{};
};

}  // namespace quel::enterprise
