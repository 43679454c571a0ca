#pragma once
// What the application object keeps and engine code reads: the last error
// text, folders, the profile, the clock, the prompt, the user's locale and the
// name tables loaded at start. The Qt application owns one; each test builds
// its own. There is no global instance.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/application_events.h"
#include "core/clock.h"
#include "core/prompt.h"
#include "core/user_locale.h"

class Profile;

class ApplicationContext {
 public:
  // A context with the system clock, a headless prompt, no profile and the
  // default locale; callers replace what they need.
  ApplicationContext();
  ~ApplicationContext();
  ApplicationContext(const ApplicationContext&) = delete;
  ApplicationContext& operator=(const ApplicationContext&) = delete;

  // Fills the name tables below from the string table; the application does
  // this once at start, before any engine code reads them.
  void LoadNameTables();


  IPrompt& Prompt() { return *prompt_; }
  void SetPrompt(std::shared_ptr<IPrompt> prompt) { prompt_ = std::move(prompt); }
  const IClock& Clock() const { return *clock_; }
  void SetClock(std::shared_ptr<IClock> clock) { clock_ = std::move(clock); }
  // The profile may be absent (tests of code that never reads it).
  Profile* GetProfile() const { return profile_.get(); }
  void SetProfile(std::shared_ptr<Profile> profile) { profile_ = std::move(profile); }

  // The last error text, written by every error report and read back by
  // automation callers.
  std::string m_strLastError;
  // The folder of the program, without a trailing separator.
  std::filesystem::path m_strProgramFolder;
  // The "OtherPath" option: where style sheets and other files are looked up first.
  std::filesystem::path m_strOtherPath;
  UserLocale locale;
  // Month abbreviations: index 0 empty, 1-12 the months.
  std::array<std::string, 13> monthNames;
  // Lower-case names of task types 0-5.
  std::array<std::string, 6> lowerTaskTypeNames;
  // The application events; automation objects listen here.
  quel::ApplicationEventHub events;

 private:
  std::shared_ptr<IPrompt> prompt_;
  std::shared_ptr<IClock> clock_;
  std::shared_ptr<Profile> profile_;
};
