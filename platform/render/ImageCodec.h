#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/BitmapData.h"

namespace platform {

// Turns PNG and JPEG bytes into pictures and pictures back into bytes. Bad input never throws
// and never crashes: decoding answers null, logs one "[Platform] " line and says why.
class ImageCodec {
  public:
    // Pictures whose header declares more than this on a side are refused before any pixel
    // memory is taken: a few bytes of header could otherwise ask for hundreds of megabytes.
    static constexpr int MAX_SIDE = 4096;

    // PNG or JPEG, told apart by their signatures. `reason`, when given, receives a short text
    // on failure (empty on success).
    static std::shared_ptr<BitmapData> decode(std::span<const std::uint8_t> bytes,
                                              std::string* reason = nullptr);
    // decode() without the log line, safe on any thread (the picture service's worker logs
    // from the main thread). A JPEG is decoded at the smallest of 1/1, 1/2, 1/4 and 1/8 of its
    // size that still covers `coverWidth` x `coverHeight` (0: the full size). `fullWidth`, when
    // given, receives the width the file declares.
    static std::shared_ptr<BitmapData> decodeQuietly(std::span<const std::uint8_t> bytes,
                                                     std::string& reason, int coverWidth = 0,
                                                     int coverHeight = 0, int* fullWidth = nullptr);
    // `picture` shrunk, keeping its proportions, to fit in `maxWidth` x `maxHeight` by averaging
    // the pixels each new one covers; the picture itself when it already fits (0: no limit).
    static std::shared_ptr<BitmapData> fitted(const std::shared_ptr<BitmapData>& picture,
                                              int maxWidth, int maxHeight);

    // Lossless; keeps transparency unless the picture is opaque. Empty on failure.
    static std::vector<std::uint8_t> encodePng(const BitmapData& picture);
    // encodePng() into the file `path`, replaced whole. False on failure, with a short text in
    // `reason` when given; a file that cannot be written in full is not left behind.
    static bool savePng(const BitmapData& picture, const std::string& path,
                        std::string* reason = nullptr);
    // `quality` 1..100 (clamped). JPEG keeps no transparency: colours are written without their
    // alpha. Empty on failure.
    static std::vector<std::uint8_t> encodeJpeg(const BitmapData& picture, int quality);
};

}  // namespace platform
