// The Resources dialog's cost-distribution panel: its risk, the points
// grid's notices, the point buttons and the layout.
#include "document/resources/resource_risk_panel.h"

#include <algorithm>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/files/native/native_file_header.h"
#include "document/resources/cost_profile_file.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

// Works out the panel's rectangles and ties one borrowed risk to the points grid, the preview and
// the resource dialog. Notices from the grid enter through the callback set up in the constructor
// and go out again through the optional callbacks the window fills in. SetRisk merely stores the
// pointer, so Refresh has to follow before the grid and controls agree with it. Without a risk the
// panel hides its controls, and the point buttons do nothing.
ResourceRiskPanelLayout LayoutResourceRiskPanel(int clientWidth, int clientHeight, int gridLeft, int gridWidth,
                                                int buttonWidth, int buttonHeight, bool pointButtons) {
  constexpr int margin = kResourceRiskPanelMargin;
  ResourceRiskPanelLayout layout;
  layout.grid = {gridLeft, 0, gridLeft + gridWidth, clientHeight};
  const int freeWidth = clientWidth - gridWidth - margin;
  layout.buttonsShown = pointButtons;
  int frameLeft = layout.grid.right + margin;
  int frameWidth = freeWidth;
  if (pointButtons) {
    int top = 0;
    for (CanvasRect& button : layout.buttons) {
      button = {frameLeft, top, frameLeft + buttonWidth, top + buttonHeight};
      top += buttonHeight + margin;
    }
    // Right of the buttons, with the margin between; the client's right
    // edge bounds it.
    frameLeft = layout.buttons[1].right + margin;
    // With a client 400 wide, a grid of 150 at left 0 and buttons of 60, freeWidth is 245, the
    // buttons span 155 to 215, and the frame starts at 220 with width 180, ending at 400.
    frameWidth = freeWidth - buttonWidth - margin;
  }
  // A client too narrow for the grid and buttons gives a frame of zero width, not a reversed one.
  layout.frame = {frameLeft, 0, frameLeft + std::max(frameWidth, 0), clientHeight};
  layout.preview = layout.frame.Inflated(-2, -2);
  return layout;
}

// The callback captures this, so the panel has to stay at one address for as long as the grid may
// send notices.
ResourceRiskPanel::ResourceRiskPanel(CBrenmoDoc& document, IDeferredCalls& calls)
    : document_(document), grid_(calls, [this](RiskGridNotice notice) { Hear(notice); }) {}

bool ResourceRiskPanel::ShowsPointButtons() const { return risk_ != nullptr && IsPointType(risk_->m_nType); }

// onRefresh runs after the controls and the grid have taken the risk, so the window lays itself
// out from current state.
void ResourceRiskPanel::Refresh() {
  controls_ = risk_ != nullptr ? ShowDistributionControls(*risk_, grid_.Cells()) : HideDistributionControls();
  grid_.SetRisk(risk_);
  if (onRefresh) onRefresh();
  Preview();
}

void ResourceRiskPanel::Release() {
  if (risk_ == nullptr) return;
  // Cleared before Refresh, which then takes its hiding branch and hands the grid a null risk.
  risk_ = nullptr;
  shown_ = false;
  Refresh();
}

void ResourceRiskPanel::Preview() {
  if (onPreview) onPreview();
}

void ResourceRiskPanel::Hear(RiskGridNotice notice) {
  switch (notice) {
    case RiskGridNotice::Snapshot: EditBegins(); break;
    case RiskGridNotice::Preview: ValueChanged(); break;
    case RiskGridNotice::Commit: break;
    case RiskGridNotice::TypeChanged: RefreshRequested(); break;
  }
}

// Within this class the text serves as a mark that an edit has begun: ValueChanged does nothing
// while it is empty.
void ResourceRiskPanel::EditBegins() { noted_ = risk_ != nullptr ? FormatDistribution(*risk_, true) : std::string(); }

void ResourceRiskPanel::ValueChanged() {
  if (noted_.empty()) return;
  Preview();
  if (onGridsChanged) onGridsChanged();
}

void ResourceRiskPanel::RefreshRequested() {
  if (risk_ != nullptr) Refresh();
  Preview();
}

void ResourceRiskPanel::InsertPoint() {
  if (risk_ == nullptr) return;
  grid_.InsertPoint();
  Preview();
}

void ResourceRiskPanel::DeletePoint() {
  if (risk_ == nullptr) return;
  grid_.DeletePoint(document_.Context().Prompt());
  Preview();
}

// False covers no risk, a cancelled dialog and a failed save alike.
bool ResourceRiskPanel::SavePoints(IDefinitionDialogs& dialogs) {
  if (risk_ == nullptr) return false;
  const auto path = dialogs.NameDefinition(DocTypeRiskProfileDefinition);
  return path && SaveCostProfile(*risk_, *path, document_.Context());
}

bool ResourceRiskPanel::LoadPoints(IDefinitionDialogs& dialogs) {
  if (risk_ == nullptr) return false;
  bool loaded = false;
  if (const auto choice = dialogs.SelectDefinition(DocTypeRiskProfileDefinition, false))
    loaded = LoadCostProfile(*risk_, choice->path, document_.Context());
  // Cancel and No included, the controls show the risk as it now is.
  Refresh();
  return loaded;
}

}  // namespace quel
