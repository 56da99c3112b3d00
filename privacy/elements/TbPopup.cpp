/*
 * Empties the container from its end, so remaining indices never shift.
 */
#include "privacy/elements/TbPopup.h"

namespace privacy {

void TbPopup::dispose() {
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

}  // namespace privacy
