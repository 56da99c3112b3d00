// Files of the gallery's storage.
#include "services/StorageManagerAir.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/pictures/Pictures.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"

namespace services {

using platform::Value;

StorageManagerAir::StorageManagerAir(platform::Application& app)
    : _app(app), _files(app.service<platform::Storage>().files(platform::Folder::Private)) {}

// Flattens nested lists, so [1, [2, 3], 4] becomes "1,2,3,4". Texts are copied without escaping,
// so one containing a comma is read back as several elements. A kind not listed leaves an empty
// piece between its commas.
std::string StorageManagerAir::join(const Value::List& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) text += ",";
        const Value& v = list[i];
        switch (v.kind()) {
            case Value::Kind::Integer:
                text += std::to_string(v.asInt());
                break;
            case Value::Kind::Float: {
                // Fifteen significant digits with sign, point and exponent fit well within 32
                // bytes; 2.0 is written as "2".
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%.15g", v.asDouble());
                text += buffer;
                break;
            }
            case Value::Kind::Text:
                text += v.asText();
                break;
            case Value::Kind::Boolean:
                text += v.asBool() ? "true" : "false";
                break;
            case Value::Kind::List:
                text += join(v.asList());
                break;
            default:
                break;
        }
    }
    return text;
}

void StorageManagerAir::saveInt(std::int32_t value, const std::string& name) {
    platform::LengthPrefixedText::write(_files, name, std::to_string(value));
}

// The first two bytes hold the text's length, high byte first, and must match the rest of the
// file: 0x01 0x02 promises 258 bytes, so the file must have 260.
std::optional<std::string> StorageManagerAir::readText(const std::string& name) const {
    std::optional<std::vector<std::uint8_t>> bytes = _files.read(name);
    if (!bytes) return std::nullopt;
    // A file that does not keep its length's promise is damaged, which is not the same as an
    // empty text: the caller's list must stay as it was.
    if (bytes->size() < 2 || std::size_t((*bytes)[0] << 8 | (*bytes)[1]) + 2 != bytes->size())
        return std::nullopt;
    return platform::LengthPrefixedText::decode(*bytes, name);
}

std::int32_t StorageManagerAir::loadInt(std::int32_t defaultValue, const std::string& name) {
    std::optional<std::string> text = readText(name);
    // A missing, damaged or empty file gives the default, but a text that is no number gives 0
    // through toInt32.
    if (!text || text->empty()) return defaultValue;
    return toInt32(*text);
}

void StorageManagerAir::saveArr(const Value::List& list, const std::string& name) {
    platform::LengthPrefixedText::write(_files, name, join(list));
}

void StorageManagerAir::loadArr(std::vector<std::int32_t>& target, const std::string& name) {
    std::optional<std::string> text = readText(name);
    if (!text) return;
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text->find(',', start);
        // For "12,7" the first comma is at 2 and yields 12, then start is 3 and the rest yields 7.
        // An empty piece gives 0, so "5,,7" becomes 5, 0, 7.
        values.push_back(toInt32(std::string_view(*text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Assigned only once the whole text is read, replacing the old elements rather than adding to
    // them.
    target = std::move(values);
}

std::optional<std::filesystem::path> StorageManagerAir::saveBmd(const platform::BitmapData& picture,
                                                                const std::string& name) {
    std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(picture);
    // The PNG bytes are written without the length prefix the texts carry, so readText is not the
    // way to load them.
    if (png.empty() || !_files.write(name, png)) return std::nullopt;
    return _files.resolve(name);
}

bool StorageManagerAir::loadBmd(const std::string& name, BitmapReady done) {
    std::optional<std::vector<std::uint8_t>> bytes = _files.read(name);
    if (!bytes || bytes->empty()) return true;
    // The callback holds its own copy of the name and no pointer to this storage, as it runs after
    // the method has returned. If decoding fails, it logs the reason and done is not called,
    // although false was returned.
    _app.service<platform::Pictures>().decode(
        std::move(*bytes),
        [done = std::move(done), name](std::shared_ptr<platform::BitmapData> picture,
                                       const std::string& reason) {
            if (!picture) {
                platform::Log::line("[Platform] StorageManagerAir: " + name +
                                    " is no picture: " + reason);
                return;
            }
            if (done) done(std::move(picture));
        });
    return false;
}

bool StorageManagerAir::fileExist(const std::string& name) {
    std::optional<std::filesystem::path> path = _files.resolve(name);
    if (!path) return false;
    // The error code keeps the file system calls from throwing. A failed file_size returns a huge
    // value that would pass the test above zero, hence the final check of ec. An empty file counts
    // as absent, as it does in loadBmd.
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec) &&
           std::filesystem::file_size(*path, ec) > 0 && !ec;
}

}  // namespace services
