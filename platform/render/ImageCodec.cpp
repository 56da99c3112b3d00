/*
 * Turns PNG and JPEG bytes into pictures and back, and shrinks pictures by averaging. Bytes are
 * sorted by signature, the size in their header is checked, and only then is a bitmap made for the
 * library to decode straight into. In memory, colours are premultiplied by alpha while both file
 * formats are handled with straight colours, so PNG decoding multiplies after reading and both
 * encoders divide on a copy first. The PNG side works by return values; the JPEG side leaves the
 * library by longjmp, which is why its two routines take plain pointers and are wrapped by callers
 * that own the objects. No state is kept between calls.
 */
#include "platform/render/ImageCodec.h"

#include <cairo.h>
#include <png.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <cstdio>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Bytes B, G, R, A in memory must read as the word 0xAARRGGBB, because the libraries fill bytes
// while the loops here shift words.
static_assert(std::endian::native == std::endian::little,
              "BGRA byte order is read as ARGB32 words on little-endian machines only");

bool isPng(std::span<const std::uint8_t> b) {
    static const std::uint8_t SIG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), SIG, 8) == 0;
}

bool isJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Compared unsigned, before any cast to int, so a huge declared side cannot turn negative and
// pass. Once a size is through, width times 4 is at most 16384 and the casts below cannot
// overflow.
bool sizeAllowed(std::uint32_t w, std::uint32_t h) {
    return w > 0 && h > 0 && w <= std::uint32_t(ImageCodec::MAX_SIDE) &&
           h <= std::uint32_t(ImageCodec::MAX_SIDE);
}

std::string sizeText(std::uint32_t w, std::uint32_t h) {
    return "picture size " + std::to_string(w) + " x " + std::to_string(h) + " refused";
}

// The inverse of straightPixels(), done in place. Opaque pixels are left alone, and fully
// transparent ones become 0 whatever colour the file gave them.
void premultiplyAll(BitmapData& picture) {
    std::uint32_t* p = picture.pixels();
    size_t n = size_t(picture.width()) * size_t(picture.height());
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t v = p[i], a = v >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p[i] = 0;
            continue;
        }
        // Adding 127 rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto ch = [&](int shift) { return (((v >> shift) & 0xFF) * a + 127) / 255; };
        p[i] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
}

// Straight BGRA rows of the picture (what both encoders take).
std::vector<std::uint32_t> straightPixels(const BitmapData& picture) {
    // Drawing that cairo still holds back must reach the memory before it is read directly.
    if (cairo_surface_t* s = picture.cairoSurface()) cairo_surface_flush(s);
    const std::uint32_t* p = picture.pixels();
    size_t n = size_t(picture.width()) * size_t(picture.height());
    std::vector<std::uint32_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t v = p[i], a = v >> 24;
        // The alpha byte of an opaque picture is not relied on; it is set to 255 so the colours
        // pass through undivided.
        if (!picture.transparent()) a = 255, v |= 0xFF000000u;
        if (a == 255 || a == 0) {
            out[i] = a == 0 ? 0 : v;
            continue;
        }
        auto ch = [&](int shift) {
            // Channel 100 at alpha 128 gives 25564 / 128 = 199, so a trip through premultiplied
            // form can lose a step. The cap matters when a channel exceeds its alpha: 200 at alpha
            // 100 would give 510 and spill into the neighbouring channel.
            return std::min(255u, (((v >> shift) & 0xFF) * 255 + a / 2) / a);
        };
        out[i] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
    return out;
}

std::shared_ptr<BitmapData> decodePng(std::span<const std::uint8_t> bytes, std::string& reason) {
    // The simplified API reports errors through its return value, so no longjmp crosses C++
    // frames here.
    png_image image;
    // libpng wants the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = std::string("PNG: ") + image.message;
        return nullptr;
    }
    if (!sizeAllowed(image.width, image.height)) {
        reason = sizeText(image.width, image.height);
        // The read has begun but will not be finished, so what libpng holds for it must be freed
        // here.
        png_image_free(&image);
        return nullptr;
    }
    // libpng converts whatever layout the file has to 8-bit BGRA, with alpha 255 where the file
    // has none. The picture is therefore marked transparent even when every pixel is opaque.
    image.format = PNG_FORMAT_BGRA;
    auto picture = std::make_shared<BitmapData>(int(image.width), int(image.height), true);
    if (!png_image_finish_read(&image, nullptr, picture->pixels(), png_int_32(image.width * 4),
                               nullptr)) {
        reason = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    premultiplyAll(*picture);
    picture->markChanged();
    return picture;
}

// `mgr` must stay the first member: the library hands back only a pointer to it, and jpegFail()
// casts that to the whole structure.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for the library's own handler, which would end the process. It must not return, and
// the text is formatted before the jump because the landing code destroys `info`.
[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) mean damaged data, such as a file cut short that the library would
// pad with grey; such a picture is refused rather than shown half made up.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) jpegFail(info);
}

// Kept free of C++ objects with destructors: a longjmp out of the library lands here, and
// `out` lives in the caller's frame.
bool decodeJpegInto(std::span<const std::uint8_t> bytes, std::shared_ptr<BitmapData>* out,
                    std::string* reason, int coverWidth, int coverHeight, int* declared) {
    jpeg_decompress_struct info;
    // Zeroed so that destroying it is harmless if the library fails before it has set up its
    // memory manager.
    std::memset(&info, 0, sizeof info);
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFail;
    errors.mgr.emit_message = jpegMessage;
    errors.message[0] = 0;
    // Has to come before the first library call that can fail. It answers 0 when set and 1 when
    // jpegFail() jumps back.
    if (setjmp(errors.jump)) {
        *reason = std::string("JPEG: ") + errors.message;
        // A failure in the middle of the rows leaves a partly filled bitmap, which is dropped
        // here.
        out->reset();
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        *reason = sizeText(info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    *declared = int(info.image_width);
    // Set after the header is read, since that call fills in the defaults. This format also writes
    // 255 into each alpha byte, so no premultiplying is needed.
    info.out_color_space = JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = 1;
    if (coverWidth > 0 && coverHeight > 0) {
        // Tries the smallest size first, rounding up as the library does. For 1600 x 1200 covering
        // 300 x 300, 1/8 gives 200 x 150, too small, and 1/4 gives 400 x 300, which is taken. If
        // even 1/2 is too small, the full size stays.
        for (unsigned denom = 8; denom > 1; denom /= 2) {
            if ((info.image_width + denom - 1) / denom >= unsigned(coverWidth) &&
                (info.image_height + denom - 1) / denom >= unsigned(coverHeight)) {
                info.scale_denom = denom;
                break;
            }
        }
    }
    // The output size is settled by this call, so the bitmap can only be made after it.
    jpeg_start_decompress(&info);
    *out = std::make_shared<BitmapData>(int(info.output_width), int(info.output_height), false);
    auto* base = reinterpret_cast<JSAMPLE*>((*out)->pixels());
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = base + size_t(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Damage may be reported as late as this call; it still jumps back and refuses the picture.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The library allocates the output with malloc and stores it in `buffer`; the caller frees it.
bool encodeJpegInto(const std::uint32_t* pixels, int width, int height, int quality,
                    unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFail;
    // Unlike in decoding, warnings are ignored here, and replacing the handler also keeps the
    // library from printing them.
    errors.mgr.emit_message = [](j_common_ptr, int) {};
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    // Four bytes a pixel with the fourth skipped, so alpha never reaches the file.
    info.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space set above, and would overwrite a quality set
    // earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    auto* base = reinterpret_cast<const JSAMPLE*>(pixels);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(base + size_t(info.next_scanline) * size_t(width) * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::shared_ptr<BitmapData> ImageCodec::decodeQuietly(std::span<const std::uint8_t> bytes,
                                                      std::string& reason, int coverWidth,
                                                      int coverHeight, int* fullWidth) {
    std::shared_ptr<BitmapData> picture;
    reason.clear();
    int declared = 0;
    if (bytes.empty())
        reason = "no picture data";
    else if (isPng(bytes))
        picture = decodePng(bytes, reason);
    else if (isJpeg(bytes))
        decodeJpegInto(bytes, &picture, &reason, coverWidth, coverHeight, &declared);
    else
        reason = "not a PNG or JPEG picture";
    if (picture) reason.clear();
    // A scaled JPEG reports its declared width, not the picture's: 1600 for one decoded at 400. A
    // JPEG that fails after its header was accepted still reports it; other failures give 0.
    if (fullWidth) *fullWidth = declared ? declared : picture ? picture->width() : 0;
    return picture;
}

std::shared_ptr<BitmapData> ImageCodec::decode(std::span<const std::uint8_t> bytes,
                                               std::string* reason) {
    std::string why;
    std::shared_ptr<BitmapData> picture = decodeQuietly(bytes, why);
    if (!picture) Log::line("[Platform] picture not decoded: " + why);
    if (reason) *reason = why;
    return picture;
}

std::shared_ptr<BitmapData> ImageCodec::fitted(const std::shared_ptr<BitmapData>& picture,
                                               int maxWidth, int maxHeight) {
    if (!picture) return nullptr;
    int w = picture->width(), h = picture->height();
    // The tighter limit wins: 1000 x 500 into 300 x 200 compares 0.3 with 0.4 and becomes 300 x
    // 150.
    double scale = 1;
    if (maxWidth > 0 && w > maxWidth) scale = std::min(scale, double(maxWidth) / w);
    if (maxHeight > 0 && h > maxHeight) scale = std::min(scale, double(maxHeight) / h);
    // This is the same object, not a copy, so changing the result changes the original too.
    if (scale >= 1) return picture;
    // A thin picture keeps at least one pixel: 4000 x 2 at scale 0.025 would otherwise round to
    // height 0.
    int nw = std::max(1, int(w * scale + 0.5)), nh = std::max(1, int(h * scale + 0.5));
    if (maxWidth > 0) nw = std::min(nw, maxWidth);
    if (maxHeight > 0) nh = std::min(nh, maxHeight);
    if (cairo_surface_t* s = picture->cairoSurface()) cairo_surface_flush(s);
    auto out = std::make_shared<BitmapData>(nw, nh, picture->transparent());
    const std::uint32_t* src = picture->pixels();
    std::uint32_t* dst = out->pixels();
    // Each new pixel is the mean of the block of old ones it covers (premultiplied, so edges
    // of transparent parts do not darken).
    std::vector<int> xFrom(size_t(nw) + 1);
    // Block edges that leave no gap or overlap: 10 columns into 3 give 0, 3, 6, 10, blocks of 3, 3
    // and 4.
    for (int x = 0; x <= nw; ++x) xFrom[size_t(x)] = int(std::int64_t(x) * w / nw);
    // Four running sums for each pixel of one output row, cleared and used again for the next.
    std::vector<std::uint64_t> sums(size_t(nw) * 4);
    for (int y = 0; y < nh; ++y) {
        int y0 = int(std::int64_t(y) * h / nh),
            y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * h / nh));
        std::fill(sums.begin(), sums.end(), 0);
        for (int sy = y0; sy < y1; ++sy) {
            const std::uint32_t* row = src + size_t(sy) * size_t(w);
            for (int x = 0; x < nw; ++x) {
                int x0 = xFrom[size_t(x)], x1 = std::max(x0 + 1, xFrom[size_t(x) + 1]);
                std::uint64_t* sum = &sums[size_t(x) * 4];
                for (int sx = x0; sx < x1; ++sx) {
                    std::uint32_t v = row[sx];
                    sum[0] += v >> 24;
                    sum[1] += (v >> 16) & 0xFF;
                    sum[2] += (v >> 8) & 0xFF;
                    sum[3] += v & 0xFF;
                }
            }
        }
        for (int x = 0; x < nw; ++x) {
            int x0 = xFrom[size_t(x)], x1 = std::max(x0 + 1, xFrom[size_t(x) + 1]);
            std::uint64_t n = std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
            const std::uint64_t* sum = &sums[size_t(x) * 4];
            // Rounds to nearest: alphas 255, 255, 0, 0 give (510 + 2) / 4 = 128.
            auto mean = [n](std::uint64_t v) { return std::uint32_t((v + n / 2) / n); };
            dst[size_t(y) * size_t(nw) + size_t(x)] =
                mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | mean(sum[3]);
        }
    }
    out->markChanged();
    return out;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const BitmapData& picture) {
    std::vector<std::uint8_t> out;
    if (picture.width() <= 0 || picture.height() <= 0) return out;
    std::vector<std::uint32_t> straight = straightPixels(picture);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width());
    image.height = png_uint_32(picture.height());
    image.format = PNG_FORMAT_BGRA;
    if (!picture.transparent()) {
        // Drop the alpha bytes so an opaque picture makes a plain RGB file.
        auto* bytes = reinterpret_cast<std::uint8_t*>(straight.data());
        // Source and target overlap for the first pixels, hence memmove. Going upwards is needed
        // too, as the target never runs ahead of pixels still to be read.
        for (size_t i = 0; i < straight.size(); ++i) std::memmove(bytes + i * 3, bytes + i * 4, 3);
        image.format = PNG_FORMAT_BGR;
    }
    // Taken after the format is final, because the row length follows from it: 3 or 4 bytes a
    // pixel, without padding.
    png_int_32 stride = png_int_32(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With no buffer this call only measures; the second one writes, and then sets `size` to the
    // bytes used.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, straight.data(), stride, nullptr)) {
        out.resize(size);
        if (png_image_write_to_memory(&image, out.data(), &size, 0, straight.data(), stride,
                                      nullptr)) {
            out.resize(size);
            return out;
        }
    }
    Log::line(std::string("[Platform] PNG not encoded: ") + image.message);
    png_image_free(&image);
    return {};
}

bool ImageCodec::savePng(const BitmapData& picture, const std::string& path, std::string* reason) {
    auto fail = [reason](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    // Encoded before the file is opened, so a picture that cannot be encoded leaves an existing
    // file untouched.
    std::vector<std::uint8_t> bytes = encodePng(picture);
    if (bytes.empty()) return fail("the picture could not be encoded");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail("the file could not be opened");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the last bytes, so a late write error shows in the stream before it is
    // tested.
    out.close();
    if (out) {
        if (reason) reason->clear();
        return true;
    }
    // Opened by us and cut short (a full disk): the part written is no picture.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return fail("the file could not be written in full");
}

std::vector<std::uint8_t> ImageCodec::encodeJpeg(const BitmapData& picture, int quality) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    // Fully transparent pixels come back as 0, so they are black in the JPEG.
    std::vector<std::uint32_t> straight = straightPixels(picture);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = encodeJpegInto(straight.data(), picture.width(), picture.height(),
                             std::clamp(quality, 1, 100), &buffer, &size);
    std::vector<std::uint8_t> out;
    if (ok && buffer) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok) Log::line("[Platform] JPEG not encoded");
    return out;
}

}  // namespace platform
