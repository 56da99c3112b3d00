/*
 * Pins down the order in which listeners hear an event, both along a display tree and within one
 * dispatcher. Listeners append a mark to a string or list, or bump a counter, so a wrong order, a
 * missing call or an extra one shows up in the comparison. Tests of the route dispatch at the leaf
 * of a three-level tree; the others use a bare dispatcher, which has no parents to visit.
 */
#include <gtest/gtest.h>

#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"

using namespace platform;

namespace {
// A chain root > mid > leaf. The struct holds its own pointer to each node, so a test can detach
// nodes and still use them.
struct Tree {
    std::shared_ptr<DisplayContainer> root = std::make_shared<DisplayContainer>();
    std::shared_ptr<DisplayContainer> mid = std::make_shared<DisplayContainer>();
    std::shared_ptr<Shape> leaf = std::make_shared<Shape>();
    Tree() {
        root->setName("root");
        mid->setName("mid");
        leaf->setName("leaf");
        root->addChild(mid);
        mid->addChild(leaf);
    }
};
}  // namespace

TEST(Events, CaptureTargetAndBubblePhasesInOrder) {
    Tree t;
    std::vector<std::string> order;
    // Each closure keeps only the pointer to its label, which is fine for string literals, and
    // refers to the list in the test.
    auto log = [&](const char* what) { return [&order, what](Event&) { order.push_back(what); }; };
    t.root->addEventListener("poke", log("root capture"), true);
    t.mid->addEventListener("poke", log("mid capture"), true);
    t.leaf->addEventListener("poke", log("leaf"));
    t.leaf->addEventListener("poke", log("leaf capture (not called at target)"), true);
    t.mid->addEventListener("poke", log("mid bubble"));
    t.root->addEventListener("poke", log("root bubble"));

    Event bubbling{"poke", true};
    t.leaf->dispatchEvent(bubbling);
    EXPECT_EQ(order, (std::vector<std::string>{"root capture", "mid capture", "leaf", "mid bubble",
                                               "root bubble"}));
    order.clear();
    // Without the bubbling flag the way down stays the same; only the way back up is dropped.
    Event flat{"poke", false};
    t.leaf->dispatchEvent(flat);
    EXPECT_EQ(order, (std::vector<std::string>{"root capture", "mid capture", "leaf"}));
}

// Both listeners of priority 10 run before the two of default priority, and ties keep the order of
// adding: b, d, then a, c.
TEST(Events, PriorityThenOrderOfAdding) {
    EventDispatcher d;
    std::string got;
    d.addEventListener("x", [&](Event&) { got += "a"; });
    d.addEventListener(
        "x", [&](Event&) { got += "b"; }, false, 10);
    d.addEventListener("x", [&](Event&) { got += "c"; });
    d.addEventListener(
        "x", [&](Event&) { got += "d"; }, false, 10);
    d.dispatch("x");
    EXPECT_EQ(got, "bdac");
}

TEST(Events, StopPropagationNowAndAfterThisListener) {
    Tree t;
    std::string got;
    t.mid->addEventListener("p", [&](Event& e) {
        got += "1";
        e.stopPropagation();
    });
    t.mid->addEventListener("p", [&](Event&) { got += "2"; });
    t.root->addEventListener("p", [&](Event&) { got += "R"; });
    Event e{"p", true};
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(got, "12");  // the rest of mid's listeners run, root does not

    // A fresh tree, because the listeners on the first one are still registered and would add
    // their own marks.
    got.clear();
    Tree u;
    u.mid->addEventListener("p", [&](Event& heard) {
        got += "1";
        heard.stopImmediatePropagation();
    });
    u.mid->addEventListener("p", [&](Event&) { got += "2"; });
    Event e2{"p", true};
    u.leaf->dispatchEvent(e2);
    EXPECT_EQ(got, "1");
}

TEST(Events, PreventDefaultOnlyForCancelable) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    // The third argument makes an event cancelable. dispatchEvent returns false once the default
    // is prevented, and preventDefault on the plain event changes nothing.
    Event cancelable{"x", false, true}, plain{"x"};
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(d.dispatchEvent(plain));
}

TEST(Events, ListenerChangesDuringDispatchTakeEffectAfterIt) {
    EventDispatcher d;
    std::string got;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when the event is dispatched.
    ListenerId second = 0;
    ListenerId first = d.addEventListener("x", [&](Event&) {
        got += "1";
        // The closure goes on using its captures after this removal, so the dispatcher must keep
        // it alive until it returns.
        d.removeEventListener(first);   // itself
        d.removeEventListener(second);  // and a later one: still runs this time
        d.addEventListener("x", [&](Event&) { got += "N"; });
    });
    second = d.addEventListener("x", [&](Event&) { got += "2"; });
    d.dispatch("x");
    EXPECT_EQ(got, "12");
    got.clear();
    // Both original listeners are gone by now, so only the one added during the first dispatch
    // answers, and it adds no further ones.
    d.dispatch("x");
    EXPECT_EQ(got, "N");
    EXPECT_TRUE(d.hasEventListener("x"));
    d.removeEventListeners("x");
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(Events, HandlerMayRemoveTheTreeItIsDeliveredThrough) {
    auto stage = std::make_shared<DisplayContainer>();
    Tree t;
    stage->addChild(t.root);
    int bubbled = 0;
    t.mid->addEventListener("p", [&](Event&) { stage->removeChildren(); });
    t.root->addEventListener("p", [&](Event&) { ++bubbled; });
    std::weak_ptr<Shape> leaf = t.leaf;
    Event e{"p", true};
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(bubbled, 1);  // the route was fixed when the event started
}
