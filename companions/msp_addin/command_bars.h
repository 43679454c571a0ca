#pragma once
// The host's command bars as the add-in sees them: a collection of named
// bars (tool bars and the menu bar), each with its row, left position and
// visibility and its controls; a popup control carries a bar of its own.
// Controls are found again by type and tag, so an add-in that connects a
// second time reuses what it added before. The host's window shows them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// The control types by the host's numbers.
enum class ControlType { Button = 1, Popup = 10 };
// A button's style.
enum class ButtonStyle { Automatic = 0, Caption = 2 };

class CommandBar;

struct CommandBarControl {
  ControlType type = ControlType::Button;
  std::string parameter;
  std::string tag;
  std::string caption;
  bool beginGroup = false;
  bool enabled = true;
  bool visible = true;
  bool temporary = false;
  ButtonStyle style = ButtonStyle::Automatic;
  // The face picture's name; empty for the default face.
  std::string face;
  // The popup's own bar (popups only).
  std::unique_ptr<CommandBar> popup;
};

class CommandBar {
 public:
  explicit CommandBar(std::string name, bool temporary = false) : name_(std::move(name)), temporary_(temporary) {}

  const std::string& Name() const { return name_; }
  bool Temporary() const { return temporary_; }
  int rowIndex = 0;
  int left = 0;
  bool visible = true;

  const std::vector<std::unique_ptr<CommandBarControl>>& Controls() const { return controls_; }
  int Count() const { return static_cast<int>(controls_.size()); }
  // The first control of the type with that tag, here or (recursive) in
  // the popups below; null when none.
  CommandBarControl* FindControl(ControlType type, std::string_view tag, bool recursive) const;
  // A new control before the 1-based position `before` (0 or past the end:
  // at the end).
  CommandBarControl& AddControl(ControlType type, std::string_view parameter, int before, bool temporary);

 private:
  std::string name_;
  bool temporary_;
  std::vector<std::unique_ptr<CommandBarControl>> controls_;
};

class CommandBars {
 public:
  CommandBars();
  // The bar of that name; null when there is none.
  CommandBar* Item(std::string_view name) const;
  CommandBar& Add(std::string_view name, bool temporary);
  CommandBar& ActiveMenuBar() { return menuBar_; }
  const std::vector<std::unique_ptr<CommandBar>>& Bars() const { return bars_; }

 private:
  CommandBar menuBar_;
  std::vector<std::unique_ptr<CommandBar>> bars_;
};

}  // namespace quel
