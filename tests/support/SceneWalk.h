// A seeded random walk of changes over a display tree, for checking that a frame drawn only
// where it changed equals the same frame drawn whole. Each step changes a few objects picked
// anywhere in the tree: moves, scales, turns and fades them, tints them, hides and shows them,
// changes the order of siblings, puts a glow on or takes filters off, draws into pictures.

#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/render/BitmapData.h"

namespace testing_support {

class SceneWalk {
  public:
    explicit SceneWalk(std::uint64_t seed) : _chance(seed) {}

    // A scene of its own on `stage`: art, shared and tinted pictures, text, nested sprites and
    // filtered objects, overlapping one another.
    void build(platform::Stage& stage);
    // Makes `changes` random changes to objects below `root`. With `rearrange` false the tree
    // keeps its shape and order (for a game's screens, whose code relies on both).
    void step(platform::DisplayContainer& root, int changes, bool rearrange = true);

    // Draws `stage` whole into a new picture of its window's size.
    static std::unique_ptr<platform::BitmapData> drawWhole(platform::Stage& stage);
    // The first pixel where two pictures differ, as y * width + x, or -1 when they are equal.
    static long firstDifference(const platform::BitmapData& a, const platform::BitmapData& b);

  private:
    double uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(_chance);
    }
    int below(int n) { return n > 0 ? int(_chance() % std::uint32_t(n)) : 0; }
    void gather(platform::DisplayObject* node, std::vector<platform::DisplayObject*>& out);

    std::mt19937 _chance;
    std::vector<std::shared_ptr<platform::BitmapData>> _pictures;
    std::vector<platform::DisplayObject*> _objects;
};

}  // namespace testing_support
