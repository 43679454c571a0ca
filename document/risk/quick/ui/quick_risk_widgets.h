#pragma once
// Pieces the quick-risk dialogs share: the "Apply to:" group, a row of a
// percentage box with its labels, and the check of a box that shows the
// refusal and puts the focus on the box.
#include <QString>

#include <string>

class QBoxLayout;
class QDialog;
class QGridLayout;
class QPushButton;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace quel {

class ApplicationContext;
struct QuickRiskScopeChoice;
class QuickRiskSpinEdit;

// The group with "&All tasks in the plan", "All &filtered tasks" and
// "&Selected tasks only" in `buttons`, set to the choice.
QGroupBox* MakeQuickRiskScopeGroup(QWidget* parent, const QuickRiskScopeChoice& choice, QRadioButton* buttons[3]);
// The position of the checked button of the three (0 when none is).
int CheckedButtonIndex(QRadioButton* const buttons[3]);

// A labelled percentage box in the grid's next row: label, box, unit text.
QuickRiskSpinEdit* AddQuickRiskPercentRow(QGridLayout& grid, const QString& label, const QString& unit,
                                          int stepMinimum, int stepMaximum, int value);

// The dialog's note, then OK, Cancel and the Help button of the topic,
// hidden as in the dialogs' templates; returns the Help button.
QPushButton* AddQuickRiskDialogEnd(QDialog& dialog, QBoxLayout& layout, const QString& note, ApplicationContext& context,
                                   const char* helpTopic);

// Shows a refusal (empty: none) and focuses the control; true when shown.
bool RefuseQuickRisk(ApplicationContext& context, const std::string& message, QWidget* focus);

}  // namespace quel
