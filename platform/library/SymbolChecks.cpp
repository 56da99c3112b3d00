// Library-wide checks over the classes of every file.
#include "platform/library/SymbolChecks.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/library/SymbolFields.h"

namespace platform {

void SymbolChecks::run(const KnownClass& known) {
    duplicates(known);
    missingClasses(known);
    cycles();
}

// The first definition of a name stays in the map and later ones are compared with it. A name in
// files a, b and c therefore gives two lines, a with b and a with c.
void SymbolChecks::duplicates(const KnownClass& known) {
    std::map<std::string, const SymbolDefinition*> byName;
    for (const SymbolDefinition& s : _symbols) {
        auto [it, fresh] = byName.emplace(s.name, &s);
        if (!fresh && it->second->file != s.file)
            _errors.push_back("duplicate class " + SymbolFields::quoted(s.name) + " in " +
                              it->second->file + " and " + s.file);
        else if (std::string where = known ? known(s.name) : ""; fresh && !where.empty())
            _errors.push_back("duplicate class " + SymbolFields::quoted(s.name) + " in " + s.file +
                              " and " + where);
    }
}

void SymbolChecks::missingClasses(const KnownClass& known) {
    // All names are gathered before any placement is looked at, so a class may place one that
    // comes later or from another file.
    std::set<std::string> defined;
    for (const SymbolDefinition& s : _symbols) defined.insert(s.name);
    for (const SymbolDefinition& s : _symbols) {
        if (!s.timeline) continue;
        // Kept per sprite: a class placed ten times is reported once for each sprite that places
        // it.
        std::set<std::string> reported;
        for (const auto& p : s.timeline->placements) {
            if (p.symbol.empty() || defined.count(p.symbol) || reported.count(p.symbol)) continue;
            if (known && !known(p.symbol).empty()) continue;
            reported.insert(p.symbol);
            _errors.push_back(s.file + ": " + s.name + " places " + SymbolFields::quoted(p.symbol) +
                              ", which no library file defines");
        }
    }
}

// A depth-first walk over sprites, the only classes with placements. Open marks those on the
// current trail, so meeting an open one again closes a loop; Done ones are not walked again, which
// keeps shared parts cheap.
void SymbolChecks::cycles() {
    std::map<std::string, const SymbolDefinition*> sprites;
    for (const SymbolDefinition& s : _symbols)
        if (s.timeline) sprites.emplace(s.name, &s);
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> trail;
    std::function<void(const SymbolDefinition&)> visit = [&](const SymbolDefinition& s) {
        marks[s.name] = Mark::Open;
        trail.push_back(s.name);
        for (const auto& p : s.timeline->placements) {
            auto it = sprites.find(p.symbol);
            if (it == sprites.end()) continue;
            // A name not yet in the map gets the zero value, which is Unseen because it is the
            // first enumerator.
            Mark m = marks[p.symbol];
            if (m == Mark::Open) {
                // The loop starts where the class first stands on the trail. With A, B, C on it
                // and C placing B, the text is "B > C > B", without A.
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
    // Every sprite is tried as a start, since some may not be reachable from others.
    for (const auto& [name, s] : sprites)
        if (marks[name] == Mark::Unseen) visit(*s);
}

}  // namespace platform
