/*
 * Puts the table's commands on a tool bar and in a menu, and turns clicks back into table rows for
 * the runner. Connecting looks each bar and control up before adding it, then keeps raw pointers
 * to the bar and popup, which the host's collection owns and must keep alive until disconnection.
 * The tool bar pointer is also the connected state: without it, clicks and layout saving do
 * nothing. Standard exceptions from connecting and from clicks end as error records instead of
 * reaching the host.
 */
#include "companions/msp_addin/connect_msp.h"

#include <charconv>
#include <exception>

#include "companions/common/application_settings.h"
#include "companions/msp_addin/command_bars.h"
#include "companions/msp_addin/err_debug.h"
#include "core/text.h"

namespace quel {

namespace {

constexpr char kLayoutSection[] = "Persistent";

// The leading number of a stored text, as the layout keys are read.
int LeadingNumber(const std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos)
    return 0;
  double value = 0;
  const char* first = text.data() + start;
  std::from_chars(first, text.data() + text.size(), value);
  // The cast truncates, so half is added away from zero first: "9.6" becomes 10 and "-2.5" becomes
  // -3. Text without a number leaves the value at 0.
  return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

bool StoredBoolean(const std::string& text) {
  if (EqualsNoCase(text, "True"))
    return true;
  if (EqualsNoCase(text, "False"))
    return false;
  // Other text is read as a number: "-1" and "1" are true, "0" and unreadable text are false.
  return LeadingNumber(text) != 0;
}

std::string WithoutAmpersands(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c != '&')
      plain += c;
  }
  return plain;
}

void ShowHandlerError(IPrompt& prompt, const std::exception& error, const char* label) {
  // Not logged at this point, because Display logs it as an error; passing true would write it
  // twice.
  MakeErrorRecord(0, error.what(), "", label, false).Display(kErrEventError, prompt);
}

// Sets what a button of the table shows; the face is its picture's name.
void DressButton(CommandBarControl& control, const AddinCommandRow& row) {
  control.caption = std::string(row.caption);
  if (row.face.empty())
    control.style = ButtonStyle::Caption;
  else
    control.face = std::string(row.face);
  control.beginGroup = row.beginGroup;
  control.enabled = true;
}

}  // namespace

ConnectMSP::ConnectMSP(IPrompt& prompt, ApplicationSettings& settings, std::filesystem::path addinFolder,
                       CommandRunner runner)
    : prompt_(prompt), store_(settings), addinFolder_(std::move(addinFolder)), runner_(std::move(runner)) {}

void ConnectMSP::AddinInstance_OnConnection(CommandBars& bars) {
  try {
    ConnectToolBar(bars);
    ConnectMenu(bars.ActiveMenuBar());
  } catch (const std::exception& error) {
    ShowHandlerError(prompt_, error, "Connect.AddinInstance_OnConnection");
  }
}

void ConnectMSP::ConnectToolBar(CommandBars& bars) {
  const std::string name(kAddinTitle);
  CommandBar* bar = bars.Item(name);
  if (!bar) {
    bar = &bars.Add(name, true);
    const std::string app(kAddinTitle);
    // The stored layout goes only to a bar just made; one the host still has keeps its present
    // place.
    bar->rowIndex = LeadingNumber(store_.GetSetting(app, kLayoutSection, name + ".RowIndex", "9"));
    bar->left = LeadingNumber(store_.GetSetting(app, kLayoutSection, name + ".Left", "0"));
    bar->visible = StoredBoolean(store_.GetSetting(app, kLayoutSection, name + ".Visible", "True"));
  }
  toolBar_ = bar;
  for (const AddinCommandRow& row : AddinCommandTable()) {
    if (!row.onToolbar)
      continue;
    CommandBarControl* control = bar->FindControl(ControlType::Button, row.name, false);
    if (!control) {
      control = &bar->AddControl(ControlType::Button, row.name, 0, false);
      control->tag = std::string(row.name);
    }
    // Reused buttons are dressed again too, so they follow the current table.
    DressButton(*control, row);
  }
}

void ConnectMSP::ConnectMenu(CommandBar& menuBar) {
  const std::string caption(kAddinTitle);
  const std::string tag = WithoutAmpersands(caption);
  CommandBarControl* popup = menuBar.FindControl(ControlType::Popup, tag, false);
  // With ten menus Count() - 1 is 9, so the popup goes ahead of the ninth; with a single menu it
  // is 0, which appends.
  if (!popup) {
    // Before the bar's last two menus (the host's Window and Help).
    popup = &menuBar.AddControl(ControlType::Popup, caption, menuBar.Count() - 1, true);
    popup->tag = tag;
    popup->caption = caption;
  }
  menu_ = popup;
  for (const AddinCommandRow& row : AddinCommandTable()) {
    if (!row.onMenu)
      continue;
    // The popup's tag as prefix keeps a menu button's tag apart from the tool bar button of the
    // same row.
    const std::string buttonTag = popup->tag + ":" + std::string(row.name);
    CommandBarControl* control = popup->popup->FindControl(ControlType::Button, buttonTag, true);
    if (!control) {
      control = &popup->popup->AddControl(ControlType::Button, row.name, 0, true);
      control->tag = buttonTag;
    }
    control->caption = std::string(row.caption);
    control->face = std::string(row.face);
    control->beginGroup = row.beginGroup;
    control->enabled = true;
  }
  popup->visible = true;
}

// Saving comes first because it reads the bar through the pointer cleared after it.
void ConnectMSP::AddinInstance_OnDisconnection() {
  SaveToolBarLayout();
  toolBar_ = nullptr;
  menu_ = nullptr;
}

void ConnectMSP::SaveToolBarLayout() {
  if (!toolBar_)
    return;
  const std::string app(kAddinTitle);
  const std::string name = toolBar_->Name();
  const std::pair<std::string, std::string> values[] = {
      {".Visible", toolBar_->visible ? "True" : "False"},
      {".Left", std::to_string(toolBar_->left)},
      {".RowIndex", std::to_string(toolBar_->rowIndex)},
  };
  // One failed save is recorded and the next still runs.
  for (const auto& [suffix, value] : values) {
    if (!store_.SaveSetting(app, kLayoutSection, name + suffix, value))
      MakeErrorRecord(0, store_.LastError(), "", "clsToolBar.Disconnect", true);
  }
}

void ConnectMSP::ToolBar_ButtonClick(const CommandBarControl& button) { Route(button, false); }
void ConnectMSP::MenuBar_ButtonClick(const CommandBarControl& button) { Route(button, true); }

void ConnectMSP::Route(const CommandBarControl& button, bool fromMenu) {
  if (!IsConnected())
    return;
  try {
    // Read on each click and ahead of the runner, so the command works with the present
    // initialisation file.
    LoadAddinSettings(settings_, addinFolder_, prompt_);
    for (const AddinCommandRow& row : AddinCommandTable()) {
      // Captions must agree in letter case and ampersands. The first such row shown on the clicked
      // surface runs, and a caption without a row does nothing.
      if (row.caption == button.caption && (fromMenu ? row.onMenu : row.onToolbar)) {
        runner_(row);
        return;
      }
    }
  } catch (const std::exception& error) {
    ShowHandlerError(prompt_, error, fromMenu ? "Connect.MenuBar_ButtonClick" : "Connect.ToolBar_ButtonClick");
  }
}

}  // namespace quel
