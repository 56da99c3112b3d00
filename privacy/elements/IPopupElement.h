#pragma once

namespace privacy {

// Anything the interpreter puts into a popup: it must let go of its listeners and parts when the
// popup is replaced, because the interpreter keeps no other track of them.
class IPopupElement {
  public:
    virtual ~IPopupElement() = default;
    virtual void dispose() = 0;
};

}  // namespace privacy
