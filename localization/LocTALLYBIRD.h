#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LocalizationTb.h"

// The cross-promotion client's dictionary: three texts in the game's languages, no picker. It
// starts in the language the game's dictionary stored last.
class LocTALLYBIRD : public LocalizationTb {
  public:
    static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";

    LocTALLYBIRD();
    ~LocTALLYBIRD() override;

    // The one shared dictionary, made on first use.
    static LocTALLYBIRD& INS();
    static LocTALLYBIRD& instance() { return INS(); }
    // Forgets the shared dictionary, so that the next INS() makes a new one.
    static void resetShared();

    static const std::vector<std::string>& keyConstants();
    using Localization::checkForError;
};
