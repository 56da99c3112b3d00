// The timeline of a sprite class: its poses, labels, children and vector art.
#include "platform/library/SpriteReader.h"

#include <algorithm>

#include "platform/library/ShapeReader.h"
#include "platform/library/SymbolTextReader.h"

namespace platform {

using Json = SymbolFields::Json;

namespace {

// These must match the fields readTransform reads; readChild looks for them to refuse a transform
// beside "keys".
const char* const TRANSFORM_FIELDS[] = {"x",      "y",        "scale", "scaleX",
                                        "scaleY", "rotation", "alpha", "tint"};

}  // namespace

// Absent fields take neutral values: no offset, scale 1, no rotation, full alpha. Values out of
// range are reported but still stored, so reading can go on.
void SpriteReader::readTransform(SymbolFields& f, Timeline::Key& key) {
    key.x = f.number("x", 0);
    key.y = f.number("y", 0);
    // "scale" is only the fallback for the two axes: scale 2 with scaleX 3 gives 3 across and 2
    // down.
    double scale = f.number("scale", 1);
    key.scaleX = f.number("scaleX", scale);
    key.scaleY = f.number("scaleY", scale);
    key.rotation = f.number("rotation", 0);
    key.alpha = f.number("alpha", 1);
    if (key.alpha < 0 || key.alpha > 1) f.fail("\"alpha\" must lie in 0..1");
    if (const Json* tint = f.get("tint")) {
        if (!tint->is_object()) {
            f.fail("\"tint\" must be an object with \"color\" and \"amount\"");
            return;
        }
        SymbolFields t = f.inner(*tint, "tint");
        std::uint32_t rgb = t.color("color", 0);
        double amount = t.number("amount", 1);
        if (amount < 0 || amount > 1) t.fail("\"amount\" must lie in 0..1");
        t.finish();
        key.color = ColorTransform::tint(rgb, amount);
    }
}

void SpriteReader::poseRange(SymbolFields& c, int& first, int& last) {
    // Set before any check, so that a range with a fault of form leaves the caller with the whole
    // sprite, a valid range to go on with.
    first = 1, last = _timeline.poses;
    if (c.has("pose") && c.has("poses")) {
        c.get("pose"), c.get("poses");  // reported here, not again as unknown
        c.fail("give \"pose\" or \"poses\", not both");
        return;
    }
    // A "pose" that is not a whole number falls back to 1, which lies inside every sprite because
    // read() keeps the pose count at 1 or more.
    if (c.has("pose")) first = last = c.integer("pose", 1);
    if (const Json* r = c.get("poses")) {
        if (!r->is_array() || r->size() != 2 || !SymbolFields::fitsInt((*r)[0]) ||
            !SymbolFields::fitsInt((*r)[1])) {
            c.fail("\"poses\" must be two whole numbers [first, last]");
            return;
        }
        first = (*r)[0].get<int>(), last = (*r)[1].get<int>();
    }
    checkRange(c, first, last);
}
// In 64 bits: a range from the last int onwards must be reported, not wrap around.
bool SpriteReader::checkRange(SymbolFields& c, long long first, long long last) {
    if (first > last) {
        c.fail("poses " + SymbolFields::range(first, last) + " run backwards");
        return false;
    }
    if (first < 1 || last > _timeline.poses) {
        c.fail("poses " + SymbolFields::range(first, last) + " lie outside " +
               SymbolFields::range(1, _timeline.poses));
        return false;
    }
    return true;
}

// Turns one entry of "children" into placements: one for a symbol or text, or one per non-empty
// entry of a sequence. Faults that leave the entry's meaning unclear return at once, without
// finish(), so its unread fields are not also reported as unknown.
void SpriteReader::readChild(const Json& c, size_t index) {
    // Identifies the child in fault messages, by name if it has one, else by its number counted
    // from 1. An unnamed second child placing Tree becomes "child 2 (Tree)".
    std::string name, what = "child " + std::to_string(index + 1);
    if (c.is_object() && c.contains("name") && c["name"].is_string())
        name = c["name"].get<std::string>();
    if (!name.empty())
        what = "child " + SymbolFields::quoted(name);
    else if (c.is_object() && c.contains("symbol") && c["symbol"].is_string())
        what += " (" + c["symbol"].get<std::string>() + ")";
    if (!c.is_object()) {
        _f.fail(what + " must be an object");
        return;
    }
    SymbolFields cf = _f.inner(c, what);
    int kinds = cf.has("symbol") + cf.has("sequence") + cf.has("text");
    if (kinds != 1) {
        cf.fail("give exactly one of \"symbol\", \"sequence\" or \"text\"");
        return;
    }
    Timeline::Placement p;
    p.name = cf.text("name", "");
    // The position in the list is the default depth, so children without a "depth" keep distinct,
    // rising depths in file order.
    p.depth = cf.integer("depth", int(index));

    bool hasTransform = false;
    for (const char* t : TRANSFORM_FIELDS) hasTransform |= cf.has(t);
    // With "keys", each key carries its own transform, so one on the child as well would leave two
    // sources for the same values.
    if (cf.has("keys") && hasTransform) {
        cf.fail("give \"keys\" or a transform on the child, not both");
        return;
    }

    if (const Json* seq = cf.get("sequence")) {
        // One placement per pose, each a fresh object: poses that differ in one child.
        if (cf.has("keys") || cf.has("pose") || cf.has("poses")) {
            cf.fail(
                "a sequence takes \"from\" and a transform, not \"keys\", \"pose\" or "
                "\"poses\"");
            return;
        }
        if (!seq->is_array() || seq->empty()) {
            cf.fail("\"sequence\" must be a list of class names (\"\" for none)");
            return;
        }
        int from = cf.integer("from", 1);
        // The range follows from the length of the list: from 3 with 4 entries covers poses 3 to
        // 6, and the sprite must have at least 6. The sum is made in 64 bits before it is checked,
        // which also makes the int sum in the loop below fit.
        if (!checkRange(cf, from, from + static_cast<long long>(seq->size()) - 1)) return;
        Timeline::Key key;
        readTransform(cf, key);
        // Everything a sequence may hold has been fetched by now: name and depth above, then the
        // list, "from" and the transform.
        cf.finish();
        for (size_t i = 0; i < seq->size(); ++i) {
            const Json& s = (*seq)[i];
            if (!s.is_string() && !s.is_null()) {
                cf.fail("\"sequence\" must be a list of class names (\"\" for none)");
                return;
            }
            // An empty entry still uses up its pose. From 2, the list A, "", B places A at pose 2,
            // nothing at 3 and B at 4.
            if (s.is_null() || s.get<std::string>().empty()) continue;
            // Each placement copies the shared name and depth and gets a single key at its own
            // pose; only the pose of the key changes, so the transform is the same throughout.
            Timeline::Placement one = p;
            one.symbol = s.get<std::string>();
            one.first = one.last = from + int(i);
            key.pose = one.first;
            one.keys = {key};
            _timeline.placements.push_back(std::move(one));
        }
        return;
    }

    if (cf.has("symbol")) {
        p.symbol = cf.text("symbol", "");
        if (p.symbol.empty()) cf.fail("\"symbol\" must name a class");
    } else if (const Json* text = cf.get("text")) {
        if (!text->is_object()) {
            cf.fail("\"text\" must be an object");
            return;
        }
        SymbolDefinition t;
        // The number is the child's position among all children, not among the texts, which keeps
        // names unique within the sprite: a text as third child of Menu is "Menu/text3", even if
        // it is the first text.
        t.name = _symbol.name + "/text" + std::to_string(index + 1);
        t.file = _symbol.file;
        t.kind = SymbolDefinition::Kind::Text;
        SymbolFields tf = cf.inner(*text, "text");
        SymbolTextReader::read(tf, t.text);
        // From here on the text is placed by class name, exactly as a symbol is.
        p.symbol = t.name;
        _made.push_back(std::move(t));
    }
    // A bad range is reported and the child read on, so one pass finds all its faults.
    poseRange(cf, p.first, p.last);

    if (const Json* keys = cf.get("keys")) {
        if (!keys->is_array() || keys->empty()) {
            cf.fail("\"keys\" must be a list of at least one key");
            return;
        }
        for (size_t i = 0; i < keys->size(); ++i) {
            const Json& k = (*keys)[i];
            if (!k.is_object()) {
                cf.fail("key " + std::to_string(i + 1) + " must be an object");
                continue;
            }
            SymbolFields kf = cf.inner(k, "key " + std::to_string(i + 1));
            Timeline::Key key;
            // A key without a "pose" sits at the start of the child's range, so two such keys
            // collide and are reported below.
            key.pose = kf.integer("pose", p.first);
            readTransform(kf, key);
            key.tween = kf.flag("tween", false);
            kf.finish();
            if (key.pose < p.first || key.pose > p.last)
                kf.fail("pose " + std::to_string(key.pose) + " lies outside its poses " +
                        SymbolFields::range(p.first, p.last));
            // Kept even when its pose is out of range, so that the duplicate check below still
            // sees it.
            p.keys.push_back(key);
        }
        // Keys may be written in any order. Sorting puts equal poses side by side, so comparing
        // neighbours finds every repeat: 5, 1, 5 becomes 1, 5, 5.
        std::stable_sort(p.keys.begin(), p.keys.end(),
                         [](const auto& a, const auto& b) { return a.pose < b.pose; });
        for (size_t i = 1; i < p.keys.size(); ++i)
            if (p.keys[i].pose == p.keys[i - 1].pose)
                cf.fail("two keys at pose " + std::to_string(p.keys[i].pose));
    } else {
        // A child without "keys" gets one key at its first pose, so every placement stored here
        // has at least one key.
        Timeline::Key key;
        key.pose = p.first;
        readTransform(cf, key);
        p.keys = {key};
    }
    cf.finish();
    _timeline.placements.push_back(std::move(p));
}

void SpriteReader::read() {
    // The pose count comes first because labels and children are checked against it. A count below
    // 1 is reported and replaced by 1, so that the range 1..poses is never empty.
    _timeline.poses = _f.integer("poses", 1);
    if (_timeline.poses < 1) {
        _f.fail("\"poses\" must be a whole number of at least 1");
        _timeline.poses = 1;
    }
    if (const Json* labels = _f.get("labels")) {
        if (!labels->is_object()) _f.fail("\"labels\" must be an object of label: pose");
        // The loop tests the type again because a wrong type is only reported above, and the
        // iterator's key() works on objects alone.
        for (auto it = labels->begin(); labels->is_object() && it != labels->end(); ++it) {
            if (!SymbolFields::fitsInt(*it)) {
                _f.fail("label " + SymbolFields::quoted(it.key()) + " must be a pose number");
                continue;
            }
            int pose = it->get<int>();
            if (pose < 1 || pose > _timeline.poses)
                _f.fail("label " + SymbolFields::quoted(it.key()) + " at pose " +
                        std::to_string(pose) + " lies outside " +
                        SymbolFields::range(1, _timeline.poses));
            else
                _timeline.labels.push_back({it.key(), pose});
        }
    }
    if (const Json* children = _f.get("children")) {
        if (!children->is_array())
            _f.fail("\"children\" must be a list");
        else
            for (size_t i = 0; i < children->size(); ++i) readChild((*children)[i], i);
    }
    if (const Json* shapes = _f.get("graphics")) {
        if (!shapes->is_array()) _f.fail("\"graphics\" must be a list of shapes");
        for (size_t i = 0; shapes->is_array() && i < shapes->size(); ++i) {
            const Json& s = (*shapes)[i];
            if (!s.is_object()) {
                _f.fail("shape " + std::to_string(i + 1) + " must be an object");
                continue;
            }
            SymbolFields sf = _f.inner(s, "shape " + std::to_string(i + 1));
            // All shapes go into the one Graphics of the symbol, in list order, so later shapes
            // are drawn after earlier ones.
            ShapeReader::read(sf, _symbol.graphics);
        }
    }
    _f.finish();
}

}  // namespace platform
