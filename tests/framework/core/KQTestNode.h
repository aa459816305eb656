#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQUtils.h"

namespace kqtest {

/// A plain engine node with the touch mix-in, standing in for the framework's sprite and layer
/// hosts: its content rectangle is its content size, its "texture" is a file name that the suffix
/// swaps change, and it records the gray-program changes it is asked for.
class KQTestNode : public engine::Node, public KQBase {
public:
    static KQTestNode* create(const engine::Size& size = {100, 100}, int kind = KQBase::kNone) {
        return engine::createAutoreleased<KQTestNode>(size, kind);
    }
    using engine::Node::init;
    bool init(const engine::Size& size, int kind) {
        setContentSize(size);
        _kind = kind;
        return true;
    }

    void onEnter() override {
        doOnEnter();
        Node::onEnter();
    }
    void onExit() override {
        doOnExit();
        Node::onExit();
    }

    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    engine::Size getContentScaleSize() override {
        return {getContentSize().width * getScaleX(), getContentSize().height * getScaleY()};
    }
    engine::Rect getContentRectInWorld() override {
        return getNodeToWorldAffineTransform().apply(getContentRectInNode());
    }
    engine::Rect getContentRectInNode() override { return {engine::Vec2::ZERO, getContentSize()}; }
    KQBase* clone(bool copyAll, bool copyPlain) override {
        KQTestNode* copy = create(getContentSize(), _kind);
        copyProperties(this, copy, copyAll);
        cloneSubNodes(this, copy, copyAll, copyPlain);
        return copy;
    }
    void loadSpriteTextureAddSuffix(const char* suffix, const std::string& file, bool) override {
        texture = std::string(suffix) == "|" ? file : KQUtils::addFileSuffix(texture.c_str(), suffix, "");
    }
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool) override {
        texture = std::string(suffix) == "|" ? getNormalFileName()
                                             : KQUtils::removeFileSuffix(texture.c_str(), suffix);
    }

    std::string texture;
    std::vector<bool> grayPrograms;

protected:
    int instanceType() const override { return _kind; }
    void applyGrayProgram(bool gray) override { grayPrograms.push_back(gray); }

private:
    int _kind = KQBase::kNone;
};

}  // namespace kqtest
