// Saved number lists, the shuffled range, texts and dates, files, the alpha hit test, sounds with an
// end callback and the quick blur.
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQGraphics.h"
#include "framework/scene/KQSpriteShaderBlurQuick.h"
#include "game/shell/Common.h"
#include "game/shell/SavedIntList.h"
#include "game/shell/TQUtils.h"

std::vector<int> TQUtils::getIntVertorByString(const std::string& text, const char* separator) {
    return readSavedIntList(text, separator);
}

// Replaces the whole text stored under key. With separator "," the values 5 and 12 are stored as
// "005,012,", the form getIntVertorByString reads back with the same separator.
void TQUtils::savedUserDefaultStringByIntVector(const std::string& key, const std::vector<int>& values,
                                                const char* separator) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setStringForKey(key, writeSavedIntList(values, 3, separator));
    store.flush();
}

std::vector<int> TQUtils::getShuffleIntVector(int first, int last) {
    // Equal ends are refused too: 3 to 3 gives an empty list, not a list holding 3.
    if (first >= last) {
        engine::log("传值错误！");
        return {};
    }
    std::vector<int> values;
    for (int value = first; value <= last; ++value) values.push_back(value);
    engine::Random& random = engine::Random::instance();
    // Fisher-Yates shuffle from the front: each value swaps with one at an index from 0 up to its
    // own. The bound is i and not i - 1, so that a value can also stay where it is.
    for (size_t i = 1; i < values.size(); ++i)
        std::swap(values[i], values[static_cast<size_t>(random.range(0, static_cast<int>(i)))]);
    return values;
}

std::string TQUtils::getSubString(const std::string& text, int from, int to) {
    // Both ends are indexes, hence the + 1 in the length. For "abcdef" from 2 to 9, end becomes 5
    // and four characters, "cdef", come back. An empty text gives end -1 and so "".
    const int end = std::min(to, static_cast<int>(text.size()) - 1);
    if (from < 0 || end < from) return std::string();
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(end - from + 1));
}

int TQUtils::weekDay(unsigned year, unsigned month, unsigned day) {
    int y = static_cast<int>(year), m = static_cast<int>(month);
    // Zeller's congruence treats January and February as months 13 and 14 of the year before,
    // which puts the leap day at the end of the year. For 2000, 1, 1 this gives y 1999 and m 13,
    // then w 125 and r 6, a Saturday.
    if (m == 1 || m == 2) {
        y -= 1;
        m += 12;
    }
    const int c = y / 100, k = y % 100;
    const int w = k + k / 4 + c / 4 - 2 * c + (26 * (m + 1)) / 10 + static_cast<int>(day) - 1;
    const int r = w % 7;
    // In C++ the remainder of a negative number is zero or negative. For 2000, 3, 1, w is -25 and
    // r is -4, which becomes 3, a Wednesday; a remainder of 0 becomes 7 here as well.
    if (w < 0) return r + 7;
    return r == 0 ? 7 : r;
}

int TQUtils::getWeekDayDifferWithSystemYMD(int weekday) {
    if (weekday < 1 || weekday > 7) return -1;
    const std::string date = KQUtils::getSystemYMD();
    auto number = [&date](int from, int to) {
        return static_cast<unsigned>(readSavedInt(getSubString(date, from, to)));
    };
    // The date text is read as eight digits without separators: four for the year, two for the
    // month, two for the day.
    const int today = weekDay(number(0, 3), number(4, 5), number(6, 7));
    // On a Wednesday (3), weekday 5 gives 2 and weekday 1 gives -2. On a Sunday weekday 1 gives 1
    // and weekday 7 gives 7.
    return weekday - (today == 7 ? 0 : today);
}

bool TQUtils::isFileExists(const char* path) {
    return path && engine::FileUtils::instance().isFileExist(path);
}

// Each call loads and decodes the image file, so this suits single touches rather than per-frame
// tests.
bool TQUtils::isAlphaWithThisPos(KQSprite* sprite, engine::Vec2 worldPoint, int threshold) {
    if (!sprite) {
        engine::log("No CheckSprite!");
        return false;
    }
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the handle holds the only reference
    const std::string& file = sprite->getSpriteFileName();
    if (file.empty() || !image->initWithImageFile(file, false)) {
        engine::log("TQ : isAlphaWithThisPos: the picture \"%s\" cannot be read", file.c_str());
        return false;
    }
    const engine::Vec2 point = sprite->convertToNodeSpace(worldPoint);
    // Node space counts y upwards from the bottom, image rows count downwards from the top: with
    // height 100, y 30 is row 70. The point is used as a pixel index unscaled, so one unit of
    // content size has to match one image pixel.
    const float rowFromTop = sprite->getContentSize().height - point.y;
    // Points left of or below the picture give negative numbers; truncation alone would make them 0.
    if (point.x < 0 || rowFromTop < 0 || point.x >= image->getWidth() || rowFromTop >= image->getHeight()) {
        engine::log("checkPos No in ckeckSprite!");
        return false;
    }
    const engine::Color4B color =
        KQGraphics::getImagePointColor(image.get(), static_cast<int>(point.x), static_cast<int>(rowFromTop));
    // The comparison is strict: an alpha equal to threshold counts as not hit.
    if (color.a > threshold) {
        engine::log("this pixel more than %i", threshold);
        return true;
    }
    engine::log("this pixel no more tham %i", threshold);
    return false;
}

void TQUtils::setFinishCallBackWithSound(const char* soundKey,
                                         const std::function<void(int, const std::string&)>& callback) {
    const int id = Common::sound.play(soundKey ? soundKey : "");
    // An id of -1 means there is no playing sound to attach to. The callback then never runs, so a
    // caller must not make essential steps depend on it.
    if (id != -1 && callback) engine::AudioEngine::getInstance()->setFinishCallback(id, callback);
}

// Works in two passes: node is drawn into picture, then picture is drawn through the blur shader
// into blurred. The result is a still image, so later changes to node do not show in it.
engine::RenderTexture* TQUtils::shaderBlurQuickWithNode(engine::Node* parent, engine::Node* node,
                                                        int zOrder) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const engine::Size size = director->getWinSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    engine::GLProgram* blur = KQSpriteShaderBlurQuick::getShader();
    engine::RenderTexture* picture = engine::RenderTexture::create(width, height);
    engine::RenderTexture* blurred = engine::RenderTexture::create(width, height);
    // Everything is checked before node is touched, so a failed call leaves it as it was.
    if (!parent || !node || !renderer || !blur || !picture || !blurred) {
        engine::log("TQ : shaderBlurQuickWithNode: nothing to blur or nothing to draw with");
        return nullptr;
    }
    const engine::Vec2 middle(size.width / 2, size.height / 2);
    for (engine::RenderTexture* target : {picture, blurred}) {
        target->setPosition(middle);
        target->getSprite()->getTexture()->setAntiAliasTexParameters();
    }

    const engine::Vec2 home = node->getPosition();
    // The visit below uses an identity parent transform, so the node's own position alone decides
    // where it lands in the picture. It is moved to the window's middle for the drawing and put
    // back afterwards.
    node->setPosition(middle);
    picture->beginWithClear(0, 0, 0, 0);
    node->visit(renderer, engine::Mat4::IDENTITY, 0);
    picture->end();
    // Runs the queued drawing now, because the second pass needs the finished pixels of picture as
    // its source.
    renderer->render();
    node->setPosition(home);

    engine::Sprite* pictureSprite = picture->getSprite();
    engine::GLProgramState* state = engine::GLProgramState::create(blur);
    // Despite its name, the uniform receives the size of one pixel as a fraction of the window,
    // not the window's size.
    state->setUniformVec2("resolution", engine::Vec2(1 / size.width, 1 / size.height));
    pictureSprite->setGLProgramState(state);
    blurred->beginWithClear(0, 0, 0, 0);
    picture->visit(renderer, engine::Mat4::IDENTITY, 0);
    blurred->end();
    renderer->render();

    blurred->getSprite()->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Only blurred joins the node tree; picture serves as the source of the second pass and is not
    // added anywhere.
    parent->addChild(blurred, zOrder);
    return blurred;
}
