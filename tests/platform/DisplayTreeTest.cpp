/*
 * Checks that a sprite added to the stage of a headless application reports that same stage as its
 * own.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/HeadlessBackend.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"

using namespace platform;

TEST(DisplayTree, SmokeBuild) {
    Application app(std::make_unique<HeadlessBackend>());
    auto s = std::make_shared<Sprite>();
    app.stage().addChild(s);
    EXPECT_EQ(s->stage(), &app.stage());
}
