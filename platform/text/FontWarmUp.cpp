#include "platform/text/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// A machine without a usable configuration is found out, and logged, by the first layout as
// before; the reading only saves it the wait.
FontWarmUp::FontWarmUp() : _reader([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    if (_reader.joinable()) _reader.join();
}

}  // namespace platform
