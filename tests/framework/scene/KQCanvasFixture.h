#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/events/InputInjector.h"
#include "engine/image/Image.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "framework/scene/KQCanvas.h"
#include "tests/support/FramePixels.h"
#include "tests/support/SceneRenderTest.h"

namespace kqtest {

/// Canvases and pens drawn on a 64 x 64 headless frame (design size = frame size). Brushes and
/// pictures are PNG files written into the test's folder. The canvas queue switch goes back on
/// after every test.
class CanvasTest : public enginetest::SceneRenderTest {
protected:
    void SetUp() override {
        enginetest::SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KQBase::globalMovingTouchId = -1;
        scene = runScene();
    }

    void TearDown() override {
        KQCanvas::setUseRenderQueueMode(true);
        enginetest::SceneRenderTest::TearDown();
    }

    /// A PNG of the pixels (top row first) in the test's folder.
    std::string writePng(const std::string& name, int width, int height,
                         const std::vector<engine::Color4B>& pixels) {
        const std::string path = writablePath() + name;
        EXPECT_TRUE(enginetest::writeTestPng(path, width, height, pixels));
        return path;
    }
    /// A PNG of one colour.
    std::string writePng(const std::string& name, int width, int height, engine::Color4B color) {
        return writePng(name, width, height,
                        std::vector<engine::Color4B>(static_cast<size_t>(width * height), color));
    }
    /// A 1 x 1 opaque white brush: a stamp at a pixel centre covers exactly that pixel.
    std::string dotBrush() { return writePng("dot.png", 1, 1, engine::Color4B::WHITE); }

    /// The pen's stamps add up (blend one, one) in (10, 10, 10): a pixel's red is 10 per stamp.
    static void countStamps(KQPen* pen) {
        pen->setPenColor(engine::Color3B(kStampValue, kStampValue, kStampValue));
        pen->setPenBlendMode(engine::BlendFunc{GL_ONE, GL_ONE});
    }
    static constexpr int kStampValue = 10;

    /// A canvas of that size at the scene's origin, with a pen of the brush.
    KQCanvas* addCanvas(int width, int height, const std::string& brush) {
        KQCanvas* canvas = KQCanvas::create(static_cast<float>(width), static_cast<float>(height));
        EXPECT_NE(canvas, nullptr);
        if (!canvas) return nullptr;
        KQPen* pen = KQPen::create(brush);
        EXPECT_NE(pen, nullptr);
        canvas->setPen(pen);
        scene->addChild(canvas);
        frame();  // entered: the touch listener is registered
        return canvas;
    }

    /// The picture with everything queued for it, bottom row first: pixel (x, y) is the canvas point
    /// (x + 0.5, y + 0.5).
    static engine::RefPtr<engine::Image> picture(KQCanvas* canvas) {
        const engine::Size size = canvas->getCanvasSize();
        const auto width = static_cast<int>(size.width), height = static_cast<int>(size.height);
        std::vector<uint8_t> zeros(static_cast<size_t>(width * height * 4));
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();  // the handle holds the only reference
        EXPECT_TRUE(image->initWithRawData(zeros.data(), zeros.size(), width, height));
        EXPECT_TRUE(canvas->readCanvasImage(image.get()));
        return image;
    }
    static engine::Color4B pixel(KQCanvas* canvas, int x, int y) {
        return enginetest::imagePixel(*picture(canvas), x, y);
    }
    /// Stamps that reached each pixel of a row from x0 to x1 (countStamps pens).
    static std::vector<int> stampsInRow(KQCanvas* canvas, int y, int x0, int x1) {
        engine::RefPtr<engine::Image> image = picture(canvas);
        std::vector<int> counts;
        for (int x = x0; x <= x1; ++x) counts.push_back(enginetest::imagePixel(*image, x, y).r / kStampValue);
        return counts;
    }
    /// Pixels of the picture whose alpha is not 0.
    static int paintedPixels(KQCanvas* canvas) {
        engine::RefPtr<engine::Image> image = picture(canvas);
        int count = 0;
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x) count += enginetest::imagePixel(*image, x, y).a != 0;
        return count;
    }

    engine::Scene* scene = nullptr;
    engine::InputInjector input;
};

}  // namespace kqtest
