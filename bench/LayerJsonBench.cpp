// Loading a 2.x scene file of 200 nodes (parsing its text and building the layer: framework nodes,
// name table, master timeline bound to the nodes), beside RapidJSON's parse of the same text alone.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchRatio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/egl/HeadlessGLView.h"
#include "engine/scene/Director.h"
#include "framework/scene/Json.h"
#include "framework/scene/KQLayerJson2x.h"

#ifndef FS_BENCH_RESOURCES
#define FS_BENCH_RESOURCES ""
#endif

namespace {

using namespace engine;

constexpr int kGroups = 40;  // a panel and its 4 children each: 200 nodes

std::string position(float x, float y) {
    return R"("Position": {"X": )" + std::to_string(x) + R"(, "Y": )" + std::to_string(y) + "}";
}

std::string file(const char* key, const char* picture) {
    return std::string("\"") + key + R"(": {"Path": "game/json/showroom/)" + picture + R"("})";
}

/// 40 panels in a column, each with a sprite, an image view, a label and a button from the sample
/// pack's showroom pictures; every panel moves along a 60-frame timeline and the file names two ranges.
std::string sceneText() {
    static const char* const pictures[] = {"hat.png", "bag.png", "dress.png", "spot.png"};
    std::string children, timelines;
    for (int i = 0; i < kGroups; ++i) {
        const std::string n = std::to_string(i);
        const int tag = 100 + i;
        std::string group = R"({"ctype": "PanelObjectData", "Name": "panel)" + n + R"(", "ActionTag": )" +
                            std::to_string(tag) + ", " + position(384, 30.0f * static_cast<float>(i)) +
                            R"(, "Size": {"X": 700, "Y": 30}, "AnchorPoint": {"ScaleX": 0.5}, "Children": [)";
        group += R"({"ctype": "SpriteObjectData", "Name": "sprite)" + n + R"(", )" +
                 file("FileData", pictures[i % 4]) + ", " + position(40, 15) +
                 R"(, "Scale": {"ScaleX": 0.5, "ScaleY": 0.5}},)";
        group += R"({"ctype": "ImageViewObjectData", "Name": "view)" + n + R"(", )" +
                 file("FileData", "frame.png") + ", " + position(120, 15) +
                 R"(, "Size": {"X": 40, "Y": 20}, "Scale9Enable": true, "Scale9Width": 8},)";
        group += R"({"ctype": "TextObjectData", "Name": "label)" + n + R"(", "LabelText": "Item )" + n +
                 R"(", )" + R"("FontSize": 18, "CColor": {"R": 90, "G": 60, "B": 120}, )" +
                 position(300, 15) + "},";
        group += R"({"ctype": "ButtonObjectData", "Name": "button)" + n + R"(", )" +
                 file("NormalFileData", "button.png") + ", " + file("PressedFileData", "button_press.png") +
                 R"(, "ButtonText": "Buy", "FontSize": 16, )" + position(600, 15) +
                 R"(, "CallBackName": "onBuy"}]})";
        children += (i ? "," : "") + group;
        timelines += std::string(i ? "," : "") + R"({"ActionTag": )" + std::to_string(tag) +
                     R"(, "Property": "Position", "Frames": [{"FrameIndex": 0, "X": 384, "Y": )" +
                     std::to_string(30 * i) + R"(, "Tween": true}, {"FrameIndex": 60, "X": 400, "Y": )" +
                     std::to_string(30 * i) + "}]}";
    }
    return R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "shop", )"
           R"("Size": {"X": 768, "Y": 1363}, "Children": [)" +
           children + R"(]}, "Animation": {"Duration": 60, "Speed": 1, "Timelines": [)" + timelines +
           R"(]}, "AnimationList": [{"Name": "in", "StartIndex": 0, "EndIndex": 30}, )"
           R"({"Name": "out", "StartIndex": 30, "EndIndex": 60}]}}})";
}

/// A director on a headless view with the sample pack as the resource root; not ready without an
/// EGL display (the pictures need a GL context).
struct HeadlessDirector {
    RefPtr<HeadlessGLView> view;
    std::unique_ptr<Renderer> renderer;

    HeadlessDirector() {
        setenv("LP_NUM_THREADS", "0", 0);
        Log::setEchoToStderr(false);
        Clock::setInstance(std::make_unique<VirtualClock>());
        FileUtils::instance().setResourceRoot(FS_BENCH_RESOURCES);
        view = HeadlessGLView::create("bench", Size(96, 170));
        if (!view) return;
        view->setDesignResolutionSize(768, 1363, ResolutionPolicy::NoBorder);
        Director::getInstance()->setOpenGLView(view.get());
        renderer = std::make_unique<Renderer>();
        if (!renderer->init(view.get())) return;
        Director::getInstance()->setRenderer(renderer.get());
    }
    ~HeadlessDirector() {
        Director::destroyInstance();
        AutoreleasePool::instance().drain();
        renderer.reset();
        view.reset();
        AutoreleasePool::instance().drain();
        Clock::setInstance(nullptr);
    }
    bool ready() const { return view && renderer; }
};

/// Parse and build; the layer's destruction is not timed. The pictures are in the texture cache
/// after the first load, as they are for a scene that a game shows again.
void BM_LayerJson2xLoad200Nodes(benchmark::State& state) {
    HeadlessDirector director;
    if (!director.ready()) {
        state.SkipWithError("no EGL display for a headless GL context");
        return;
    }
    const std::string text = sceneText();
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<JsonDocument> document = JsonDocument::parse(text.data(), text.size(), "shop.json");
        RefPtr<KQLayerJson2x> layer(new KQLayerJson2x());
        layer->release();  // the handle holds the only reference
        if (!document || !layer->initFromJson(document->root(), "game/json/shop.json")) {
            state.SkipWithError("the scene file did not load");
            return;
        }
        nodes = layer->getSubNodeCount();
        state.PauseTiming();
        layer.reset();
        document.reset();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LayerJson2xLoad200Nodes)->Unit(benchmark::kMicrosecond);

void BM_BaselineRapidJsonParse(benchmark::State& state) {
    const std::string text = sceneText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BaselineRapidJsonParse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndPrintRatios(argc, argv,
                                         {
                                             {"BM_LayerJson2xLoad200Nodes", "BM_BaselineRapidJsonParse"},
                                         });
}
