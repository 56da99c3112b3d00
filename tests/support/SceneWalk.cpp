/*
 * Fills a stage with overlapping art and changes it at random, so that a partly redrawn frame can
 * be compared with a whole one. Building makes the shared pictures and the objects that show them;
 * each step lists the tree afresh and changes objects picked from that list. Both draw from one
 * generator, so a walk repeats only with the same seed and the same calls in the same order.
 */
#include "tests/support/SceneWalk.h"

#include <cstring>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/DropShadowFilter.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace testing_support {

void SceneWalk::build(Stage& stage) {
    // Several objects show one picture, so a change to it reaches them all: i = 1, 5, 9, 13, 17,
    // 21 take pictures 1, 2, 0, 1, 2, 0, and the nested sprites show picture 0 as well. The second
    // colour is half transparent (alpha 0x80).
    for (std::uint32_t argb : {0xFF8B5A2Bu, 0x809CCB86u, 0xFF9ED4F0u})
        _pictures.push_back(std::make_shared<BitmapData>(40, 30, true, argb));
    for (int i = 0; i < 24; ++i) {
        auto holder = std::make_shared<Sprite>();
        holder->setPosition(uniform(0, 1200), uniform(0, 700));
        switch (i % 4) {
            case 0: {
                auto shape = std::make_shared<Shape>();
                shape->graphics().beginFill(0x336699 + 0x101010u * std::uint32_t(i));
                shape->graphics().drawCircle(0, 0, uniform(10, 80));
                holder->addChild(shape);
                break;
            }
            case 1:
                holder->addChild(std::make_shared<Bitmap>(_pictures[size_t(i) % _pictures.size()]));
                break;
            case 2: {
                auto text = std::make_shared<TextField>();
                text->setText("Hay " + std::to_string(i));
                holder->addChild(text);
                break;
            }
            default: {
                auto inner = std::make_shared<Sprite>();
                inner->graphics().beginFill(0xE0A040);
                inner->graphics().drawRoundRect(-30, -20, 60, 40, 12);
                inner->addChild(std::make_shared<Bitmap>(_pictures[0]));
                inner->setFilters({std::make_shared<GlowFilter>(0xFFFF00, 1, 8, 8)});
                holder->addChild(inner);
                break;
            }
        }
        stage.addChild(holder);
    }
}

// Lists a node before its children, depth first. The pointers do not own the objects, so the list
// is good only while the tree keeps them.
void SceneWalk::gather(DisplayObject* node, std::vector<DisplayObject*>& out) {
    out.push_back(node);
    if (auto* c = dynamic_cast<DisplayContainer*>(node))
        for (const auto& k : c->children()) gather(k.get(), out);
}

void SceneWalk::step(DisplayContainer& root, int changes, bool rearrange) {
    _objects.clear();
    // Starts from the children, so the root itself is not changed.
    for (const auto& k : root.children()) gather(k.get(), _objects);
    // below(0) gives 0, which would index an empty list.
    if (_objects.empty()) return;
    for (int n = 0; n < changes; ++n) {
        DisplayObject* o = _objects[size_t(below(int(_objects.size())))];
        // Cases 9 and 10 alter the order of siblings, so without rearranging the draw stops at 8.
        // Drawing into a picture holds two numbers, 7 and 8, and so has twice the chance of
        // another case.
        switch (below(rearrange ? 11 : 9)) {
            case 0:
                o->setPosition(o->x() + uniform(-40, 40), o->y() + uniform(-40, 40));
                break;
            case 1:
                o->setScale(o->scaleX() * uniform(0.7, 1.4));
                break;
            case 2:
                o->setRotation(o->rotation() + uniform(-30, 30));
                break;
            case 3:
                o->setAlpha(uniform(0, 1));
                break;
            case 4:
                o->setVisible(!o->visible());
                break;
            case 5:
                o->setColorTransform(below(2) ? ColorTransform{}
                                              : ColorTransform::tint(0x884422, 0.5));
                break;
            case 6:
                // A toggle: the glow given in build goes at the first such pick, and the next one
                // puts a drop shadow in its place.
                if (o->filters().empty())
                    o->setFilters({std::make_shared<DropShadowFilter>(4, uniform(0, 360))});
                else
                    o->setFilters({});
                break;
            case 7:
            case 8:
                // Draw into a picture: every object showing it must be drawn again.
                if (auto* b = dynamic_cast<Bitmap*>(o); b && b->bitmapData()) {
                    auto& pic = *b->bitmapData();
                    pic.fillRect({uniform(0, pic.width()), uniform(0, pic.height()), 8, 8},
                                 0xFF000000u | std::uint32_t(below(0xFFFFFF)));
                } else {
                    // An object without a picture moves by one instead, so the pick still changes
                    // something.
                    o->setX(o->x() + 1);
                }
                break;
            case 9:
                if (auto* p = o->parent(); p && p->numChildren() > 1)
                    p->setChildIndex(o, below(p->numChildren()));
                break;
            default:
                // Off the tree for a while, then back at another place among its siblings.
                if (auto* p = o->parent()) {
                    auto kept = p->removeChild(o);
                    // The count is taken after the removal, so the extra one allows the end: with
                    // 3 siblings left the index is 0 to 3.
                    p->addChildAt(kept, below(p->numChildren() + 1));
                }
                break;
        }
    }
}

std::unique_ptr<BitmapData> SceneWalk::drawWhole(Stage& stage) {
    auto picture = std::make_unique<BitmapData>(stage.windowWidth(), stage.windowHeight(), false);
    {
        // The block ends the canvas before the picture it draws into is handed over.
        SoftwareCanvas canvas(*picture);
        stage.render(canvas);
    }
    return picture;
}

// Compares colour only, with the alpha byte masked off. Pictures of different sizes give 0, the
// same answer as a difference in the first pixel. At width 40, a result of 85 means x 5, y 2.
long SceneWalk::firstDifference(const BitmapData& a, const BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 0;
    long n = long(a.width()) * a.height();
    for (long i = 0; i < n; ++i)
        if ((a.pixels()[i] & 0xFFFFFF) != (b.pixels()[i] & 0xFFFFFF)) return i;
    return -1;
}

}  // namespace testing_support
