#pragma once
// Times the steps of an XML read into the profile section "Import\xml", one
// value "HH:MM:SS" per step name.
#include <chrono>
#include <string_view>

namespace quel {

class ApplicationContext;

inline constexpr std::string_view kXmlStepTimesSection = "Import\\xml";

class XmlStepTimer {
 public:
  explicit XmlStepTimer(ApplicationContext& context);
  void Start();
  // Writes the time since the last start under the step's name and starts again.
  void Log(std::string_view step);

 private:
  ApplicationContext* context_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace quel
