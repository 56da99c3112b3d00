// The privacy page's clean-up, cut and link styling, each linear in the page's size.
#include "privacy/PolicyText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

#include "platform/core/Log.h"

namespace privacy {
namespace {

// The clean-up acts on the first occurrence of four patterns, pass after pass. Done on the
// string itself, every pass would search from the start and move the rest of the page along;
// here the page stays in place, removed characters are only marked, and each pattern keeps the
// position before which it is known not to occur. A removal can make a new occurrence only
// across the place where it joined two pieces, so it moves those positions back by at most a
// pattern's length, and the whole clean-up reads the page a bounded number of times.
class Cleanup {
  public:
    explicit Cleanup(std::string_view page) : _text(page) {}

    std::string run(int passes) {
        struct Step {
            std::string_view pattern;
            size_t keep;  // leading characters of the match that stay
        };
        static constexpr std::array<Step, 4> STEPS = {{
            {"  ", 0},
            {"\t", 0},
            {"<br /><br />", 6},
            {"<br />", 0},
        }};
        std::array<size_t, STEPS.size()> known{};
        for (int pass = 0; pass < passes; ++pass) {
            bool any = false;
            for (size_t s = 0; s < STEPS.size(); ++s) {
                size_t at = find(STEPS[s].pattern, known[s]);
                known[s] = at;
                if (at >= _text.size()) continue;
                any = true;
                size_t joint = remove(at, STEPS[s].pattern.size(), STEPS[s].keep);
                for (size_t o = 0; o < STEPS.size(); ++o)
                    known[o] = std::min(known[o], back(joint, STEPS[o].pattern.size() - 1));
            }
            if (!any) break;
        }
        std::string out;
        out.reserve(_text.size());
        size_t at = 0;
        for (const auto& [first, end] : _gone) {
            out.append(_text, at, first - at);
            at = end;
        }
        out.append(_text, at);
        return out;
    }

  private:
    // The removed stretch holding `at`, or the end of the map.
    std::map<size_t, size_t>::const_iterator stretchOf(size_t at) const {
        auto it = _gone.upper_bound(at);
        if (it == _gone.begin()) return _gone.end();
        --it;
        return at < it->second ? it : _gone.end();
    }
    bool gone(size_t at) const { return stretchOf(at) != _gone.end(); }

    // The first character still present at or after `at`.
    size_t live(size_t at) const {
        auto it = stretchOf(at);
        return it == _gone.end() ? at : it->second;
    }

    // The position `count` characters still present before `at` (or the start).
    size_t back(size_t at, size_t count) const {
        while (count > 0 && at > 0) {
            auto it = stretchOf(at - 1);
            if (it != _gone.end()) {
                at = it->first;
                continue;
            }
            --at;
            --count;
        }
        return at;
    }

    bool matches(size_t at, std::string_view pattern) const {
        for (char c : pattern) {
            if (at >= _text.size() || _text[at] != c) return false;
            at = live(at + 1);
        }
        return true;
    }

    // The first occurrence at or after `from` among the characters still present; the page's
    // size when there is none.
    size_t find(std::string_view pattern, size_t from) const {
        for (size_t at = from; at < _text.size(); ++at) {
            at = _text.find(pattern[0], at);
            if (at == std::string_view::npos) break;
            if (!gone(at) && matches(at, pattern)) return at;
        }
        return _text.size();
    }

    void markGone(size_t at) {
        size_t from = at, to = at + 1;
        auto next = _gone.find(to);
        if (next != _gone.end()) {
            to = next->second;
            _gone.erase(next);
        }
        auto it = _gone.lower_bound(at);
        if (it != _gone.begin() && std::prev(it)->second == from) {
            std::prev(it)->second = to;
            return;
        }
        _gone.emplace(from, to);
    }

    // Removes the occurrence at `at` but its first `keep` characters; returns the position of
    // the first removed character, where the remaining pieces join.
    size_t remove(size_t at, size_t length, size_t keep) {
        size_t joint = _text.size();
        for (size_t i = 0; i < length; ++i) {
            size_t next = live(at + 1);
            if (i >= keep) {
                markGone(at);
                joint = std::min(joint, at);
            }
            at = next;
        }
        return joint;
    }

    std::string_view _text;
    // Removed characters as stretches [first, end), joined when they touch: a few thousand at
    // most, however long the page.
    std::map<size_t, size_t> _gone;
};

}  // namespace

std::string PolicyText::cleaned(std::string_view page) {
    std::string html = Cleanup(page).run(CLEANUP_PASSES);
    size_t begin = html.find("<body>");
    size_t end = html.find("</body>");
    if (end != std::string::npos) html.erase(end + 7);
    if (begin != std::string::npos) html.erase(0, begin);
    return html;
}

std::string PolicyText::capped(std::string text) {
    if (text.size() <= MAX_BYTES) return text;
    size_t total = text.size();
    size_t cut = MAX_BYTES;
    // Never inside a character: back to the start of the one the limit falls in.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Nor inside a tag or an entity, which would show as text.
    if (cut == 0) return {};
    size_t open = text.rfind('<', cut - 1);
    if (open != std::string::npos && text.find('>', open) >= cut) cut = open;
    size_t amp = text.rfind('&', cut - 1);
    if (amp != std::string::npos && cut - amp <= 10 && text.find(';', amp) >= cut) cut = amp;
    text.resize(cut);
    platform::Log::line("[PrivacyPolicy] the policy text of " + std::to_string(total) +
                        " bytes is cut to " + std::to_string(cut) + " bytes");
    return text;
}

std::string PolicyText::styleLinks(std::string_view html, std::string_view color) {
    std::string out;
    out.reserve(html.size() + html.size() / 8);
    size_t i = 0;
    while (i < html.size()) {
        if (html.compare(i, 3, "<a ") == 0 || html.compare(i, 3, "<A ") == 0) {
            out += "<font color=\"";
            out += color;
            out += "\"><b>";
            size_t close = html.find('>', i);
            if (close == std::string_view::npos) close = html.size() - 1;
            out.append(html, i, close + 1 - i);
            i = close + 1;
        } else if (html.compare(i, 4, "</a>") == 0 || html.compare(i, 4, "</A>") == 0) {
            out += "</a></b></font>";
            i += 4;
        } else {
            out += html[i++];
        }
    }
    return out;
}

std::vector<std::string> PolicyText::pages(const platform::HtmlText::Parsed& parsed, int budget) {
    using platform::HtmlText;
    const std::string& text = parsed.text;
    std::vector<size_t> at;
    at.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
    int count = int(at.size());
    at.push_back(text.size());
    auto charAt = [&](int i) { return text[at[size_t(i)]]; };

    std::vector<std::string> out;
    size_t run = 0;
    int start = 0;
    while (true) {
        // Walk on until the page's layout cost is spent; remember where it could end best.
        int end = count, next = count;
        int cost = 0, word = 0, lastBreak = -1, lastSpace = -1;
        size_t r = run;
        for (int i = start; i < count; ++i) {
            char c = charAt(i);
            cost += COST_CHAR;
            if (c == '\n') {
                cost += COST_PARAGRAPH;
                lastBreak = i;
                word = 0;
            } else if (c == ' ') {
                lastSpace = i;
                word = 0;
            } else if (++word > LONG_WORD) {
                cost += COST_LONG_WORD_CHAR;
            }
            while (r < parsed.runs.size() && parsed.runs[r].end <= i) ++r;
            if (r < parsed.runs.size() && parsed.runs[r].begin == i) cost += COST_RUN;
            if (cost <= budget || i == start) continue;
            int half = start + (i - start) / 2;
            if (lastBreak > start) {
                end = lastBreak;
                next = lastBreak + 1;
            } else if (lastSpace > half) {
                end = next = lastSpace + 1;
            } else {
                end = next = i;
            }
            break;
        }
        std::vector<HtmlText::Run> runs;
        while (run < parsed.runs.size() && parsed.runs[run].end <= start) ++run;
        for (size_t k = run; k < parsed.runs.size() && parsed.runs[k].begin < end; ++k) {
            HtmlText::Run piece = parsed.runs[k];
            piece.begin = std::max(piece.begin, start) - start;
            piece.end = std::min(piece.end, end) - start;
            if (piece.begin < piece.end) runs.push_back(std::move(piece));
        }
        size_t from = start == 0 ? 0 : at[size_t(start)];
        out.push_back(
            HtmlText::write(std::string_view(text).substr(from, at[size_t(end)] - from), runs));
        if (next >= count) break;
        start = next;
    }
    return out;
}

}  // namespace privacy
