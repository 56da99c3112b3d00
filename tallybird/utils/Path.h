#pragma once

#include <string>

namespace tallybird {

// Where the cross-promotion server is. The base address is a build setting (HS_PROMOTION_SERVER,
// by default the local development server that ./run starts) that the game may replace at run
// time; the script address and the picture folder hang off it. A replaced address belongs to
// the running application (it is kept with the client's state), so the next application starts
// from the build setting again.
class Path {
  public:
    static constexpr const char* SCRIPT = "index.php?r=";
    static constexpr const char* PICTURES = "images/uploads/";

    // Scheme and host of the server, ending in "/".
    static const std::string& base();
    // The base followed by "index.php?r=": every request appends its route and query.
    static std::string script();
    // The picture folder address of a picture name from an answer.
    static std::string icon(const std::string& name);

    // Replaces the base address; a missing final "/" is added (and logged). An empty text
    // restores the build setting.
    static void setBase(const std::string& base);
};

}  // namespace tallybird
