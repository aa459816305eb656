#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/scene/Node.h"

/// The game's trail node: once started it carries one motion streak (a textured ribbon fading behind
/// a moving point) and, when it follows a node, puts the streak on that node's place on screen every
/// frame. Without a followed node the caller moves getTrail() itself (the dance game puts it under the
/// finger). The streak removes itself once every point has faded; end() removes it at once. Main
/// thread only.
///
///   MotionStreakEx* streak = MotionStreakEx::createStreak(0.5f, 10, 16, engine::Color3B::WHITE,
///                                                         "game/04_music/quad_dot.png");
///   scene->addChild(streak, 1000);
///   streak->start();
///   streak->getTrail()->setPosition(scene->convertToNodeSpace(touchLocation));
class MotionStreakEx : public engine::Node {
public:
    /// The engine's motion streak that leaves its parent once all its points have faded.
    class MotionStreakCustom : public engine::MotionStreak {
    public:
        /// Autoreleased; null when the streak cannot be made (fade time not positive, texture
        /// unreadable).
        static MotionStreakCustom* create(float fadeTime, float minSeg, float strokeWidth,
                                          const engine::Color3B& colour, const std::string& texture);
        /// Every point slot faded out.
        void clearPointOpacities();
        /// Leaves the parent (freed no earlier than the end of the frame) when it holds points and none
        /// is left above 0; otherwise the streak's own update.
        void update(float dt) override;
    };

    /// A trail node with these settings, autoreleased; null when init fails.
    static MotionStreakEx* createStreak(float fadeTime, float minSeg, float strokeWidth,
                                        const engine::Color3B& colour, const std::string& texture);

    /// The node's own initialisation, then the settings stored; its result.
    virtual bool init(float fadeTime, float minSeg, float strokeWidth, const engine::Color3B& colour,
                      const std::string& texture);
    /// The node the streak follows from now on (held weakly; null: none).
    virtual void followNode(engine::Node* node);
    /// Records a particle file and a value (kept for callers; the trail does not use them).
    virtual void setParticle(const std::string& plist, float value);
    /// Makes the streak (all point slots faded), adds it as a child and starts following.
    virtual void start();
    /// Stops following and removes the streak at once, without a fade.
    virtual void end();
    /// Puts the streak on the followed node's place, converted into this node's space.
    void update(float dt) override;

    /// The streak between start() and end(); null otherwise (also for a streak that could not be made).
    MotionStreakCustom* getTrail() const { return _trail.get(); }
    engine::Node* getFollowedNode() const { return _followedNode.get(); }
    const std::string& getParticleFile() const { return _particleFile; }
    float getParticleValue() const { return _particleValue; }
    float getFadeTime() const { return _fadeTime; }
    float getMinSeg() const { return _minSeg; }
    float getStrokeWidth() const { return _strokeWidth; }
    const engine::Color3B& getColour() const { return _colour; }
    const std::string& getTextureFile() const { return _textureFile; }

private:
    using engine::Node::init;

    engine::RefPtr<MotionStreakCustom> _trail;
    engine::WeakPtr<engine::Node> _followedNode;
    std::string _particleFile;
    float _particleValue = 0;
    float _fadeTime = 0;
    float _minSeg = 0;
    float _strokeWidth = 0;
    engine::Color3B _colour = engine::Color3B(0, 0, 0);
    std::string _textureFile;
};
