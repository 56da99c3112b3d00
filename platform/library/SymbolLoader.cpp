#include "platform/library/SymbolLoader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/render/ImageCodec.h"

namespace platform {
namespace {
using Json = nlohmann::ordered_json;
using Kind = SymbolLoader::Symbol::Kind;
using Errors = std::vector<std::string>;

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}
std::string range(long long first, long long last) {
    return std::to_string(first) + ".." + std::to_string(last);
}

bool parseColor(const std::string& text, std::uint32_t& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    out = std::uint32_t(std::stoul(text.substr(1), nullptr, 16));
    return true;
}

// One JSON object being read. Problems are reported under its context, and fields it was not
// asked for are reported too, so a misspelt field is an error instead of a silent default.
class Fields {
  public:
    Fields(const Json& object, std::string where, Errors& errors)
        : _object(object), _where(std::move(where)), _errors(errors) {}

    const std::string& where() const { return _where; }
    // A nested object, reported under this one's context followed by `what`.
    Fields inner(const Json& object, const std::string& what) const {
        return Fields(object, _where + ": " + what, _errors);
    }
    bool has(const char* key) const { return _object.contains(key); }
    void fail(const std::string& problem) { _errors.push_back(_where + ": " + problem); }

    const Json* get(const char* key) {
        _used.insert(key);
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }
    double number(const char* key, double fallback) {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_number()) {
            fail(inQuotes(key) + " must be a number");
            return fallback;
        }
        return v->get<double>();
    }
    int integer(const char* key, int fallback) {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_number_integer()) {
            fail(inQuotes(key) + " must be a whole number");
            return fallback;
        }
        if (!fitsInt(*v)) {
            fail(inQuotes(key) + " is out of range");
            return fallback;
        }
        return v->get<int>();
    }
    // Whole numbers beyond an int would wrap when converted, and ranges built from them
    // would overflow.
    static bool fitsInt(const Json& v) {
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
        if (!v.is_number_integer()) return false;
        std::int64_t n = v.get<std::int64_t>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    bool flag(const char* key, bool fallback) {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            fail(inQuotes(key) + " must be true or false");
            return fallback;
        }
        return v->get<bool>();
    }
    std::string text(const char* key, const std::string& fallback) {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_string()) {
            fail(inQuotes(key) + " must be a text");
            return fallback;
        }
        return v->get<std::string>();
    }
    std::uint32_t color(const char* key, std::uint32_t fallback) {
        const Json* v = get(key);
        if (!v) return fallback;
        std::uint32_t rgb = fallback;
        if (!v->is_string() || !parseColor(v->get<std::string>(), rgb))
            fail(inQuotes(key) + " must be a colour like \"#C68642\"");
        return rgb;
    }
    // Exactly `count` numbers, or false after reporting.
    bool numbers(const Json& v, const char* key, size_t count, double* out) {
        bool ok = v.is_array() && v.size() == count;
        for (size_t i = 0; ok && i < count; ++i) {
            ok = v[i].is_number();
            if (ok) out[i] = v[i].get<double>();
        }
        if (!ok) fail(inQuotes(key) + " must be " + std::to_string(count) + " numbers");
        return ok;
    }
    // Reports the fields nobody asked for; "note" is always allowed, for the author.
    void finish() {
        for (auto it = _object.begin(); it != _object.end(); ++it)
            if (it.key() != "note" && !_used.count(it.key()))
                fail("unknown field " + inQuotes(it.key()));
    }

  private:
    const Json& _object;
    std::string _where;
    Errors& _errors;
    std::set<std::string> _used;
};

const char* const TRANSFORM_FIELDS[] = {"x",      "y",        "scale", "scaleX",
                                        "scaleY", "rotation", "alpha", "tint"};

void readTransform(Fields& f, Timeline::Key& key) {
    key.x = f.number("x", 0);
    key.y = f.number("y", 0);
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
        Fields t = f.inner(*tint, "tint");
        std::uint32_t rgb = t.color("color", 0);
        double amount = t.number("amount", 1);
        if (amount < 0 || amount > 1) t.fail("\"amount\" must lie in 0..1");
        t.finish();
        key.color = ColorTransform::tint(rgb, amount);
    }
}

void readText(Fields& f, SymbolText& text) {
    text.text = f.text("text", "");
    text.font = f.text("font", text.font);
    text.size = f.number("size", text.size);
    if (!(text.size > 0)) f.fail("\"size\" must be above 0");
    text.color = f.color("color", text.color);
    text.bold = f.flag("bold", false);
    text.italic = f.flag("italic", false);
    std::string align = f.text("align", "left");
    if (align == "left")
        text.align = SymbolText::Align::Left;
    else if (align == "center")
        text.align = SymbolText::Align::Center;
    else if (align == "right")
        text.align = SymbolText::Align::Right;
    else
        f.fail("\"align\" must be \"left\", \"center\" or \"right\", not " + inQuotes(align));
    text.width = f.number("width", 0);
    text.height = f.number("height", 0);
    if (text.width < 0 || text.height < 0) f.fail("\"width\" and \"height\" must not be negative");
    text.multiline = f.flag("multiline", false);
    text.html = f.flag("html", false);
    f.finish();
}

// "M x y L x y Q cx cy x y Z", absolute coordinates, commas or spaces between numbers.
void readPath(Fields& f, const std::string& path, Graphics& g) {
    std::string spaced = path;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::string token;
    double startX = 0, startY = 0;
    bool started = false;
    auto read = [&](int count, double* out) {
        for (int i = 0; i < count; ++i) {
            std::string n;
            if (!(in >> n)) return false;
            try {
                size_t used = 0;
                out[i] = std::stod(n, &used);
                if (used != n.size()) return false;
            } catch (const std::exception&) {
                return false;
            }
        }
        return true;
    };
    while (in >> token) {
        double v[4];
        if (token == "M" && read(2, v)) {
            g.moveTo(v[0], v[1]);
            startX = v[0], startY = v[1];
            started = true;
        } else if (token == "L" && started && read(2, v)) {
            g.lineTo(v[0], v[1]);
        } else if (token == "Q" && started && read(4, v)) {
            g.curveTo(v[0], v[1], v[2], v[3]);
        } else if (token == "Z" && started) {
            g.lineTo(startX, startY);
        } else {
            f.fail("\"path\" must be M x y, then L x y, Q cx cy x y or Z; " + inQuotes(token) +
                   " is out of place");
            return;
        }
    }
}

void readShape(Fields& f, Graphics& g) {
    static const char* const KINDS[] = {"rect", "roundRect", "circle", "ellipse", "path"};
    int kinds = 0;
    for (const char* k : KINDS) kinds += f.has(k);
    if (kinds != 1) {
        f.fail("give exactly one of \"rect\", \"roundRect\", \"circle\", \"ellipse\", \"path\"");
        return;
    }
    const bool fill = f.has("fill"), gradient = f.has("gradient");
    if (fill && gradient) f.fail("give \"fill\" or \"gradient\", not both");
    std::uint32_t fillRgb = f.color("fill", 0);
    double fillAlpha = f.number("fillAlpha", 1);
    std::uint32_t top = 0, bottom = 0;
    if (const Json* grad = f.get("gradient")) {
        if (!grad->is_array() || grad->size() != 2 || !(*grad)[0].is_string() ||
            !(*grad)[1].is_string() || !parseColor((*grad)[0].get<std::string>(), top) ||
            !parseColor((*grad)[1].get<std::string>(), bottom))
            f.fail("\"gradient\" must be two colours, top and bottom");
    }
    double lineWidth = 0, lineAlpha = 1;
    std::uint32_t lineRgb = 0;
    if (const Json* line = f.get("line")) {
        if (!line->is_object()) {
            f.fail("\"line\" must be an object with \"width\" and \"color\"");
        } else {
            Fields l = f.inner(*line, "line");
            lineWidth = l.number("width", 1);
            lineRgb = l.color("color", 0);
            lineAlpha = l.number("alpha", 1);
            l.finish();
        }
    }
    if (gradient)
        g.beginVerticalGradient(top, bottom, fillAlpha);
    else if (fill)
        g.beginFill(fillRgb, fillAlpha);
    g.lineStyle(lineWidth, lineRgb, lineAlpha);
    double v[5];
    if (const Json* r = f.get("rect"); r && f.numbers(*r, "rect", 4, v))
        g.drawRect(v[0], v[1], v[2], v[3]);
    if (const Json* r = f.get("roundRect"); r && f.numbers(*r, "roundRect", 5, v))
        g.drawRoundRect(v[0], v[1], v[2], v[3], v[4]);
    if (const Json* c = f.get("circle"); c && f.numbers(*c, "circle", 3, v))
        g.drawCircle(v[0], v[1], v[2]);
    if (const Json* e = f.get("ellipse"); e && f.numbers(*e, "ellipse", 4, v))
        g.drawEllipse(v[0], v[1], v[2], v[3]);
    if (f.has("path")) readPath(f, f.text("path", ""), g);
    g.endFill();
    g.noLine();
    f.finish();
}

struct SpriteReader {
    Fields& f;
    SymbolLoader::Symbol& symbol;
    std::vector<SymbolLoader::Symbol>& made;  // text symbols of inline text placements
    Timeline& timeline;

    // [first, last] from "pose" or "poses"; the whole sprite when neither is given.
    void poseRange(Fields& c, int& first, int& last) {
        first = 1, last = timeline.poses;
        if (c.has("pose") && c.has("poses")) {
            c.get("pose"), c.get("poses");  // reported here, not again as unknown
            c.fail("give \"pose\" or \"poses\", not both");
            return;
        }
        if (c.has("pose")) first = last = c.integer("pose", 1);
        if (const Json* r = c.get("poses")) {
            if (!r->is_array() || r->size() != 2 || !Fields::fitsInt((*r)[0]) ||
                !Fields::fitsInt((*r)[1])) {
                c.fail("\"poses\" must be two whole numbers [first, last]");
                return;
            }
            first = (*r)[0].get<int>(), last = (*r)[1].get<int>();
        }
        checkRange(c, first, last);
    }
    // In 64 bits: a range from the last int onwards must be reported, not wrap around.
    bool checkRange(Fields& c, long long first, long long last) {
        if (first > last) {
            c.fail("poses " + range(first, last) + " run backwards");
            return false;
        }
        if (first < 1 || last > timeline.poses) {
            c.fail("poses " + range(first, last) + " lie outside " + range(1, timeline.poses));
            return false;
        }
        return true;
    }

    void readChild(const Json& c, size_t index) {
        std::string name, what = "child " + std::to_string(index + 1);
        if (c.is_object() && c.contains("name") && c["name"].is_string())
            name = c["name"].get<std::string>();
        if (!name.empty())
            what = "child " + inQuotes(name);
        else if (c.is_object() && c.contains("symbol") && c["symbol"].is_string())
            what += " (" + c["symbol"].get<std::string>() + ")";
        if (!c.is_object()) {
            f.fail(what + " must be an object");
            return;
        }
        Fields cf = f.inner(c, what);
        int kinds = cf.has("symbol") + cf.has("sequence") + cf.has("text");
        if (kinds != 1) {
            cf.fail("give exactly one of \"symbol\", \"sequence\" or \"text\"");
            return;
        }
        Timeline::Placement p;
        p.name = cf.text("name", "");
        p.depth = cf.integer("depth", int(index));

        bool hasTransform = false;
        for (const char* t : TRANSFORM_FIELDS) hasTransform |= cf.has(t);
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
            if (!checkRange(cf, from, from + static_cast<long long>(seq->size()) - 1)) return;
            Timeline::Key key;
            readTransform(cf, key);
            cf.finish();
            for (size_t i = 0; i < seq->size(); ++i) {
                const Json& s = (*seq)[i];
                if (!s.is_string() && !s.is_null()) {
                    cf.fail("\"sequence\" must be a list of class names (\"\" for none)");
                    return;
                }
                if (s.is_null() || s.get<std::string>().empty()) continue;
                Timeline::Placement one = p;
                one.symbol = s.get<std::string>();
                one.first = one.last = from + int(i);
                key.pose = one.first;
                one.keys = {key};
                timeline.placements.push_back(std::move(one));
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
            SymbolLoader::Symbol t;
            t.name = symbol.name + "/text" + std::to_string(index + 1);
            t.file = symbol.file;
            t.kind = Kind::Text;
            Fields tf = cf.inner(*text, "text");
            readText(tf, t.text);
            p.symbol = t.name;
            made.push_back(std::move(t));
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
                Fields kf = cf.inner(k, "key " + std::to_string(i + 1));
                Timeline::Key key;
                key.pose = kf.integer("pose", p.first);
                readTransform(kf, key);
                key.tween = kf.flag("tween", false);
                kf.finish();
                if (key.pose < p.first || key.pose > p.last)
                    kf.fail("pose " + std::to_string(key.pose) + " lies outside its poses " +
                            range(p.first, p.last));
                p.keys.push_back(key);
            }
            std::stable_sort(p.keys.begin(), p.keys.end(),
                             [](const auto& a, const auto& b) { return a.pose < b.pose; });
            for (size_t i = 1; i < p.keys.size(); ++i)
                if (p.keys[i].pose == p.keys[i - 1].pose)
                    cf.fail("two keys at pose " + std::to_string(p.keys[i].pose));
        } else {
            Timeline::Key key;
            key.pose = p.first;
            readTransform(cf, key);
            p.keys = {key};
        }
        cf.finish();
        timeline.placements.push_back(std::move(p));
    }

    void read() {
        timeline.poses = f.integer("poses", 1);
        if (timeline.poses < 1) {
            f.fail("\"poses\" must be a whole number of at least 1");
            timeline.poses = 1;
        }
        if (const Json* labels = f.get("labels")) {
            if (!labels->is_object()) f.fail("\"labels\" must be an object of label: pose");
            for (auto it = labels->begin(); labels->is_object() && it != labels->end(); ++it) {
                if (!Fields::fitsInt(*it)) {
                    f.fail("label " + inQuotes(it.key()) + " must be a pose number");
                    continue;
                }
                int pose = it->get<int>();
                if (pose < 1 || pose > timeline.poses)
                    f.fail("label " + inQuotes(it.key()) + " at pose " + std::to_string(pose) +
                           " lies outside " + range(1, timeline.poses));
                else
                    timeline.labels.push_back({it.key(), pose});
            }
        }
        if (const Json* children = f.get("children")) {
            if (!children->is_array())
                f.fail("\"children\" must be a list");
            else
                for (size_t i = 0; i < children->size(); ++i) readChild((*children)[i], i);
        }
        if (const Json* shapes = f.get("graphics")) {
            if (!shapes->is_array()) f.fail("\"graphics\" must be a list of shapes");
            for (size_t i = 0; shapes->is_array() && i < shapes->size(); ++i) {
                const Json& s = (*shapes)[i];
                if (!s.is_object()) {
                    f.fail("shape " + std::to_string(i + 1) + " must be an object");
                    continue;
                }
                Fields sf = f.inner(s, "shape " + std::to_string(i + 1));
                readShape(sf, symbol.graphics);
            }
        }
        f.finish();
    }
};

void readSymbol(Fields& f, SymbolLoader::Symbol& s, std::vector<SymbolLoader::Symbol>& made) {
    int leaves = f.has("svg") + f.has("png") + f.has("text");
    if (leaves > 1) {
        f.fail("give only one of \"svg\", \"png\" or \"text\"");
        return;
    }
    if (f.has("svg")) {
        s.kind = Kind::Svg;
        s.art = f.text("svg", "");
        if (const Json* o = f.get("origin")) {
            if (o->is_string() && o->get<std::string>() == "center")
                s.centred = true;  // the origin follows once the document's size is known
            else if (o->is_array() && o->size() == 2 && (*o)[0].is_number() && (*o)[1].is_number())
                s.origin = {(*o)[0].get<double>(), (*o)[1].get<double>()};
            else
                f.fail("\"origin\" must be [x, y] or \"center\"");
        }
    } else if (f.has("png")) {
        s.kind = Kind::Png;
        s.art = f.text("png", "");
    } else if (const Json* text = f.get("text")) {
        s.kind = Kind::Text;
        if (!text->is_object()) {
            f.fail("\"text\" must be an object");
            return;
        }
        Fields tf = f.inner(*text, "text");
        readText(tf, s.text);
    } else {
        auto timeline = std::make_shared<Timeline>();
        SpriteReader{f, s, made, *timeline}.read();
        s.timeline = std::move(timeline);
        return;
    }
    if ((s.kind == Kind::Svg || s.kind == Kind::Png) && s.art.empty())
        f.fail("the art file name is empty");
    f.finish();
}

}  // namespace

SymbolLoader::SymbolLoader(std::filesystem::path assets) : _assets(std::move(assets)) {}

void SymbolLoader::readFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = _assets / "library";
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec || !fs::is_directory(folder)) {
        _errors.push_back("no symbol library folder " + inQuotes(folder.string()));
        return;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string label = "library/" + file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (!in || !(text << in.rdbuf())) {
            _errors.push_back(label + ": cannot be read");
            continue;
        }
        readText(label, text.str());
    }
}

void SymbolLoader::readText(const std::string& label, const std::string& text) {
    // Classes named twice in one file would otherwise silently keep only one of them.
    std::set<std::string> seen;
    std::vector<std::string> twice;
    Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key &&
            !seen.insert(parsed.get<std::string>()).second)
            twice.push_back(parsed.get<std::string>());
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(text, noteKeys);
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for any type ("8e2282") is an error of its own.
        std::string why = e.what();
        if (size_t cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
        _errors.push_back(label + ": malformed JSON: " + why);
        return;
    }
    if (!doc.is_object()) {
        _errors.push_back(label + ": malformed JSON: the file must hold one object of classes");
        return;
    }
    for (const std::string& name : twice)
        _errors.push_back("duplicate class " + inQuotes(name) + " in " + label + " and " + label);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "note") continue;
        if (!it->is_object()) {
            _errors.push_back(label + ": " + it.key() + ": must be an object");
            continue;
        }
        Symbol s;
        s.name = it.key();
        s.file = label;
        std::vector<Symbol> made;
        Fields f(*it, label + ": " + s.name, _errors);
        readSymbol(f, s, made);
        _symbols.push_back(std::move(s));
        for (Symbol& m : made) _symbols.push_back(std::move(m));
    }
}

void SymbolLoader::finish(const KnownClass& known) {
    std::map<std::string, const Symbol*> byName;
    for (const Symbol& s : _symbols) {
        auto [it, fresh] = byName.emplace(s.name, &s);
        if (!fresh && it->second->file != s.file)
            _errors.push_back("duplicate class " + inQuotes(s.name) + " in " + it->second->file +
                              " and " + s.file);
        else if (std::string where = known ? known(s.name) : ""; fresh && !where.empty())
            _errors.push_back("duplicate class " + inQuotes(s.name) + " in " + s.file + " and " +
                              where);
    }
    for (const Symbol& s : _symbols) {
        if (!s.timeline) continue;
        std::set<std::string> reported;
        for (const auto& p : s.timeline->placements) {
            if (p.symbol.empty() || byName.count(p.symbol) || reported.count(p.symbol)) continue;
            if (known && !known(p.symbol).empty()) continue;
            reported.insert(p.symbol);
            _errors.push_back(s.file + ": " + s.name + " places " + inQuotes(p.symbol) +
                              ", which no library file defines");
        }
    }
    checkCycles();
    for (Symbol& s : _symbols)
        if (s.kind == Kind::Svg || s.kind == Kind::Png) loadArt(s);
}

void SymbolLoader::checkCycles() {
    std::map<std::string, const Symbol*> sprites;
    for (const Symbol& s : _symbols)
        if (s.timeline) sprites.emplace(s.name, &s);
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> trail;
    std::function<void(const Symbol&)> visit = [&](const Symbol& s) {
        marks[s.name] = Mark::Open;
        trail.push_back(s.name);
        for (const auto& p : s.timeline->placements) {
            auto it = sprites.find(p.symbol);
            if (it == sprites.end()) continue;
            Mark m = marks[p.symbol];
            if (m == Mark::Open) {
                auto from = std::find(trail.begin(), trail.end(), p.symbol);
                std::string loop;
                for (auto t = from; t != trail.end(); ++t) loop += *t + " > ";
                _errors.push_back(it->second->file + ": " + p.symbol + " places itself (" + loop +
                                  p.symbol + ")");
            } else if (m == Mark::Unseen) {
                visit(*it->second);
            }
        }
        trail.pop_back();
        marks[s.name] = Mark::Done;
    };
    for (const auto& [name, s] : sprites)
        if (marks[name] == Mark::Unseen) visit(*s);
}

void SymbolLoader::loadArt(Symbol& s) {
    namespace fs = std::filesystem;
    const std::string where = s.file + ": " + s.name + ": ";
    fs::path path = _assets / s.art;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        _errors.push_back(where + "missing art file " + inQuotes(s.art));
        return;
    }
    if (s.kind == Kind::Svg) {
        auto& doc = _svgByFile[s.art];
        if (!doc) {
            std::string why;
            doc = SvgDocument::fromFile(path.string(), why);
            if (!doc) {
                _errors.push_back(where + "art file " + inQuotes(s.art) +
                                  " is not a readable SVG: " + why);
                _svgByFile.erase(s.art);
                return;
            }
        }
        s.svg = doc;
        if (s.centred) s.origin = {doc->width() / 2, doc->height() / 2};
        return;
    }
    auto& bitmap = _bitmapByFile[s.art];
    if (!bitmap) {
        // Through the one decoder of the runtime, so art files meet the same size limit and
        // damage checks as pictures from the network.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        bool png = bytes.size() >= 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
        std::string why = png ? "" : "no PNG signature";
        if (png && !in.bad()) bitmap = ImageCodec::decode(bytes, &why);
        if (!bitmap) {
            _errors.push_back(where + "art file " + inQuotes(s.art) + " is not a readable PNG" +
                              (why.empty() ? std::string() : " (" + why + ")"));
            _bitmapByFile.erase(s.art);
            return;
        }
    }
    s.bitmap = bitmap;
}

}  // namespace platform
