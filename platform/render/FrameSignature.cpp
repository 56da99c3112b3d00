// Writes a frame's description over the previous one, noting the first word that differs.

#include "platform/render/FrameSignature.h"

#include <bit>

namespace platform {

void FrameSignature::begin() {
    _at = 0;
    _differs = !_known;
    _unknown = false;
}

void FrameSignature::add(std::uint64_t word) {
    if (_at < _words.size()) {
        if (_words[_at] != word) {
            _words[_at] = word;
            _differs = true;
        }
    } else {
        _words.push_back(word);
        _differs = true;
    }
    ++_at;
}

void FrameSignature::add(double value) {
    // The bits, not the value: 0 and -0 count as different (a redraw too many, never too few),
    // and a NaN equals itself.
    add(std::bit_cast<std::uint64_t>(value));
}

void FrameSignature::add(const ColorTransform& c) {
    add(c.redMultiplier);
    add(c.greenMultiplier);
    add(c.blueMultiplier);
    add(c.alphaMultiplier);
    add(c.redOffset);
    add(c.greenOffset);
    add(c.blueOffset);
    add(c.alphaOffset);
}

bool FrameSignature::finish() {
    if (_at != _words.size()) {
        _words.resize(_at);
        _differs = true;
    }
    _known = !_unknown;
    return _differs || _unknown;
}

void FrameSignature::forget() {
    _known = false;
}

}  // namespace platform
