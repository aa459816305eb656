/*
 * Plays a full-screen video over a black layer and then moves on to the welcome scene. createScene
 * wraps the layer in a scene, and the end of the scene transition starts the video. The player's
 * callback leads to gotoNextScene, the only way out of here.
 */
#include "game/shell/CGMovie.h"

#include <string>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQUtils.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"

engine::Scene* CGMovie::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(kSceneName);
    if (CGMovie* movie = engine::createAutoreleased<CGMovie>()) scene->addChild(movie);
    return scene;
}

bool CGMovie::init() {
    if (!engine::Layer::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
    return true;
}

void CGMovie::onEnterTransitionDidFinish() {
    // The movie waits for the end of the transition, so it does not start while the scene is still
    // coming in.
    engine::Layer::onEnterTransitionDidFinish();
    playCGMovie();
}

void CGMovie::playCGMovie() {
    engine::FileUtils& files = engine::FileUtils::instance();
    std::string skipButton;
    engine::Rect skipRect;
    // On the first run after installation the path and the rectangle stay empty, so no skip button
    // is asked for.
    if (!KQUtils::isFirstRunAfterInstall()) {
        skipButton = files.fullPathForFilename(kSkipButtonFile);
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();  // the handle holds the only reference
        if (!skipButton.empty() && image->initWithImageFile(skipButton, false)) {
            const float width = static_cast<float>(image->getWidth()),
                        height = static_cast<float>(image->getHeight());
            const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
            // The picture is loaded only for its size. With a visible width of 960, a 100 x 60
            // picture and the margin of 20, x is 960 - 100 - 20 = 840 and y is 20.
            skipRect =
                engine::Rect(visibleWidth - width - kSkipButtonMargin, kSkipButtonMargin, width, height);
        }
    }
    // The callback ignores its arguments, so a finished and a skipped movie lead to the same next
    // scene.
    KQUtils::playVideo(
        files.fullPathForFilename(kMovieFile).c_str(), [](int, const char*) { gotoNextScene(); },
        skipButton.c_str(), skipRect, engine::Rect());
}

void CGMovie::gotoNextScene() {
    Loading::gotoScene(kGameWelcome, nullptr, false);
}
