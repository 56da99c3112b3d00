/*
 * Passes a sound's play request to the current application's SoundSystem, taking the volume from
 * the transform, and returns null with a log line when no application is current.
 */
#include "platform/audio/Sound.h"

#include "platform/app/Application.h"
#include "platform/audio/SoundSystem.h"
#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops,
                                          SoundTransform transform) const {
    Application* app = Application::current();
    if (!app) {
        Log::line("[Platform] Sound: no application to play \"" + _name + "\" in");
        return nullptr;
    }
    return app->service<SoundSystem>().play(*this, startMs, loops, transform.volume);
}

}  // namespace platform
