/*
 * Builds the base from fixed values, ignoring both constructor arguments.
 */
#include "localization/LocalizationTb.h"

LocalizationTb::LocalizationTb(int, std::string_view)
    : Localization("[LocalizationTb v1.73]", false) {}

LocalizationTb::~LocalizationTb() = default;
