#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/display/Timeline.h"
#include "platform/library/SymbolText.h"

namespace platform {

// The symbol library: authored art looked up by class name, plus classes made by code, both
// made with create(). A service of the application (app.service<Library>()), loaded once at
// start; a load with any problem throws a LibraryError naming every problem, and the game does
// not start. The format of the files is in docs/SYMBOLS.md.
//
// Instances ask the library for their placed children as they enter poses; an instance that
// outlives its library simply gets no more children.
class Library : public Service {
  public:
    using ClassFactory = std::function<DisplayObjectPtr()>;
    using Behaviour = std::function<void(Sprite&)>;
    using TextFactory = std::function<DisplayObjectPtr(const SymbolText&)>;

    Library();
    explicit Library(Application& app);
    ~Library() override;

    // The "assets" folder beside the executable, else the installed one, else the source tree's.
    static std::filesystem::path assetsFolder();

    // Adds every symbol of the "library" folder of `assets`; art paths in the files are
    // relative to `assets`. Throws LibraryError and adds nothing when anything is wrong.
    // Classes that the art places and code makes must be registered before.
    void load(const std::filesystem::path& assets);
    void load() { load(assetsFolder()); }

    // The files of a library folder read, and their art parsed, on a thread of its own that
    // starts at once: the start-up has them read while the window opens, before there is an
    // application to hold a library.
    struct Reading;
    static std::shared_ptr<Reading> startReading(std::filesystem::path assets);
    // The next load() of the reading's folder waits for the reading and takes what it read
    // instead of reading the folder itself; it loads, checks and throws as it would have.
    void useReading(std::shared_ptr<Reading> reading);

    bool has(const std::string& className) const;
    // A new instance: a Sprite showing pose 1 for a sprite symbol, an SvgArt, a Bitmap sharing
    // one picture per PNG file, a text field, or what a registered factory makes. Behaviours of
    // the class have run on it. Null, with a log line, for an unknown class.
    DisplayObjectPtr create(const std::string& className) const;
    // As create, for classes whose instances are sprites; null (logged) otherwise.
    SpritePtr createSprite(const std::string& className) const;

    // A class made by code, found by create() and placeable by the art like any symbol.
    // A name that is taken already is logged and ignored.
    void registerClass(const std::string& className, ClassFactory factory);
    // Runs on every new sprite instance of the class right after it is made, before anyone
    // else sees it: where game code attaches pose scripts. Several run in the order added.
    void addBehaviour(const std::string& className, Behaviour behaviour);
    // How text placements become display objects; without one they show nothing.
    void setTextFactory(TextFactory factory);

    // What the class lacks of what code relies on: the class itself, at least `poses` poses,
    // the labels, and the named parts ("p2.nextBtn" looks inside the part "p2"). Empty when
    // nothing is missing; each problem names the missing thing.
    std::vector<std::string> missing(const std::string& className,
                                     const std::vector<std::string>& parts = {}, int poses = 0,
                                     const std::vector<std::string>& labels = {}) const;
    // Throws a LibraryError listing what missing() finds.
    void require(const std::string& className, const std::vector<std::string>& parts = {},
                 int poses = 0, const std::vector<std::string>& labels = {}) const;

    // The shared animation of a sprite symbol, null for other classes.
    const Timeline* timeline(const std::string& className) const;
    // The classes that can be made, in name order (inline text placements not included).
    std::vector<std::string> classNames() const;

  private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace platform
