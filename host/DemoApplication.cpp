/*
 * Sets up the view and shows one self-made scene built from a sprite sheet, a picture, a render
 * texture and a particle file. Launching fixes the design size and projection, then
 * createDemoScene() loads the sheet, places the nodes and attaches the touch and back-key
 * listeners before the scene is run. The sprites made by name depend on the sheet already being in
 * the frame cache. The background and foreground hooks stop and restart the director's animation.
 */
#include "host/DemoApplication.h"

#include <cmath>

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::Vec2;

namespace {

constexpr const char* kSheet = "demo/demo_sheet.plist";
constexpr const char* kBadge = "demo/badge.png";
constexpr const char* kSparkles = "demo/sparkles.plist";

// The frame must already be in the sprite frame cache. A null sprite is passed on, so callers test
// the result before using it.
engine::Sprite* frameSprite(const char* name, Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (sprite) sprite->setPosition(position);
    return sprite;
}

/// A wreath of stars drawn once into a render texture, shown by the texture's sprite.
engine::RenderTexture* starWreath(float size) {
    engine::Renderer* renderer = Director::getInstance()->getRenderer();
    engine::RenderTexture* wreath =
        engine::RenderTexture::create(static_cast<int>(size), static_cast<int>(size));
    if (!wreath) return nullptr;
    // The stars have to be visited between beginWithClear() and end() to land in the texture. The
    // clear colour has zero alpha, so the gaps between the stars stay see-through.
    wreath->beginWithClear(0, 0, 0, 0);
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / count;
        // The stars stand 30 degrees apart on a circle of 0.38 times the size. For size 380 the
        // radius is 144.4 around (190, 190), so star 0 is at (334.4, 190) and star 3 at (190,
        // 334.4).
        engine::Sprite* star = frameSprite("star.png", Vec2(size / 2 + std::cos(angle) * size * 0.38f,
                                                            size / 2 + std::sin(angle) * size * 0.38f));
        if (!star) continue;
        star->setRotation(static_cast<float>(i) * 30);
        // Even stars are the large ones; with an even count the sizes alternate all the way round
        // the ring.
        star->setScale(i % 2 ? 1.2f : 1.8f);
        // Drawn from the identity: each star lands at its own place in the texture.
        star->visit(renderer, engine::Mat4::IDENTITY, 0);
    }
    wreath->end();
    renderer->render();
    return wreath;
}

void addTouchHearts(engine::Scene* scene) {
    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    // The listener is registered on the scene, so its callback holds the scene weakly instead of
    // owning it in return.
    engine::WeakPtr<engine::Scene> weakScene(scene);
    touches->onTouchBegan = [weakScene](engine::Touch* touch, engine::Event*) {
        engine::Scene* target = weakScene.get();
        engine::Sprite* heart = frameSprite("heart.png", touch->getLocation());
        // False leaves the touch unclaimed when the scene is gone or the heart has no frame.
        if (!target || !heart) return false;
        heart->setScale(2);
        // Growing and fading run together for 0.6 s. Only then does RemoveSelf take the heart off
        // the scene, so hearts do not pile up with repeated touches.
        heart->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.6f, 4), engine::FadeOut::create(0.6f)),
            engine::RemoveSelf::create()));
        target->addChild(heart, 10);
        return true;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
}

void addBackKeyToQuit(engine::Scene* scene) {
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // Acts on the release, so holding the key down does not end the program yet.
    keys->onKeyReleased = [](int keyCode, engine::Event*) {
        if (keyCode == engine::KeyCode::BACK) Director::getInstance()->end();
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}

}  // namespace

engine::GLContextAttributes DemoApplication::getGLContextAttributes() const {
    engine::GLContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // Has to come before createDemoScene(), which places its nodes by the visible size and origin
    // that follow from this setting.
    director->getOpenGLView()->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NoBorder);
    director->getRenderer()->setDefaultProjection();
    director->setAnimationInterval(1.0 / 60);
    engine::Scene* scene = createDemoScene();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    // Until applicationWillEnterForeground() starts the animation again, GameDriver::runFrame()
    // moves only the clock.
    Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

engine::Scene* DemoApplication::createDemoScene() {
    // A missing sheet gives up the whole scene, before any node is made. A badge, wreath or
    // particle effect that cannot be created is merely left out further down.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet)) {
        engine::logPrint(engine::LogPriority::Error, "host", "the demo's sample pack (%s) cannot be read",
                         kSheet);
        return nullptr;
    }
    Director* director = Director::getInstance();
    // With the NoBorder policy part of the design area can fall outside the window, so positions
    // start from the visible origin and size rather than from 768 x 1363.
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    const Vec2 centre = origin + Vec2(visible.width / 2, visible.height / 2);

    engine::Scene* scene = engine::Scene::create();
    // The z-orders run from back to front: gradient -10, card -5, wreath -1, sprites and title 0,
    // sparkles 5, touch hearts 10.
    scene->addChild(engine::LayerGradient::create(Color4B(255, 214, 232, 255), Color4B(150, 200, 255, 255)),
                    -10);

    // A card of translucent white behind the sprites.
    engine::LayerColor* card =
        engine::LayerColor::create(Color4B(255, 255, 255, 150), visible.width * 0.8f, 420);
    // A tenth of the width stays free on either side. The card reaches from 380 below the centre
    // to 40 above it, so its middle is the sprite row at 170 below.
    card->setPosition(origin.x + visible.width * 0.1f, centre.y - 380);
    scene->addChild(card, -5);

    engine::Label* title = engine::Label::createWithSystemFont("Fashion Story", "Arial", 72);
    title->setTextColor(Color4B(120, 40, 140, 255));
    title->enableShadow(Color4B(255, 255, 255, 200), engine::Size(3, -3));
    title->setPosition(centre.x, origin.y + visible.height - 160);
    scene->addChild(title);

    // Sprites from the sheet: a plain frame, one stored turned and one trimmed, each moving.
    const float row = centre.y - 170;
    if (engine::Sprite* star = frameSprite("star.png", Vec2(centre.x - 220, row))) {
        star->setScale(3);
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, 360)));
        scene->addChild(star);
    }
    if (engine::Sprite* dress = frameSprite("dress.png", Vec2(centre.x, row))) {
        dress->setScale(4);
        // The second step returns to the starting scale of 4, so the loop repeats without a jump.
        dress->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.8f, 4.4f), engine::ScaleTo::create(0.8f, 4))));
        scene->addChild(dress);
    }
    if (engine::Sprite* bow = frameSprite("bow.png", Vec2(centre.x + 220, row))) {
        bow->setScale(4);
        bow->setFlippedX(true);
        // The two moves are relative and cancel out; unequal ones would make the bow drift a
        // little further with each round.
        bow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(1, Vec2(0, 30)), engine::MoveBy::create(1, Vec2(0, -30)))));
        scene->addChild(bow);
    }

    // A picture file of its own, tinted, with sprites of the sheet as children.
    if (engine::Sprite* badge = engine::Sprite::create(kBadge)) {
        badge->setPosition(centre.x, centre.y + 190);
        badge->setScale(5);
        badge->setColor(Color3B(255, 240, 150));
        // The position is in the badge's own coordinates and the badge's scale multiplies the
        // heart's: 0.9 to 1.05 shows as 4.5 to 5.25.
        if (engine::Sprite* heart = frameSprite("heart.png", Vec2(24, 24))) {
            heart->setScale(0.9f);
            heart->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 0.9f))));
            badge->addChild(heart);
        }
        scene->addChild(badge);
    }

    if (engine::RenderTexture* wreath = starWreath(380)) {
        // Shares the badge's centre but lies behind it, so the stars ring the badge. One backward
        // turn takes 20 s.
        wreath->setPosition(centre.x, centre.y + 190);
        wreath->runAction(engine::RepeatForever::create(engine::RotateBy::create(20, -360)));
        scene->addChild(wreath, -1);
    }

    if (engine::ParticleSystemQuad* sparkles = engine::ParticleSystemQuad::create(kSparkles)) {
        sparkles->setPosition(centre.x, centre.y - 360);
        scene->addChild(sparkles, 5);
    }

    addTouchHearts(scene);
    addBackKeyToQuit(scene);
    return scene;
}
