#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>

#include "platform/core/Value.h"
#include "tests/platform/core/ValueKinds.h"

using namespace platform;
using Bytes = Value::Bytes;
using value_tests::everyKind;

TEST(StorageValue, AccessorsGiveTheValueOrTheFallback) {
    struct Case {
        Value v;
        std::int64_t asInt;
        double asDouble;
        bool asBool;
        std::string asText;
    };
    const Case cases[] = {
        {Value(7), 7, 7.0, false, ""},
        {Value(2.9), 2, 2.9, false, ""},
        {Value(-2.9), -2, -2.9, false, ""},
        {Value(1e300), 0, 1e300, false, ""},
        {Value(std::nan("")), 0, std::nan(""), false, ""},
        {Value("12"), 0, 0.0, false, "12"},
        {Value(true), 0, 0.0, true, ""},
        {Value(), 0, 0.0, false, ""},
        {Value(Value::List{5}), 0, 0.0, false, ""},
        {Value(Bytes{'1'}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.v.kind()));
        EXPECT_EQ(c.v.asInt(), c.asInt);
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.v.asDouble()));
        else
            EXPECT_EQ(c.v.asDouble(), c.asDouble);
        EXPECT_EQ(c.v.asBool(), c.asBool);
        EXPECT_EQ(c.v.asText(), c.asText);
    }
    EXPECT_EQ(Value("x").asInt(-1), -1);
    EXPECT_EQ(Value(-9223372036854775808.0).asInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value(9223372036854775808.0).asInt(5), 5);
    EXPECT_TRUE(Value(3).asList().empty());
    EXPECT_TRUE(Value("map").at("key").isEmpty());
    EXPECT_EQ(Value(Value::Map{{"key", 3}}).at("key"), Value(3));
}

TEST(StorageValue, EqualityKeepsKindsApart) {
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(0), Value(false));
    EXPECT_NE(Value(""), Value());
    EXPECT_NE(Value(""), Value(Bytes{}));
    EXPECT_NE(Value(Value::List{}), Value(Value::Map{}));
    EXPECT_NE(Value(0.0), Value(-0.0));
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_EQ(Value(Value::List{1, "a"}), Value(Value::List{1, "a"}));
    EXPECT_NE(Value(Value::List{1, "a"}), Value(Value::List{1, "b"}));
    EXPECT_NE(Value(Value::Map{{"a", 1}}), Value(Value::Map{{"b", 1}}));
}

TEST(StorageValue, BytesRoundTripEveryKindAndRefuseDamage) {
    Value::Map all;
    for (const auto& [key, v] : everyKind()) {
        SCOPED_TRACE(key);
        auto back = Value::fromBytes(v.toBytes());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v);
        EXPECT_EQ(back->kind(), v.kind());
        all.emplace(key, v);
    }
    Bytes whole = Value(all).toBytes();
    ASSERT_EQ(Value::fromBytes(whole), Value(all));
    // Any cut of a good encoding, or anything after it, is refused rather than half-read.
    for (std::size_t n = 0; n < whole.size(); ++n)
        ASSERT_FALSE(Value::fromBytes(std::span(whole.data(), n)).has_value()) << n;
    Bytes longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(Value::fromBytes(longer).has_value());
    Bytes otherFormat = whole;
    otherFormat[0] = 99;
    EXPECT_FALSE(Value::fromBytes(otherFormat).has_value());

    // A map's keys are written in order, so keys read out of order or twice are damage: taking
    // them would give a value that writes back to other bytes than it was read from.
    auto twoKeys = [](std::uint8_t first, std::uint8_t second) {
        return Bytes{1, 6, 0, 0, 0, 2, 0, 0, 0, 1, first, 0, 0, 0, 0, 1, second, 0};
    };
    ASSERT_TRUE(Value::fromBytes(twoKeys('a', 'b')).has_value());
    EXPECT_EQ(Value::fromBytes(twoKeys('a', 'b'))->toBytes(), twoKeys('a', 'b'));
    EXPECT_FALSE(Value::fromBytes(twoKeys('b', 'a')).has_value());
    EXPECT_FALSE(Value::fromBytes(twoKeys('a', 'a')).has_value());
    // Keys order as bytes without sign, as the map does: 0x80 after 0x01.
    EXPECT_TRUE(Value::fromBytes(twoKeys(0x01, 0x80)).has_value());
    EXPECT_FALSE(Value::fromBytes(twoKeys(0x80, 0x01)).has_value());

    // A list nested deeper than any game data, as damage might produce, is refused without
    // running out of stack.
    Bytes deep{1};
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {5, 0, 0, 0, 1});
    deep.push_back(0);
    EXPECT_FALSE(Value::fromBytes(deep).has_value());
}
