// A version-1 banner background.
#include "tallybird/construct/Background.h"

#include "platform/display/Shape.h"
#include "tallybird/utils/Path.h"

namespace tallybird {

// Builds two layers, the transparent outline first and the picture's container above it, then
// starts the picture's load into that container. The size is fixed by the orientation, so layout
// can rely on it whether or not a picture follows.
Background::Background(const std::string& type, const nlohmann::json& authAnswer)
    : _horizontal(type == "horizontal") {
    stop();
    setName(_horizontal ? "bgH" : "bgV");
    setMouseChildren(false);
    const double w = _horizontal ? LoadThumb::BACKGROUND_LONG : LoadThumb::BACKGROUND_SHORT;
    const double h = _horizontal ? LoadThumb::BACKGROUND_SHORT : LoadThumb::BACKGROUND_LONG;
    auto outline = std::make_shared<platform::Shape>();
    outline->setName("outline");
    outline->graphics().beginFill(0xFFFFFF, 0);
    outline->graphics().drawRect(0, 0, w, h);
    outline->graphics().endFill();
    addChild(outline);
    _holder = std::make_shared<platform::DisplayContainer>();
    _holder->setName("picture");
    addChild(_holder);
    const char* field = _horizontal ? "image_h" : "image_v";
    // The checks run in this order because reading a missing key of a const JSON object is not
    // allowed. A missing, non-string or empty name leaves just the outline.
    if (authAnswer.is_object() && authAnswer.contains(field) && authAnswer[field].is_string()) {
        std::string name = authAnswer[field].get<std::string>();
        if (!name.empty()) _loader.load(Path::icon(name), _holder, true, _horizontal);
    }
}

}  // namespace tallybird
