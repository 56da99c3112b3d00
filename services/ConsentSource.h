#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace services {

// What the advertising wrapper needs of the consent start-up: whether consent is settled, the
// values every ad request is built from, and the event that says they are final. The consent
// start-up answers these directly, so its adapter is a thin forwarding class; the wrapper is
// handed it when it is made.
class ConsentSource {
  public:
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";

    virtual ~ConsentSource() = default;

    // Consent has been obtained and the values below are final.
    virtual bool isInit() const = 0;
    // Interest-based advertising was allowed; without it every ad request asks for
    // non-personalised ads.
    virtual bool isIBA() const = 0;
    // The user is to be treated as a child.
    virtual bool isCoppa() const = 0;
    // The user is below the age of consent of an EU country.
    virtual bool isCoppaEU() const = 0;
    // The highest ad content rating for this user ("G", "PG", "T", "MA"), or empty.
    virtual std::string getContentRating() const = 0;
    // Dispatches CONSENT_ACQUIRE once the values are final; it must outlive its listeners'
    // owners or they must remove themselves first.
    virtual platform::EventDispatcher& consentEvents() = 0;
};

}  // namespace services
