#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "localization/DictionaryResources.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationDictionary.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "tests/support/TestApp.h"

namespace loc_testing {

// Each test gets an empty storage root and a headless application ("a run of the game") with the
// symbol library loaded; newRun() starts the next run on the same storage.
class LocalizationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hs-localization-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
        newRun("en");
    }
    void TearDown() override {
        _app.reset();
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    void newRun(const std::string& deviceLanguage) {
        _app.reset();
        platform::DeviceInfo device;
        device.language = deviceLanguage;
        device.storageRoot = _root;
        _app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        _app->app().service<platform::Library>().load();
    }

    platform::KeyValueStore& choiceStore() {
        return _app->app().service<platform::Storage>().store("localization");
    }
    std::string storedChoice() { return choiceStore().get("loc").asText(); }

    // A field as the art places one: a fixed box, a design size, not yet bold.
    static std::shared_ptr<platform::TextField> field(double width, double height, double size,
                                                      double y = 0) {
        auto f = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.size = size;
        f->setDefaultTextFormat(format);
        f->setBoxSize(width, height);
        f->setY(y);
        return f;
    }
    static double sizeOf(const platform::TextField& f) {
        return f.getTextFormat().size.value_or(0);
    }

    // The text a language's file holds for a key, read straight from the resource.
    static std::string fileText(const std::string& resource, const std::string& key) {
        struct Reader : LocalizationDictionary {
            explicit Reader(const std::string& name) {
                parseAndFillDic(decodeResource(DictionaryResources::get(name)));
            }
            std::string at(const std::string& k) const {
                auto it = entries().find(k);
                return it == entries().end() ? std::string() : it->second;
            }
        };
        return Reader(resource).at(key);
    }

    std::filesystem::path _root;
    std::unique_ptr<testing_support::TestApp> _app;
};

}  // namespace loc_testing
