/*
 * Turns class names into display objects, from two tables: symbols read from an assets folder and
 * factories registered in code. load() fills the first, taking over what a background thread has
 * read if useReading() handed it a reading of the same folder before, and reading the folder
 * itself otherwise. create() then looks a name up, builds the object and runs the behaviours added
 * for that name; sprites come back to the same tables for the children on their timelines.
 * missing() and require() let a host check beforehand that a class has the poses, labels and parts
 * its code relies on.
 */
#include "platform/library/Library.h"

#include <algorithm>
#include <future>
#include <map>
#include <system_error>

#include "platform/core/AssetsFolder.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/SvgArt.h"
#include "platform/library/LibraryError.h"
#include "platform/library/SymbolLoader.h"
#include "platform/text/TextField.h"

namespace platform {
namespace {
std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Art-placed text as a runtime text field; a host may register another factory.
DisplayObjectPtr makeTextField(const SymbolText& t) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = t.font;
    format.size = t.size;
    format.color = t.color;
    format.bold = t.bold;
    format.italic = t.italic;
    format.align = t.align == SymbolText::Align::Center  ? TextFormat::Align::Center
                   : t.align == SymbolText::Align::Right ? TextFormat::Align::Right
                                                         : TextFormat::Align::Left;
    field->setDefaultTextFormat(format);
    field->setMultiline(t.multiline);
    // Wrapping needs a width to wrap at, so a multiline text without one is not wrapped.
    field->setWordWrap(t.multiline && t.width > 0);
    field->setSelectable(false);
    // One given dimension is enough for a fixed box: 200 by 0 is passed on as it is, and only a
    // text with neither sizes itself, growing according to its alignment.
    if (t.width > 0 || t.height > 0) {
        field->setBoxSize(t.width, t.height);
    } else {
        field->setAutoSize(t.align == SymbolText::Align::Center  ? TextField::AutoSize::Center
                           : t.align == SymbolText::Align::Right ? TextField::AutoSize::Right
                                                                 : TextField::AutoSize::Left);
    }
    if (t.html)
        field->setHtmlText(t.text);
    else
        field->setText(t.text);
    return field;
}
}  // namespace

// `files` stays invalid when no thread could be started, which load() checks before waiting on it.
// A future from std::async waits in its destructor, so dropping the last reference to an unused
// reading blocks until its thread ends.
struct Library::Reading {
    std::filesystem::path assets;
    std::future<std::unique_ptr<SymbolLoader>> files;
};

// Must be owned by a shared_ptr, because makeSymbol() calls weak_from_this() for the timelines'
// callbacks.
struct Library::State : std::enable_shared_from_this<State> {
    std::shared_ptr<Reading> reading;
    std::map<std::string, SymbolLoader::Symbol> symbols;
    std::map<std::string, ClassFactory> classes;
    std::map<std::string, std::vector<Behaviour>> behaviours;
    TextFactory textFactory = makeTextField;

    // The empty string means undefined, and has() and registerClass() rely on that. A loaded
    // symbol is looked for before a code class.
    std::string definedAt(const std::string& name) const {
        if (auto it = symbols.find(name); it != symbols.end()) return it->second.file;
        return classes.count(name) ? "code" : "";
    }

    // Null for an unknown name. Behaviours run last, in the order they were added, on sprites
    // only; children made through a timeline pass here too and so get theirs.
    DisplayObjectPtr make(const std::string& name) {
        DisplayObjectPtr made;
        if (auto it = symbols.find(name); it != symbols.end()) {
            made = makeSymbol(it->second);
        } else if (auto c = classes.find(name); c != classes.end()) {
            made = c->second();
            // A class name the factory has set itself is kept.
            if (auto* sprite = dynamic_cast<Sprite*>(made.get());
                sprite && sprite->className().empty())
                sprite->setClassName(name);
        }
        if (auto* sprite = dynamic_cast<Sprite*>(made.get())) {
            if (auto b = behaviours.find(name); b != behaviours.end()) {
                // A copy: a behaviour may add behaviours or make instances itself.
                std::vector<Behaviour> run = b->second;
                for (const Behaviour& behaviour : run) behaviour(*sprite);
            }
        }
        return made;
    }

    DisplayObjectPtr makeSymbol(const SymbolLoader::Symbol& s) {
        using Kind = SymbolLoader::Symbol::Kind;
        switch (s.kind) {
            case Kind::Sprite: {
                auto sprite = std::make_shared<Sprite>();
                sprite->setClassName(s.name);
                if (!s.graphics.empty()) sprite->graphics() = s.graphics;
                // Weak, so that a sprite outliving the library does not keep the tables alive; its
                // timeline then gets null instead of a child.
                std::weak_ptr<State> library = weak_from_this();
                sprite->setTimeline(s.timeline, [library](const std::string& symbol) {
                    auto state = library.lock();
                    return state ? state->make(symbol) : nullptr;
                });
                return sprite;
            }
            case Kind::Svg:
                return std::make_shared<SvgArt>(s.svg, s.origin);
            case Kind::Png:
                return std::make_shared<Bitmap>(s.bitmap);
            case Kind::Text:
                // An empty factory given to setTextFactory() brings back the built-in text field.
                return textFactory ? textFactory(s.text) : makeTextField(s.text);
        }
        return nullptr;
    }
};

Library::Library() : _state(std::make_shared<State>()) {}
Library::Library(Application&) : Library() {}
Library::~Library() = default;

std::filesystem::path Library::assetsFolder() {
    return AssetsFolder::find();
}

std::shared_ptr<Library::Reading> Library::startReading(std::filesystem::path assets) {
    auto reading = std::make_shared<Reading>();
    // Copied here, since the thread's lambda moves `assets` away below; load() compares this path
    // with its own.
    reading->assets = assets;
    // The thread reads files into a loader of its own and hands it over whole when it ends;
    // nothing else is shared with it.
    try {
        // The async policy forces a thread; the default one could put the work off until get(). An
        // exception thrown while reading is kept in the future and comes out of load().
        reading->files = std::async(std::launch::async, [assets = std::move(assets)] {
            auto loader = std::make_unique<SymbolLoader>(assets);
            loader->readFolder();
            loader->readArt();
            return loader;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the load reads the folder itself, as it does without a reading.
    }
    return reading;
}

void Library::useReading(std::shared_ptr<Reading> reading) {
    _state->reading = std::move(reading);
}

void Library::load(const std::filesystem::path& assets) {
    std::unique_ptr<SymbolLoader> read;
    // Moved out of the state, so a reading serves one load at most. The paths are compared as
    // written: "assets" and "./assets" differ, and the folder is then read again. get() waits for
    // the thread if it is still busy.
    if (std::shared_ptr<Reading> reading = std::move(_state->reading);
        reading && reading->assets == assets && reading->files.valid())
        read = reading->files.get();
    if (!read) {
        read = std::make_unique<SymbolLoader>(assets);
        read->readFolder();
    }
    SymbolLoader& loader = *read;
    loader.finish([this](const std::string& name) { return _state->definedAt(name); });
    // Thrown before any symbol is entered, so a failed load leaves the symbol table as it was.
    if (!loader.errors().empty()) {
        Log::line("[Platform] the symbol library in " + assets.string() + " has " +
                  std::to_string(loader.errors().size()) +
                  " problem(s); first: " + loader.errors().front());
        throw LibraryError(loader.errors());
    }
    for (auto& s : loader.symbols()) {
        // The name is copied out first because the symbol holding it is moved into the map by the
        // same call.
        std::string name = s.name;
        _state->symbols.emplace(std::move(name), std::move(s));
    }
}

bool Library::has(const std::string& className) const {
    return !_state->definedAt(className).empty();
}

DisplayObjectPtr Library::create(const std::string& className) const {
    DisplayObjectPtr made = _state->make(className);
    if (!made) Log::line("[Platform] the library has no class " + inQuotes(className));
    return made;
}

// An unknown name is logged by create() alone; an object of another kind is logged here, dropped,
// and answered with null.
SpritePtr Library::createSprite(const std::string& className) const {
    DisplayObjectPtr made = create(className);
    auto sprite = std::dynamic_pointer_cast<Sprite>(made);
    if (made && !sprite)
        Log::line("[Platform] the class " + inQuotes(className) + " is not a sprite");
    return sprite;
}

void Library::registerClass(const std::string& className, ClassFactory factory) {
    if (!factory) return;
    if (std::string where = _state->definedAt(className); !where.empty()) {
        Log::line("[Platform] the class " + inQuotes(className) + " is defined already, in " +
                  where + "; the new factory is ignored");
        return;
    }
    _state->classes.emplace(className, std::move(factory));
}

// The name is not checked, so behaviours can be added before their class is loaded or registered.
// Instances already made are not touched.
void Library::addBehaviour(const std::string& className, Behaviour behaviour) {
    if (behaviour) _state->behaviours[className].push_back(std::move(behaviour));
}

void Library::setTextFactory(TextFactory factory) {
    _state->textFactory = std::move(factory);
}

// Null for a code class as well as for an unknown name.
const Timeline* Library::timeline(const std::string& className) const {
    auto it = _state->symbols.find(className);
    return it == _state->symbols.end() ? nullptr : it->second.timeline.get();
}

std::vector<std::string> Library::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : _state->symbols)
        if (name.find('/') == std::string::npos) names.push_back(name);  // not inline texts
    for (const auto& [name, f] : _state->classes) names.push_back(name);
    // Two sorted runs stand one after the other here, so the whole is sorted again.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Library::missing(const std::string& className,
                                          const std::vector<std::string>& parts, int poses,
                                          const std::vector<std::string>& labels) const {
    std::vector<std::string> problems;
    if (!has(className)) {
        problems.push_back("no class " + inQuotes(className) + " in the library");
        return problems;
    }
    const Timeline* tl = timeline(className);
    SpritePtr instance;  // code classes are checked on an instance, as code made it
    // make() also runs the behaviours, so checking a code class has whatever effects its factory
    // and behaviours have.
    if (!tl && !_state->symbols.count(className))
        instance = std::dynamic_pointer_cast<Sprite>(_state->make(className));
    // Asking for one pose or fewer demands nothing, so a picture passes when no labels or parts
    // are asked for.
    const bool wantsSprite = poses > 1 || !labels.empty();
    if (!tl && !instance && (wantsSprite || !parts.empty())) {
        problems.push_back(inQuotes(className) + " is not a sprite");
        return problems;
    }
    int total = tl ? tl->poses : instance ? instance->totalFrames() : 1;
    if (poses > total)
        problems.push_back(inQuotes(className) + " has " + std::to_string(total) +
                           " poses, fewer than the " + std::to_string(poses) + " relied on");
    for (const std::string& label : labels) {
        bool found = tl ? tl->poseOfLabel(label) > 0 : instance && instance->hasLabel(label);
        if (!found) problems.push_back(inQuotes(className) + " has no label " + inQuotes(label));
    }
    // A part may sit on any pose, so the timelines are searched rather than one instance.
    std::function<bool(const std::string&, std::string_view)> hasPart =
        [&](const std::string& symbol, std::string_view path) {
            // For "panel.title" the head is "panel", and "title" is then sought in the timeline of
            // the symbol placed under that name. Each step shortens the path, so the search ends
            // even if a symbol contains itself. A nested part inside a code class is not found, as
            // that has no timeline here.
            const Timeline* t = timeline(symbol);
            if (!t) return false;
            size_t dot = path.find('.');
            std::string_view head = path.substr(0, dot);
            for (const auto& p : t->placements) {
                if (p.name != head) continue;
                // When the rest of the path is not in this placement, the loop goes on: another
                // placement of the same name may hold a different symbol.
                if (dot == std::string_view::npos || hasPart(p.symbol, path.substr(dot + 1)))
                    return true;
            }
            return false;
        };
    for (const std::string& part : parts) {
        bool found = tl ? hasPart(className, part) : instance && instance->find(part);
        if (!found) problems.push_back(inQuotes(className) + " has no part " + inQuotes(part));
    }
    return problems;
}

void Library::require(const std::string& className, const std::vector<std::string>& parts,
                      int poses, const std::vector<std::string>& labels) const {
    // All the problems found travel in one exception, so a host sees them together.
    std::vector<std::string> problems = missing(className, parts, poses, labels);
    if (!problems.empty()) throw LibraryError(std::move(problems));
}

}  // namespace platform
