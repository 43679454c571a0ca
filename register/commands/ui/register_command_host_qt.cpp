#include "register/commands/ui/register_command_host_qt.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <algorithm>
#include <map>
#include <sstream>

#include "core/app/clipboard_port.h"
#include "document/brenmo_doc.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/commands/risk_id_dialog.h"
#include "register/commands/ui/exposure_dialog.h"
#include "register/commands/ui/register_definition_dialogs.h"
#include "register/commands/ui/register_options_dialog.h"
#include "register/fields/user_fields_dialog.h"
#include "register/rbs/risk_register_rbs.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

RegisterCommandHostQt::RegisterCommandHostQt(QWidget& window, CRiskRegisterDlg& dlg, const RegisterAppServices& services)
    : window_(window), dlg_(dlg), services_(services) {}

bool RegisterCommandHostQt::RunOptionsDialog(RR2Options& options) {
  CRR2OptionsDlg dialog(*dlg_.m_pDoc, options, &window_);
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.Options();
  return true;
}

bool RegisterCommandHostQt::RunBreakdownDialog(CRiskRegisterRBS& editor) {
  CRiskRegisterRBSDialog dialog(editor, &window_);
  return dialog.exec() == QDialog::Accepted;
}

bool RegisterCommandHostQt::RunUserFieldsDialog(CRiskRegisterUserFieldsDlg& editor) {
  CRiskRegisterUserFieldsDialog dialog(editor, &window_);
  return dialog.exec() == QDialog::Accepted;
}

bool RegisterCommandHostQt::RunRiskIdDialog(CRiskRegisterRiskID& editor) {
  CRiskRegisterRiskIDDialog dialog(editor, &window_);
  return dialog.exec() == QDialog::Accepted;
}

bool RegisterCommandHostQt::RunExposureDialog(CRiskRegisterBuildExposureDlg& builder) {
  CRiskRegisterBuildExposureDialog dialog(builder, &window_);
  return dialog.exec() == QDialog::Accepted;
}

void RegisterCommandHostQt::DiscardPlansAt(const std::filesystem::path& plan) {
  if (services_.plans != nullptr) services_.plans->DiscardPlansAt(plan);
}

void RegisterCommandHostQt::GiveWindows(CBrenmoDoc& plan) {
  if (services_.plans != nullptr) services_.plans->GiveWindows(plan);
}

void RegisterCommandHostQt::OpenBuiltPlan(const std::filesystem::path& plan) {
  if (services_.plans != nullptr) services_.plans->OpenBuiltPlan(plan);
}

std::filesystem::path RegisterCommandHostQt::PromptExportFile() {
  if (services_.fileDialogs == nullptr || services_.folders == nullptr) return {};
  CFilePrompt prompt(dlg_.m_pDoc->Context(), *services_.fileDialogs, *services_.folders);
  return prompt.PromptSave(DocTypeRiskRegisterSave, "", "", -1).path;
}

FilePromptResult RegisterCommandHostQt::PromptImportFile() {
  if (services_.fileDialogs == nullptr || services_.folders == nullptr) return {};
  CFilePrompt prompt(dlg_.m_pDoc->Context(), *services_.fileDialogs, *services_.folders);
  return prompt.PromptOpen(DocTypeRiskRegisterLoad, "", "", -1);
}

IModulePort& RegisterCommandHostQt::Modules() {
  return services_.modules != nullptr ? *services_.modules : noModules_;
}

GridWidget* RegisterCommandHostQt::FocusedGrid() const {
  for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (auto* grid = dynamic_cast<GridWidget*>(widget)) return window_.isAncestorOf(grid) ? grid : nullptr;
  }
  return nullptr;
}

bool RegisterCommandHostQt::CopyFocusedGrid() {
  GridWidget* grid = FocusedGrid();
  if (grid == nullptr || services_.clipboard == nullptr) return false;
  CopyTextToClipboard(*services_.clipboard, GridSelectionText(*grid));
  return true;
}

bool RegisterCommandHostQt::PasteFocusedGrid() {
  GridWidget* grid = FocusedGrid();
  if (grid == nullptr || services_.clipboard == nullptr) return false;
  return PasteGridText(*grid, GetClipboardText(*services_.clipboard));
}

void RegisterCommandHostQt::RefreshPages() {
  dlg_.UpdateMenu();
  window_.update();
}

std::string GridSelectionText(GridWidget& grid) {
  const GridCellModel& cells = grid.ItemModel().Cells();
  std::map<int, std::map<int, std::string>> rows;
  const QModelIndexList selected = grid.selectionModel() != nullptr ? grid.selectionModel()->selectedIndexes() : QModelIndexList();
  for (const QModelIndex& index : selected) rows[index.row()][index.column()] = cells.GetItemText(index.row(), index.column());
  const QModelIndex current = grid.currentIndex();
  if (rows.empty() && current.isValid()) rows[current.row()][current.column()] = cells.GetItemText(current.row(), current.column());
  std::string text;
  for (const auto& [row, columns] : rows) {
    bool firstCell = true;
    for (const auto& [column, cell] : columns) {
      if (!firstCell) text += '\t';
      text += cell;
      firstCell = false;
    }
    text += "\r\n";
  }
  return text;
}

bool PasteGridText(GridWidget& grid, const std::string& text) {
  GridCellModel& cells = grid.ItemModel().Cells();
  const QModelIndex start = grid.currentIndex();
  if (!start.isValid()) return false;
  bool taken = false;
  std::istringstream lines(text);
  std::string line;
  for (int row = start.row(); std::getline(lines, line) && row < cells.RowCount(); ++row) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string cell;
    for (int column = start.column(); std::getline(fields, cell, '\t') && column < cells.ColumnCount(); ++column)
      if (cells.IsCellEditable(row, column) && cells.CommitText(row, column, cell)) taken = true;
  }
  grid.ItemModel().Refresh();
  return taken;
}

}  // namespace quel
