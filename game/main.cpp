// The game on the desktop: a window in which the 1280 x 768 design area is stretched to fill
// it, with the services this build has (see DesktopGameServices).

#include <memory>

#include "game/DesktopGameServices.h"
#include "game/GameRoot.h"
#include "platform/Application.h"
#include "platform/LibraryError.h"
#include "platform/Log.h"
#include "platform/SdlBackend.h"

int main() {
    auto backend = std::make_unique<platform::SdlBackend>();
    platform::SdlBackend* sdl = backend.get();
    platform::Application app(std::move(backend), platform::DeviceInfo::fromSystem());
    if (!sdl->opened()) return 1;
    std::shared_ptr<game::GameRoot> root;
    try {
        root =
            std::make_shared<game::GameRoot>(app, std::make_unique<game::DesktopGameServices>(app));
    } catch (const std::exception& e) {
        platform::Log::line(std::string(game::GameRoot::LOG_TAG) + "cannot start: " + e.what());
        return 1;
    }
    app.stage().addChild(root);
    root->start();
    app.run();
    return 0;
}
