// Reads any text as a bitmap font, lays out a label in it and shows it for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/text/BMFontConfiguration.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFontConfiguration font;
    if (font.initWithString(text, "fonts/fuzz.fnt")) {
        engine::GlyphMetrics metrics;
        for (char32_t c = 0; c < 128; ++c) font.getGlyph(c, metrics);
        font.getKerning('A', 'V');
    }
    // A page picture of the sample pack's font may stand beside it.
    fuzz::writeScratchFile("fuzz.fnt", data, size);
    fuzz::show(engine::Label::createWithBMFont("fuzz.fnt", "Hello, 12 3\n45"));
    return 0;
}
