#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace engine {

/// Changes the picture of the node (a sprite); holds until the next keyframe.
class TextureFrame : public Frame {
public:
    static TextureFrame* create();
    bool init() { return true; }

    /// A sprite-frame name, or an image file found through the search paths.
    const std::string& getTextureName() const { return _textureName; }
    void setTextureName(std::string name) { _textureName = std::move(name); }

    void onEnter(int currentFrameIndex) override;
    TextureFrame* clone() const override;

protected:
    /// Shows the picture on node when it is a sprite: the image file of that name, found through the
    /// search paths, or else the sprite frame of that name. Other nodes are left alone.
    virtual void applyTexture(Node* node) const;

private:
    std::string _textureName;
};

}  // namespace engine
