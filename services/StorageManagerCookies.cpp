// The key-value form of the gallery's storage.
#include "services/StorageManagerCookies.h"

#include "platform/core/Log.h"
#include "platform/pictures/Pictures.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"

namespace services {

using platform::Value;

// Removes one dot and one slash, no more: "a/b.c.d" becomes "a/bc.d" and then "abc.d". Names that
// differ just in the removed characters share an entry, as "a.b" and "ab" do.
std::string StorageManagerCookies::keyOf(const std::string& name) {
    std::string key = name;
    if (std::size_t dot = key.find('.'); dot != std::string::npos) key.erase(dot, 1);
    if (std::size_t slash = key.find('/'); slash != std::string::npos) key.erase(slash, 1);
    return key;
}

// The index follows the cleaned name: picture 3 of "wall.png" is kept under "wallpng3Bhs".
std::string StorageManagerCookies::seriesKeyOf(int index, const std::string& name) {
    return keyOf(name) + std::to_string(index) + "Bhs";
}

// An empty title changes nothing, so a store chosen earlier stays in use.
void StorageManagerCookies::gameTitle(const std::string& title) {
    if (title.empty()) return;
    _store = &_app.service<platform::Storage>().store(title);
}

platform::KeyValueStore* StorageManagerCookies::store() {
    if (!_store && !_warned) {
        _warned = true;
        platform::Log::line("[Platform] StorageManagerCookies: used before its game title was set");
    }
    return _store;
}

void StorageManagerCookies::saveInt(std::int32_t value, const std::string& name) {
    if (auto* s = store()) s->set(keyOf(name), value);
}

// A stored text is converted by toInt32; a value that is neither text nor number, or a missing
// store, gives defaultValue.
std::int32_t StorageManagerCookies::loadInt(std::int32_t defaultValue, const std::string& name) {
    auto* s = store();
    if (!s) return defaultValue;
    const Value& v = s->get(keyOf(name));
    if (v.kind() == Value::Kind::Text) return toInt32(v.asText());
    if (v.kind() != Value::Kind::Integer && v.kind() != Value::Kind::Float) return defaultValue;
    return toInt32(v.asInt(defaultValue));
}

void StorageManagerCookies::saveArr(const Value::List& list, const std::string& name) {
    if (auto* s = store()) s->set(keyOf(name), list);
}

// The target is replaced as a whole or not touched: without a store, or with an empty entry, the
// caller's own numbers stay.
void StorageManagerCookies::loadArr(std::vector<std::int32_t>& target, const std::string& name) {
    auto* s = store();
    if (!s) return;
    const Value::List& stored = s->get(keyOf(name)).asList();
    if (stored.empty()) return;
    std::vector<std::int32_t> values;
    for (const Value& v : stored)
        values.push_back(v.kind() == Value::Kind::Text ? toInt32(v.asText()) : toInt32(v.asInt()));
    target = std::move(values);
}

// A picture that encodes to no bytes is not written, so an earlier entry under the name survives.
std::optional<std::filesystem::path> StorageManagerCookies::saveBmd(
    const platform::BitmapData& picture, const std::string& name) {
    std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(picture);
    if (auto* s = store(); s && !png.empty()) s->set(keyOf(name), Value::Bytes(std::move(png)));
    return std::nullopt;
}

void StorageManagerCookies::saveBmdArr(int index, const std::string& name,
                                       const Bitmaps& pictures) {
    // A negative index must be refused before the cast, which would turn it into a huge unsigned
    // number.
    if (index < 0 || std::size_t(index) >= pictures.size() || !pictures[std::size_t(index)]) return;
    std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(*pictures[std::size_t(index)]);
    if (auto* s = store(); s && !png.empty())
        s->set(seriesKeyOf(index, name), Value::Bytes(std::move(png)));
}

// True means there was nothing to decode and done will not be called; false means the bytes went
// to the decoder. Bytes that prove to be no picture are logged without calling done, so false is
// no promise of a picture.
bool StorageManagerCookies::decode(const Value& value, BitmapReady done) {
    const Value::Bytes& bytes = value.asBytes();
    if (bytes.empty()) return true;
    _app.service<platform::Pictures>().decode(
        bytes, [done = std::move(done)](std::shared_ptr<platform::BitmapData> picture,
                                        const std::string& reason) {
            if (!picture) {
                platform::Log::line(
                    "[Platform] StorageManagerCookies: a stored picture is no "
                    "picture: " +
                    reason);
                return;
            }
            if (done) done(std::move(picture));
        });
    return false;
}

bool StorageManagerCookies::loadBmd(const std::string& name, BitmapReady done) {
    auto* s = store();
    return !s || decode(s->get(keyOf(name)), std::move(done));
}

// Unlike loadBmd, this drops decode's result, so the caller is not told when the entry is empty.
void StorageManagerCookies::loadBmdArr(int index, const std::string& name, BitmapReady done) {
    if (auto* s = store()) decode(s->get(seriesKeyOf(index, name)), std::move(done));
}

}  // namespace services
