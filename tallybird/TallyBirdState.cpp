// The client's state on the application.
#include "tallybird/TallyBirdState.h"

namespace tallybird {

TallyBirdState::TallyBirdState(platform::Application& application)
    : app(application), authTimer(6000, 0), listTimer(1500, 0) {}

TallyBirdState::~TallyBirdState() = default;

}  // namespace tallybird
