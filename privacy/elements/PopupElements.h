#pragma once

#include <memory>
#include <string_view>

namespace privacy {

class CtrlEU;
class TbEf;

// The element kinds a popup of the script may hold, by the prefix of the element's name:
// "ctrl", "pic", "vec", "txt", "btn", "scroll", "prtask", "agebtns9" and "agebtns20".
class PopupElements {
  public:
    // A new element of `kind`, handed the interpreter that runs its commands; null for a kind
    // that is none of these.
    static std::shared_ptr<TbEf> create(std::string_view kind, CtrlEU& interpreter);
};

}  // namespace privacy
