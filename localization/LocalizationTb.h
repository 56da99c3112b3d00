#pragma once

#include <string_view>

#include "localization/Localization.h"

// The styled text lookup of the cross-promotion client: the same language choice, stored in the
// same place, and the same fitting, but no language picker.
class LocalizationTb : public Localization {
  public:
    // The arguments are those of a dictionary with a picker; without one they mean nothing.
    explicit LocalizationTb(platform::Application& app, int flagColumnNum = 3,
                            std::string_view alignment = MENU_ALIGNMENT_CENTER);
    ~LocalizationTb() override;

    using Localization::removeTextFieldFromRedrawList;
};
