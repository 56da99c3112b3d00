/*
 * Turns the kind word of a script element into a new object of the matching class, handed back
 * through the shared base TbEf.
 */
#include "privacy/elements/PopupElements.h"

#include "privacy/elements/TbAge20Btn.h"
#include "privacy/elements/TbAge9Btn.h"
#include "privacy/elements/TbButton.h"
#include "privacy/elements/TbEf.h"
#include "privacy/elements/TbParentsTask.h"
#include "privacy/elements/TbPicture.h"
#include "privacy/elements/TbScroll.h"
#include "privacy/elements/TbText.h"
#include "privacy/elements/TbVector.h"

namespace privacy {

// The whole word must match, case included, so "agebtns9" and "agebtns20" cannot be confused. The
// caller has to check for null before using the result. A new kind needs its include as well as a
// line here, because make_shared needs the complete class.
std::shared_ptr<TbEf> PopupElements::create(std::string_view kind, CtrlEU& interpreter) {
    CtrlEU* self = &interpreter;
    if (kind == "ctrl") return std::make_shared<TbEf>(self);
    if (kind == "pic") return std::make_shared<TbPicture>(self);
    if (kind == "vec") return std::make_shared<TbVector>(self);
    if (kind == "txt") return std::make_shared<TbText>(self);
    if (kind == "btn") return std::make_shared<TbButton>(self);
    if (kind == "scroll") return std::make_shared<TbScroll>(self);
    if (kind == "prtask") return std::make_shared<TbParentsTask>(self);
    if (kind == "agebtns9") return std::make_shared<TbAge9Btn>(self);
    if (kind == "agebtns20") return std::make_shared<TbAge20Btn>(self);
    return nullptr;
}

}  // namespace privacy
