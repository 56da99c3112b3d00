#pragma once

#include <string>

#include "privacy/elements/IPopupElement.h"

namespace privacy {

// An element with a per-tick command text, run by the interpreter on every tick while its popup
// is up.
class IPopupEnterFramable : public IPopupElement {
  public:
    virtual const std::string& onEf() const = 0;
    virtual void setOnEf(std::string commands) = 0;
};

}  // namespace privacy
