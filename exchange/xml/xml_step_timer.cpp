/*
 * Construction starts the clock and each Log restarts it, so consecutive steps are timed back to
 * back without calling Start between them.
 */
#include "exchange/xml/xml_step_timer.h"

#include "core/application_context.h"
#include "core/text_format.h"
#include "platform/profile/profile.h"

namespace quel {

XmlStepTimer::XmlStepTimer(ApplicationContext& context) : context_(&context), start_(context.Clock().SteadyNow()) {}

void XmlStepTimer::Start() { start_ = context_->Clock().SteadyNow(); }

void XmlStepTimer::Log(std::string_view step) {
  const auto elapsed = context_->Clock().SteadyNow() - start_;
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // Without a profile only the restart below happens. Part seconds are dropped and hours don't
  // wrap at 24: 3725999 ms gives "01:02:05".
  if (Profile* profile = context_->GetProfile())
    profile->WriteProfileString(kXmlStepTimesSection, step,
                                Format("%02lld:%02lld:%02lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60));
  Start();
}

}  // namespace quel
