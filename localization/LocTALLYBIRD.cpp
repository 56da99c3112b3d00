/*
 * Registers the promotion texts in each language of the table and hands out the application's
 * shared dictionary.
 */
#include "localization/LocTALLYBIRD.h"

namespace {
constexpr std::string_view RESOURCE_PREFIX = "LocTALLYBIRD_";
}  // namespace

LocTALLYBIRD::LocTALLYBIRD(platform::Application& app)
    : LocalizationTb(app, 3, MENU_ALIGNMENT_CENTER) {
    // The row suffix completes the name, as in "LocTALLYBIRD_EN"; a language is chosen before this
    // returns.
    addTableLanguages(RESOURCE_PREFIX);
}

LocTALLYBIRD::~LocTALLYBIRD() = default;

LocTALLYBIRD& LocTALLYBIRD::INS() {
    return platform::Application::instance().service<LocTALLYBIRD>();
}

const std::vector<std::string>& LocTALLYBIRD::keyConstants() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> keys = {
        std::string(IDS_TR_NEW), std::string(IDS_TR_INSTALL), std::string(IDS_TR_MORE_GAMES),
        std::string(IDS_TR_GROWN_UPS_ONLY), std::string(IDS_TR_NOT_QUITE)};
    return keys;
}
