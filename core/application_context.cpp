#include "core/application_context.h"

#include "core/headless_prompt.h"

ApplicationContext::ApplicationContext()
    : prompt_(std::make_shared<HeadlessPrompt>(*this)), clock_(std::make_shared<SystemClock>()) {}

ApplicationContext::~ApplicationContext() = default;
