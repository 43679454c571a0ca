#pragma once
// The risk factors module's windows as the program's module window port
// opens them: each shows its form over `parent` until the user closes it.
class QWidget;

namespace quel::riskfactors {

struct CommandChooserForm;
struct OptionsWindow;
class DrivingRisksForm;
class RiskFactorEditorForm;
class AssignRiskForm;

void ShowCommandChooser(CommandChooserForm& form, QWidget* parent);
void ShowRiskFactorOptions(OptionsWindow& window, QWidget* parent);
void ShowDrivingRisks(DrivingRisksForm& form, QWidget* parent);
void ShowRiskFactorEditor(RiskFactorEditorForm& form, QWidget* parent);
void ShowAssignRiskFactors(AssignRiskForm& form, QWidget* parent);

}  // namespace quel::riskfactors
