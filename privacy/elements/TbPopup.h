#pragma once

#include "platform/display/DisplayContainer.h"
#include "privacy/elements/IPopupElement.h"

namespace privacy {

// The container of the popup on screen; every element of the current popup is its child.
class TbPopup : public platform::DisplayContainer, public IPopupElement {
  public:
    // Removes the children from the last to the first; the elements themselves are disposed by
    // the interpreter, which knows them by name.
    void dispose() override;
};

}  // namespace privacy
