#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/ColorTransform.h"

namespace platform {

// The authored animation of a sprite: how many poses it has, which poses carry labels, and which
// children the art places on which poses. Shared, read-only, by every instance of a symbol.
struct Timeline {
    // Where a placed child stands on one pose. Between two keys with `tween` set the values are
    // interpolated linearly; otherwise a key holds until the next.
    struct Key {
        int pose = 1;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool tween = false;
        ColorTransform color;
    };
    // One child shown from pose `first` to `last`. It is one object throughout that range: it is
    // made when the sprite enters the range and dropped when the sprite leaves it.
    struct Placement {
        std::string symbol;  // class name in the library
        std::string name;    // instance name, may be empty
        int first = 1;
        int last = 1;
        int depth = 0;          // drawing order among placements: higher is in front
        std::vector<Key> keys;  // at least one, sorted by pose
    };
    struct Label {
        std::string name;
        int pose = 1;
    };

    int poses = 1;
    std::vector<Label> labels;
    std::vector<Placement> placements;

    int poseOfLabel(const std::string& label) const {
        for (const Label& l : labels)
            if (l.name == label) return l.pose;
        return 0;
    }
};

}  // namespace platform
