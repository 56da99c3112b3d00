#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localization/LocalizationTb.h"
#include "platform/app/Application.h"

// The cross-promotion client's dictionary: the texts of its screens and of the parents' gate
// in the game's languages, no picker. It
// starts in the language the game's dictionary stored last.
class LocTALLYBIRD : public LocalizationTb, public platform::Service {
  public:
    static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    // The parents' gate: its heading, and the line under the task after a wrong answer.
    static constexpr std::string_view IDS_TR_GROWN_UPS_ONLY = "IDS_TR_GROWN_UPS_ONLY";
    static constexpr std::string_view IDS_TR_NOT_QUITE = "IDS_TR_NOT_QUITE";

    explicit LocTALLYBIRD(platform::Application& app);
    ~LocTALLYBIRD() override;

    // The running application's dictionary (a service of it), made on first use.
    static LocTALLYBIRD& INS();
    static LocTALLYBIRD& instance() { return INS(); }

    static const std::vector<std::string>& keyConstants();
    using Localization::checkForError;
};
