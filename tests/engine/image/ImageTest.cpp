#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PremultiplySwitch {
public:
    explicit PremultiplySwitch(bool enabled) : _previous(Image::isPNGPremultipliedAlphaEnabled()) {
        Image::setPNGPremultipliedAlphaEnabled(enabled);
    }
    ~PremultiplySwitch() { Image::setPNGPremultipliedAlphaEnabled(_previous); }

private:
    bool _previous;
};

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every channel varies by position so that swapped channels or flipped rows show up.
std::vector<uint8_t> patternPixels(int width, int height, bool varyAlpha) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<uint8_t>(x * 255 / std::max(1, width - 1)));
            pixels.push_back(static_cast<uint8_t>(y * 255 / std::max(1, height - 1)));
            pixels.push_back(static_cast<uint8_t>(64 + (x + y) * 127 / std::max(1, width + height - 2)));
            pixels.push_back(varyAlpha ? static_cast<uint8_t>(40 + 50 * ((x + y) % 5)) : 255);
        }
    }
    return pixels;
}

// A grayscale JPEG written by libjpeg directly, optionally progressive: the encoder under test only writes
// colour.
std::vector<uint8_t> grayJpeg(int width, int height, bool progressive) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width));
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = static_cast<uint8_t>(cinfo.next_scanline * 8);
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const auto length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(length >> shift));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    const auto crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    png.insert(png.end(), body.begin(), body.end());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(crc >> shift));
}

// An 8-bit RGB PNG assembled by hand, top row first as the format stores it. The header may claim
// another height than the rows given.
std::vector<uint8_t> handMadeRgbPng(int width, const std::vector<std::vector<uint8_t>>& rows,
                                    uint32_t claimedHeight = 0) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const uint32_t height = claimedHeight ? claimedHeight : static_cast<uint32_t>(rows.size());
    std::vector<uint8_t> header;
    for (uint32_t value : {static_cast<uint32_t>(width), height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(value >> shift));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    std::vector<uint8_t> raw;
    for (const std::vector<uint8_t>& row : rows) {
        raw.push_back(0);  // filter type None
        raw.insert(raw.end(), row.begin(), row.end());
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "image_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string path(const std::string& name) const { return (_dir / name).string(); }

    RefPtr<Image> makeImage(const std::vector<uint8_t>& pixels, int width, int height,
                            bool preMulti = false) {
        RefPtr<Image> image(new Image());
        image->release();
        EXPECT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), width, height, 8, preMulti));
        return image;
    }

    RefPtr<Image> load(const std::string& file) {
        RefPtr<Image> image(new Image());
        image->release();
        EXPECT_TRUE(image->initWithImageFile(file)) << file;
        return image;
    }

    fs::path _dir;
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelWithAndWithoutAlpha) {
    PremultiplySwitch off(false);
    const int width = 7, height = 5;
    const std::vector<uint8_t> pixels = patternPixels(width, height, true);
    RefPtr<Image> source = makeImage(pixels, width, height);

    ASSERT_TRUE(source->saveToFile(path("rgba.png"), false));
    RefPtr<Image> rgba = load(path("rgba.png"));
    EXPECT_EQ(rgba->getWidth(), width);
    EXPECT_EQ(rgba->getHeight(), height);
    EXPECT_TRUE(rgba->hasAlpha());
    EXPECT_FALSE(rgba->hasPremultipliedAlpha());
    EXPECT_EQ(rgba->getFilePath(), path("rgba.png"));
    ASSERT_EQ(rgba->getDataLen(), pixels.size());
    EXPECT_EQ(std::vector<uint8_t>(rgba->getData(), rgba->getData() + rgba->getDataLen()), pixels);

    ASSERT_TRUE(source->saveToFile(path("rgb.PNG")));
    RefPtr<Image> rgb = load(path("rgb.PNG"));
    EXPECT_FALSE(rgb->hasAlpha());
    ASSERT_EQ(rgb->getDataLen(), pixels.size());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(rgb->getData()[i], pixels[i]);
        EXPECT_EQ(rgb->getData()[i + 1], pixels[i + 1]);
        EXPECT_EQ(rgb->getData()[i + 2], pixels[i + 2]);
        EXPECT_EQ(rgb->getData()[i + 3], 255);
    }
}

TEST_F(ImageTest, JpegRoundTripStaysCloseAndDropsAlpha) {
    PremultiplySwitch off(false);
    const int width = 24, height = 16;
    const std::vector<uint8_t> pixels = patternPixels(width, height, true);
    RefPtr<Image> source = makeImage(pixels, width, height);

    for (const char* name : {"photo.jpg", "photo.jpeg"}) {
        ASSERT_TRUE(source->saveToFile(path(name), false)) << name;
        RefPtr<Image> loaded = load(path(name));
        EXPECT_EQ(loaded->getWidth(), width);
        EXPECT_EQ(loaded->getHeight(), height);
        EXPECT_FALSE(loaded->hasAlpha());
        ASSERT_EQ(loaded->getDataLen(), pixels.size());
        int worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (i % 4 == 3) {
                EXPECT_EQ(loaded->getData()[i], 255);
            } else {
                worst = std::max(worst, std::abs(loaded->getData()[i] - pixels[i]));
            }
        }
        EXPECT_LE(worst, 16) << name;
    }
}

TEST_F(ImageTest, PngRowsDecodeTopRowFirst) {
    const std::vector<uint8_t> png = handMadeRgbPng(2, {{255, 0, 0, 250, 1, 2}, {0, 0, 255, 3, 4, 5}});
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    EXPECT_FALSE(image.hasAlpha());
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 250, 1, 2, 255, 0, 0, 255, 255, 3, 4, 5, 255};
    EXPECT_EQ(std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen()), expected);
}

TEST_F(ImageTest, GrayscaleAndProgressiveJpegsDecodeToOpaqueGray) {
    for (bool progressive : {false, true}) {
        const std::vector<uint8_t> jpeg = grayJpeg(16, 24, progressive);
        Image image;
        ASSERT_TRUE(image.initWithImageData(jpeg.data(), jpeg.size())) << progressive;
        ASSERT_EQ(image.getWidth(), 16);
        ASSERT_EQ(image.getHeight(), 24);
        for (int y : {0, 12, 23}) {
            const uint8_t* pixel = image.getData() + (static_cast<size_t>(y) * 16 + 5) * 4;
            EXPECT_NEAR(pixel[0], y * 8, 4) << "row " << y << " progressive " << progressive;
            EXPECT_EQ(pixel[0], pixel[1]);
            EXPECT_EQ(pixel[1], pixel[2]);
            EXPECT_EQ(pixel[3], 255);
        }
    }
}

TEST_F(ImageTest, PremultiplySwitchDecidesHowAHalfTransparentPixelDecodes) {
    const std::vector<uint8_t> pixel = {200, 100, 50, 128};
    {
        PremultiplySwitch off(false);
        ASSERT_TRUE(makeImage(pixel, 1, 1)->saveToFile(path("half.png"), false));
    }
    {
        PremultiplySwitch off(false);
        RefPtr<Image> straight = load(path("half.png"));
        EXPECT_FALSE(straight->hasPremultipliedAlpha());
        EXPECT_EQ(std::vector<uint8_t>(straight->getData(), straight->getData() + 4), pixel);
    }
    {
        PremultiplySwitch on(true);
        RefPtr<Image> premultiplied = load(path("half.png"));
        EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(premultiplied->getData()[c], pixel[c] * 128 / 255.0, 1.0) << c;
        EXPECT_EQ(premultiplied->getData()[3], 128);
    }
}

TEST_F(ImageTest, LoaderThreadsSeeOneSwitchStatePerDecode) {
    PremultiplySwitch restore(true);
    std::vector<uint8_t> png;
    {
        PremultiplySwitch off(false);
        ASSERT_TRUE(makeImage({200, 100, 50, 128}, 1, 1)->saveToFile(path("half.png"), false));
        png = readBytes(path("half.png"));
    }
    std::atomic<bool> done{false};
    std::atomic<int> inconsistent{0};
    std::vector<std::thread> loaders;
    for (int t = 0; t < 4; ++t) {
        loaders.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                Image image;
                if (!image.initWithImageData(png.data(), png.size())) ++inconsistent;
                const bool premultiplied = image.getData()[0] < 150;
                if (premultiplied != image.hasPremultipliedAlpha()) ++inconsistent;
            }
        });
    }
    std::thread toggler([&] {
        for (bool on = false; !done; on = !on) Image::setPNGPremultipliedAlphaEnabled(on);
    });
    for (std::thread& loader : loaders) loader.join();
    done = true;
    toggler.join();
    EXPECT_EQ(inconsistent, 0);
}

TEST_F(ImageTest, SwitchIsOnByDefault) {
    EXPECT_TRUE(Image::isPNGPremultipliedAlphaEnabled());
}

TEST_F(ImageTest, PremultipliedImageIsSavedWithStraightAlpha) {
    PremultiplySwitch off(false);
    const std::vector<uint8_t> premultiplied = {100, 50, 25, 128, 0, 0, 0, 0};
    ASSERT_TRUE(makeImage(premultiplied, 2, 1, true)->saveToFile(path("straight.png"), false));
    RefPtr<Image> loaded = load(path("straight.png"));
    EXPECT_NEAR(loaded->getData()[0], 199, 1);
    EXPECT_NEAR(loaded->getData()[1], 100, 1);
    EXPECT_NEAR(loaded->getData()[2], 50, 1);
    EXPECT_EQ(loaded->getData()[3], 128);
    EXPECT_EQ(loaded->getData()[7], 0);
}

TEST_F(ImageTest, BrokenDataFailsAndLeavesTheImageEmpty) {
    PremultiplySwitch off(false);
    RefPtr<Image> source = makeImage(patternPixels(32, 32, false), 32, 32);
    ASSERT_TRUE(source->saveToFile(path("good.png"), false));
    ASSERT_TRUE(source->saveToFile(path("good.jpg")));
    const std::vector<uint8_t> png = readBytes(path("good.png"));
    const std::vector<uint8_t> jpeg = readBytes(path("good.jpg"));

    std::vector<uint8_t> corruptPng = png;
    for (size_t i = 40; i < corruptPng.size() - 12; ++i) corruptPng[i] ^= 0x5A;

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"corrupt png body", corruptPng},
        {"huge png", handMadeRgbPng(1, {{1, 2, 3}}, 20000)},
        {"png with missing rows", handMadeRgbPng(1, {{1, 2, 3}}, 2)},
        {"jpeg marker only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"truncated jpeg header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 100)},
        {"truncated jpeg data", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3)},
    };
    for (const auto& c : cases) {
        RefPtr<Image> image = makeImage(patternPixels(2, 2, false), 2, 2);
        Log::clearCaptured();
        EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_TRUE(Log::contains("Image: ")) << c.name;
        EXPECT_EQ(image->getDataLen(), 0u) << c.name;
        EXPECT_EQ(image->getWidth(), 0) << c.name;

        std::ofstream(path("broken.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        Image fromFile;
        EXPECT_FALSE(fromFile.initWithImageFile(path("broken.png"))) << c.name;
    }
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(path("missing.png")));
}

TEST_F(ImageTest, SaveRefusesOtherExtensionsUnwritablePathsAndEmptyImages) {
    RefPtr<Image> image = makeImage(patternPixels(2, 2, true), 2, 2);
    for (const char* name : {"picture.bmp", "picture", "png", "folder.png/picture"}) {
        EXPECT_FALSE(image->saveToFile(path(name))) << name;
        EXPECT_FALSE(fs::exists(path(name))) << name;
    }
    EXPECT_FALSE(image->saveToFile(path("no/such/folder/picture.png")));
    EXPECT_FALSE(Image().saveToFile(path("empty.png")));
    EXPECT_FALSE(fs::exists(path("empty.png")));
}

TEST_F(ImageTest, RawDataIsValidated) {
    const std::vector<uint8_t> pixels = patternPixels(4, 4, true);
    Image image;
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size() - 1, 4, 4));
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 4, 4, 16));
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 0, 4));
    EXPECT_FALSE(image.initWithRawData(nullptr, 0, 4, 4));
    EXPECT_EQ(image.getDataLen(), 0u);
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 4, 2, 8, true));
    EXPECT_EQ(image.getDataLen(), 4u * 2 * 4);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_TRUE(image.hasAlpha());
}

}  // namespace
}  // namespace engine
