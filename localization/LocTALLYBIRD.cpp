/*
 * Loads the languages from the resources that carry its prefix and keeps one shared dictionary,
 * which INS() creates whenever the slot is empty.
 */
#include "localization/LocTALLYBIRD.h"

namespace {
std::unique_ptr<LocTALLYBIRD>& shared() {
    static std::unique_ptr<LocTALLYBIRD> dictionary;
    return dictionary;
}
constexpr std::string_view RESOURCE_PREFIX = "LocTALLYBIRD_";
}  // namespace

LocTALLYBIRD::LocTALLYBIRD() : LocalizationTb(3, MENU_ALIGNMENT_CENTER) {
    addTableLanguages(RESOURCE_PREFIX);
}

LocTALLYBIRD::~LocTALLYBIRD() = default;

LocTALLYBIRD& LocTALLYBIRD::INS() {
    if (!shared()) shared() = std::make_unique<LocTALLYBIRD>();
    return *shared();
}

void LocTALLYBIRD::resetShared() {
    // References obtained from INS() earlier must not be used after this.
    shared().reset();
}

const std::vector<std::string>& LocTALLYBIRD::keyConstants() {
    static const std::vector<std::string> keys = {
        std::string(IDS_TR_NEW), std::string(IDS_TR_INSTALL), std::string(IDS_TR_MORE_GAMES)};
    return keys;
}
