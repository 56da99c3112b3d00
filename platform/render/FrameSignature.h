#pragma once

// What a frame would draw, written down as numbers so that two frames can be told apart
// without drawing either.

#include <cstdint>
#include <vector>

#include "platform/render/ColorTransform.h"

namespace platform {

// An exact description of a frame, kept from one frame to the next. Whoever draws writes
// every input of the drawing into it in drawing order (sizes, transforms, colours, filter
// settings, the identity and version of each picture and piece of art); finish() then tells
// whether anything differs from the frame described before. No hashing: the words themselves
// are compared, so two frames described alike draw alike, and a frame that differs is never
// taken for the last one. Something that cannot describe itself calls addUnknown(), and that
// frame counts as changed.
//
// The words are compared as they are written, in place, so describing an unchanged frame
// reads and writes one buffer and allocates nothing once it has grown to the frame's size.
class FrameSignature {
  public:
    // Starts describing a frame.
    void begin();
    void add(std::uint64_t word);
    void add(double value);
    void add(std::uint32_t word) { add(std::uint64_t(word)); }
    void add(int value) { add(std::uint64_t(std::int64_t(value))); }
    void add(bool value) { add(std::uint64_t(value ? 1 : 0)); }
    void add(const ColorTransform& color);
    // Something was drawn whose look the description cannot capture.
    void addUnknown() { _unknown = true; }
    // Ends the frame: true when it differs from the frame described before it, when it holds
    // something unknown, or when there was no frame before it.
    bool finish();
    // Forgets the frame described last, so the next one counts as changed.
    void forget();

    // Words in the frame described last.
    std::size_t size() const { return _words.size(); }

  private:
    std::vector<std::uint64_t> _words;
    std::size_t _at = 0;
    bool _differs = true;
    bool _unknown = false;
    bool _known = false;  // a frame has been described since the last forget()
};

}  // namespace platform
