#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

/// A picture stretched over the node's content size. With scale-9 on, the picture is cut into a
/// 3 x 3 grid by its cap insets: the corners keep their size, the edges stretch along one axis and
/// the centre along both. With scale-9 off, the whole picture stretches over the content size.
///
/// The picture is an inner sprite that is not a child: its texture, texture rectangle (rotated or
/// flipped as the sprite shows it) and blend function are read at every draw; its own transform and
/// colour are not used. The node draws in its own displayed colour and opacity. Trimmed frames are
/// cut on their trimmed rectangle. The anchor point starts at the middle.
class Scale9Sprite : public Node {
public:
    enum class State { NORMAL, GRAY };

    /// An empty picture (content size 0).
    static Scale9Sprite* create();
    /// Null (logged) when the file cannot be read.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    /// Null when frame is null.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    /// Null when sprite is null.
    static Scale9Sprite* createWithSprite(Sprite* sprite, const Rect& capInsets);

    Scale9Sprite();

    /// An empty picture: content size 0, no insets. The empty sprite is made when first asked for.
    bool init() override;
    /// The file's picture, whole or cut to rect; the content size becomes the picture's size.
    /// False (logged, picture unchanged) when the file cannot be read.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    /// Takes sprite (retained, not added as a child) as the picture and the insets; the content size
    /// becomes the sprite's content size. False when sprite is null.
    virtual bool initWithSprite(Sprite* sprite, const Rect& capInsets);

    /// The picture; never null after init.
    Sprite* getSprite() const;
    /// The picture's size before stretching (the inner sprite's content size).
    const Size& getOriginalSize() const;

    /// The centre cell of the grid in picture points, x from the left edge and y from the top edge
    /// (as texture rectangles count). Clipped to the picture; a rectangle of zero width or height
    /// takes the middle third of the picture in that direction.
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }

    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    /// GRAY draws the picture in its luminance (see grayProgram), NORMAL as it is.
    void setState(State state) { _state = state; }
    State getState() const { return _state; }

    /// The inner sprite's blend function (it follows the texture's premultiplied alpha when a
    /// picture is loaded).
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    /// Fills _quads from the picture, the insets and the content size; returns the quad count.
    size_t buildQuads();
    /// The program state for the current state: null (the renderer's default) when NORMAL.
    GLProgramState* programState(Renderer& renderer);

    /// Null after init until the empty picture is asked for (see _emptyPictureDeferred).
    mutable RefPtr<Sprite> _sprite;
    /// init left the picture empty: getSprite makes the empty sprite on its first call, with
    /// _emptyPictureBlend. Until then the missing sprite reads as an empty one: original size 0,
    /// nothing drawn, that blend function.
    bool _emptyPictureDeferred = false;
    BlendFunc _emptyPictureBlend = Sprite::kUntexturedBlendFunc;
    Rect _capInsets;
    bool _scale9Enabled = true;
    State _state = State::NORMAL;
    RefPtr<GLProgramState> _grayState;
    V3F_C4B_T2F_Quad _quads[9];
    QuadCommand _command;
};

}  // namespace engine
