#pragma once
// What the correlation set-up of a run asks or tells the planner, kept apart
// from the set-up so that it can be scripted and so that the set-up needs
// nothing of the plan's descriptions or number settings itself.
#include <functional>
#include <string>

#include "core/app/choice_prompt.h"
#include "core/prompt.h"

namespace quel {

class CRisk;
class PlanNumberFormat;

enum class CorrelationRepairChoice {
  kThisRunOnly,  // use the adjusted coefficients for this run only
  kPermanently,  // store the adjusted coefficients in the plan
  kCancel,       // stop the analysis
};

class ICorrelationQuestions {
 public:
  virtual ~ICorrelationQuestions() = default;
  // The description of an input as the list of an inconsistent group shows
  // it (the risk description without prefix).
  virtual std::string DescribeRisk(const CRisk& risk) const = 0;
  // A group's coefficients could not be made consistent: the analysis stops.
  virtual void ReportUnrepairable() = 0;
  // A repair moved some coefficient by more than the threshold. listText
  // holds each member's description followed by "\r\n"; the changes are in
  // rank-coefficient units.
  virtual CorrelationRepairChoice AskRepair(const std::string& listText, double meanChange, double largestChange) = 0;
};

// The sentence that states the change: mean and largest change each with two
// decimals in the plan's number format, without thousands separators.
std::string FormatCorrelationChangeText(const PlanNumberFormat& numbers, double meanChange, double largestChange);

// The dialog a prompt that shows choice requests (core/app/choice_prompt.h)
// shows for the repair question.
inline constexpr int kInconsistentCorrelationsDialogId = 3103;

// Asks through the prompt interface. A prompt that shows choice requests
// gets the repair question as request kInconsistentCorrelationsDialogId:
// the group's list as its text and one group labelled with the change
// sentence, whose options are adjusting this time only (the default) and
// permanently; Cancel stops the analysis. Any other prompt gets a
// Yes/No/Cancel request captioned "Inconsistent Correlations": Yes adjusts
// the coefficients this time only (the default, taken when no user
// answers), No adjusts them permanently, Cancel stops the analysis.
class PromptCorrelationQuestions final : public ICorrelationQuestions {
 public:
  using Describer = std::function<std::string(const CRisk&)>;
  // prompt and numbers must outlive this object.
  PromptCorrelationQuestions(IPrompt& prompt, const PlanNumberFormat& numbers, Describer describe);

  std::string DescribeRisk(const CRisk& risk) const override;
  void ReportUnrepairable() override;
  CorrelationRepairChoice AskRepair(const std::string& listText, double meanChange, double largestChange) override;

  // The request AskRepair shows.
  PromptRequest MakeRepairRequest(const std::string& listText, double meanChange, double largestChange) const;
  ChoicePromptRequest MakeRepairChoice(const std::string& listText, double meanChange, double largestChange) const;

 private:
  IPrompt& m_prompt;
  const PlanNumberFormat& m_numbers;
  Describer m_describe;
};

}  // namespace quel
