/*
 * Hands the base its version line and drops both picker arguments.
 */
#include "localization/LocalizationTb.h"

LocalizationTb::LocalizationTb(platform::Application& app, int, std::string_view)
    : Localization(app, "[LocalizationTb v1.73]", false) {}

LocalizationTb::~LocalizationTb() = default;
