#include "app/shell/toolbar_customization.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/menu_definitions.h"
#include "platform/profile/profile_text_codec.h"

namespace quel {

namespace {

constexpr int kFirstModuleCommand = 55000;
constexpr int kLastModuleCommand = 57000;
constexpr std::string_view kToolbarLine = "toolbar";
constexpr std::string_view kButtonLine = "button";
constexpr std::string_view kSeparatorLine = "separator";

void CollectCommands(const std::vector<MenuEntry>& entries, std::vector<ToolbarButtonRecord>& commands) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Popup) {
      CollectCommands(entry.children, commands);
    } else if (entry.kind == MenuEntry::Kind::Command && MayGoOnToolbar(entry.id)) {
      const bool known = std::any_of(commands.begin(), commands.end(),
                                     [&entry](const ToolbarButtonRecord& command) { return command.id == entry.id; });
      if (!known) commands.push_back({entry.id, ButtonTextOf(entry.text), 0});
    }
  }
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::optional<int> ParseStoredNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One line of the stored form; false when it cannot be used.
class StoredToolbarsReader {
 public:
  StoredToolbarsReader(const std::vector<int>& applicationToolbars, std::vector<StoredToolbar>& toolbars)
      : applicationToolbars_(applicationToolbars), toolbars_(toolbars) {}

  bool Read(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields[0] == kToolbarLine && fields.size() == 3) return ReadToolbar(fields);
    // Buttons of a toolbar that was left out go with it.
    if (fields[0] == kButtonLine && fields.size() == 4) return current_ != nullptr && ReadButton(fields);
    if (fields[0] == kSeparatorLine && fields.size() == 1 && current_ != nullptr) {
      current_->buttons.push_back({});
      return true;
    }
    return false;
  }

 private:
  bool ReadToolbar(const std::vector<std::string_view>& fields) {
    current_ = nullptr;
    const std::optional<int> id = ParseStoredNumber(fields[1]);
    const std::optional<std::string> name = UnescapeProfileText(fields[2]);
    if (!id || !name) return false;
    const bool user = UserToolbarIndex(*id) >= 0;
    if (!user && std::find(applicationToolbars_.begin(), applicationToolbars_.end(), *id) == applicationToolbars_.end())
      return false;
    if (std::any_of(toolbars_.begin(), toolbars_.end(), [&id](const StoredToolbar& bar) { return bar.id == *id; }))
      return false;
    StoredToolbar toolbar{*id, {}, {}};
    if (user) {
      std::vector<std::string> others;
      for (const StoredToolbar& bar : toolbars_)
        if (UserToolbarIndex(bar.id) >= 0) others.push_back(bar.name);
      toolbar.name = TrimToolbarName(*name);
      if (CheckToolbarName(toolbar.name, others) != ToolbarNameProblem::None) return false;
    }
    toolbars_.push_back(std::move(toolbar));
    current_ = &toolbars_.back();
    return true;
  }

  bool ReadButton(const std::vector<std::string_view>& fields) {
    const std::optional<int> id = ParseStoredNumber(fields[1]);
    const std::optional<int> macro = ParseStoredNumber(fields[2]);
    std::optional<std::string> text = UnescapeProfileText(fields[3]);
    if (!id || !macro || !text || text->empty() || !MayGoOnToolbar(*id)) return false;
    current_->buttons.push_back({*id, std::move(*text), *macro > 0 ? 1 : 0});
    return true;
  }

  const std::vector<int>& applicationToolbars_;
  std::vector<StoredToolbar>& toolbars_;
  StoredToolbar* current_ = nullptr;
};

}  // namespace

int UserToolbarCommand(int index) { return kFirstUserToolbarCommand + index; }

int UserToolbarIndex(int command) {
  const int index = command - kFirstUserToolbarCommand;
  return index >= 0 && index < kUserToolbarLimit ? index : -1;
}

bool MayGoOnToolbar(int command) {
  if (command <= 0 || command == kUserToolbarListPlaceholder || UserToolbarIndex(command) >= 0) return false;
  if (command >= commands::kFileRecentFirst && command < commands::kFileRecentFirst + commands::kFileRecentCount)
    return false;
  return command < kFirstModuleCommand || command > kLastModuleCommand;
}

std::string ButtonTextOf(std::string_view menuText) {
  menuText = menuText.substr(0, menuText.find('\t'));
  std::string text;
  for (std::size_t i = 0; i < menuText.size(); ++i) {
    // "&&" stands for one '&'; a single '&' only marks the access key.
    if (menuText[i] == '&') {
      if (i + 1 < menuText.size() && menuText[i + 1] == '&') text += menuText[++i];
      continue;
    }
    text += menuText[i];
  }
  return text;
}

std::vector<CustomizeCategory> CustomizeCategories(const std::vector<const MenuDefinition*>& menus) {
  std::vector<CustomizeCategory> categories;
  for (const MenuDefinition* menu : menus) {
    for (const MenuEntry& popup : menu->popups) {
      const std::string name = ButtonTextOf(popup.text);
      auto category = std::find_if(categories.begin(), categories.end(),
                                   [&name](const CustomizeCategory& c) { return c.name == name; });
      if (category == categories.end()) category = categories.insert(categories.end(), {name, {}});
      CollectCommands(popup.children, category->commands);
    }
  }
  std::erase_if(categories, [](const CustomizeCategory& c) { return c.commands.empty(); });
  // The user category: buttons that run the macros of plans.
  categories.push_back(
      {LoadResString(kStrMacrosCategory), {{kMacroButtonCommand, LoadResString(kStrMacroButton), 1}}});
  return categories;
}

std::vector<ToolbarButtonRecord> DefaultButtons(const ToolbarDefinition& definition) {
  std::vector<ToolbarButtonRecord> buttons;
  for (const ToolbarButton& button : definition.buttons) buttons.push_back({button.id, button.text, 0});
  return buttons;
}

std::string TrimToolbarName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(name.substr(first, name.find_last_not_of(" \t") - first + 1));
}

ToolbarNameProblem CheckToolbarName(std::string_view name, const std::vector<std::string>& others) {
  const std::string trimmed = TrimToolbarName(name);
  if (trimmed.empty()) return ToolbarNameProblem::Empty;
  const bool taken = std::any_of(others.begin(), others.end(),
                                 [&trimmed](const std::string& other) { return SameIgnoringCase(other, trimmed); });
  return taken ? ToolbarNameProblem::Taken : ToolbarNameProblem::None;
}

std::string ToolbarNameProblemText(ToolbarNameProblem problem, std::string_view name) {
  switch (problem) {
    case ToolbarNameProblem::None: return {};
    case ToolbarNameProblem::Empty: return LoadResString(kStrToolbarNameEmpty);
    case ToolbarNameProblem::Taken: return Format(LoadResString(kStrToolbarNameTaken), TrimToolbarName(name));
  }
  return {};
}

std::string DefaultUserToolbarName(const std::vector<std::string>& taken) {
  for (int n = 1;; ++n) {
    std::string name = Format(LoadResString(kStrUserToolbarDefaultName), n);
    if (CheckToolbarName(name, taken) == ToolbarNameProblem::None) return name;
  }
}

int FreeUserToolbarIndex(const std::vector<int>& used) {
  for (int index = 0; index < kUserToolbarLimit; ++index)
    if (std::find(used.begin(), used.end(), index) == used.end()) return index;
  return -1;
}

std::string WriteStoredToolbars(const std::vector<StoredToolbar>& toolbars) {
  std::string text;
  for (const StoredToolbar& toolbar : toolbars) {
    text += std::string(kToolbarLine) + '\t' + std::to_string(toolbar.id) + '\t' + EscapeProfileValueText(toolbar.name) +
            '\n';
    for (const ToolbarButtonRecord& button : toolbar.buttons) {
      if (button.id == 0) {
        text += std::string(kSeparatorLine) + '\n';
        continue;
      }
      text += std::string(kButtonLine) + '\t' + std::to_string(button.id) + '\t' + std::to_string(button.macro) + '\t' +
              EscapeProfileValueText(button.text) + '\n';
    }
  }
  return text;
}

StoredToolbarsRead ReadStoredToolbars(std::string_view text, const std::vector<int>& applicationToolbars) {
  StoredToolbarsRead read;
  // The toolbars are filled in place: room for every line keeps the reader's
  // pointer to the current one valid.
  read.toolbars.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  StoredToolbarsReader reader(applicationToolbars, read.toolbars);
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!reader.Read(line)) read.unreadLines.push_back(number);
  }
  return read;
}

}  // namespace quel
