// Reads a sprite class into its timeline: poses and labels, children placed on pose ranges with
// a transform, tweened keys or a sequence of one class per pose, inline texts, vector art.
#pragma once

#include <vector>

#include "platform/display/Timeline.h"
#include "platform/library/SymbolDefinition.h"
#include "platform/library/SymbolFields.h"

namespace platform {

class SpriteReader {
  public:
    // `made` receives the text classes of texts placed inline, named "<class>/text<n>".
    SpriteReader(SymbolFields& f, SymbolDefinition& symbol, std::vector<SymbolDefinition>& made,
                 Timeline& timeline)
        : _f(f), _symbol(symbol), _made(made), _timeline(timeline) {}

    // Reads the whole class; every fault is reported and reading goes on past it, so one pass
    // finds them all.
    void read();

  private:
    // [first, last] from "pose" or "poses"; the whole sprite when neither is given.
    void poseRange(SymbolFields& c, int& first, int& last);
    bool checkRange(SymbolFields& c, long long first, long long last);
    void readChild(const SymbolFields::Json& c, size_t index);
    // x, y, scale, rotation, alpha and tint of one key.
    static void readTransform(SymbolFields& f, Timeline::Key& key);

    SymbolFields& _f;
    SymbolDefinition& _symbol;
    std::vector<SymbolDefinition>& _made;
    Timeline& _timeline;
};

}  // namespace platform
