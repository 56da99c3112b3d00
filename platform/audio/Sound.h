#pragma once

#include <memory>
#include <string>

#include "platform/audio/SoundTransform.h"

namespace platform {

class SoundChannel;

// A decoded sound known to the sound system by its name. Sounds stay loaded for the life of the
// application; many channels may play one sound at once.
class Sound {
  public:
    Sound(std::string name, int handle, double lengthMs)
        : _name(std::move(name)), _handle(handle), _length(lengthMs) {}

    const std::string& name() const { return _name; }
    // The audio device's handle of the decoded sound.
    int handle() const { return _handle; }
    double length() const { return _length; }

    // Plays through the running application's sound system; see SoundSystem::play.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0,
                                       SoundTransform transform = {}) const;

  private:
    std::string _name;
    int _handle;
    double _length;
};

}  // namespace platform
