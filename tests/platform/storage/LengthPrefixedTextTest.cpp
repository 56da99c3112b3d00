/*
 * Checks a text format of two length bytes followed by the text, first as bytes in memory and then
 * as files in the private folder. Text that is too long is refused before the file is touched, and
 * damaged files read as empty text with a message in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "tests/platform/storage/StorageFixture.h"

using namespace platform;
using storage_tests::StorageFixture;
namespace fs = std::filesystem;
using Bytes = Value::Bytes;

TEST(StorageLengthPrefixedText, EncodesTheByteCountBigEndianBeforeTheUtf8) {
    EXPECT_EQ(LengthPrefixedText::encode("3"), (Bytes{0x00, 0x01, 0x33}));
    EXPECT_EQ(LengthPrefixedText::encode(""), (Bytes{0x00, 0x00}));
    // The count is of bytes, not characters: the second letter takes two bytes in UTF-8, so two
    // characters give a count of 3.
    EXPECT_EQ(LengthPrefixedText::encode("H\xC3\xBC"), (Bytes{0x00, 0x03, 'H', 0xC3, 0xBC}));
    auto big = LengthPrefixedText::encode(std::string(300, 'a'));
    ASSERT_TRUE(big.has_value());
    // 300 is 1 * 256 + 44, hence 0x01 and 0x2C; the size of 302 includes these two bytes.
    EXPECT_EQ((*big)[0], 0x01);
    EXPECT_EQ((*big)[1], 0x2C);
    EXPECT_EQ(big->size(), 302u);
}

TEST_F(StorageFixture, LengthPrefixedTextHoldsUpTo65535BytesAndNeverCutsALongerOne) {
    FileStore& files = storage().files(Folder::Private);
    // The largest count two bytes can hold; with the prefix the file has 65537 bytes. One byte
    // more would wrap the count round to 0.
    const std::string longest(65535, 'z');
    EXPECT_TRUE(LengthPrefixedText::write(files, "screenNum.svf", longest));
    EXPECT_EQ(fs::file_size(_root / "private" / "screenNum.svf"), 65537u);
    EXPECT_EQ(LengthPrefixedText::read(files, "screenNum.svf"), longest);

    Log::startCapture();
    EXPECT_FALSE(LengthPrefixedText::encode(longest + "z").has_value());
    EXPECT_TRUE(Log::contains("[Platform] A text of 65536 bytes is too long"));
    Log::startCapture();
    // One refused write aims at an existing file and one at a new name: the first must keep its
    // old text and the second must not appear.
    EXPECT_FALSE(LengthPrefixedText::write(files, "screenNum.svf", longest + "z"));
    EXPECT_FALSE(LengthPrefixedText::write(files, "new.svf", longest + "z"));
    EXPECT_EQ(Log::captured().size(), 2u);
    EXPECT_EQ(LengthPrefixedText::read(files, "screenNum.svf"), longest);
    EXPECT_FALSE(files.exists("new.svf"));
}

TEST_F(StorageFixture, DamagedLengthPrefixedFilesReadAsEmptyText) {
    FileStore& files = storage().files(Folder::Private);
    // A missing file also reads as empty text but logs nothing, unlike a damaged one.
    EXPECT_EQ(LengthPrefixedText::read(files, "privacyPolicyQuillmoor/privacypolicy.ptx"), "");
    EXPECT_TRUE(Log::captured().empty());

    // A null `logged` means that reading this content must log nothing at all.
    struct Case {
        Bytes content;
        std::string text;
        const char* logged;
    };
    // Content shorter than its count is truncated: a count of 5 with two bytes after it, or fewer
    // than the two bytes the count itself needs. Content longer than its count is corrupt: a count
    // of 1 with two bytes after it.
    const Case cases[] = {
        {{0x00, 0x02, 'o', 'k'}, "ok", nullptr},
        {{0x00, 0x00}, "", nullptr},
        {{}, "", "truncated"},
        {{0x00}, "", "truncated"},
        {{0x00, 0x05, 'a', 'b'}, "", "truncated"},
        {{0x00, 0x01, 'a', 'b'}, "", "corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.size());
        ASSERT_TRUE(files.write("agree.ptx", c.content));
        // Restarted after the write, so that only messages from reading are counted.
        Log::startCapture();
        EXPECT_EQ(LengthPrefixedText::read(files, "agree.ptx"), c.text);
        if (c.logged) {
            ASSERT_EQ(Log::captured().size(), 1u);
            EXPECT_TRUE(Log::contains(std::string("\"agree.ptx\" is ") + c.logged));
            EXPECT_EQ(Log::captured()[0].rfind("[Platform] ", 0), 0u);
        } else {
            EXPECT_TRUE(Log::captured().empty());
        }
    }
}
