#include "engine/timeline/TextureFrame.h"

#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

namespace engine {

TextureFrame* TextureFrame::create() {
    return createAutoreleased<TextureFrame>();
}

void TextureFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) applyTexture(node);
}

void TextureFrame::applyTexture(Node* node) const {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || _textureName.empty()) return;
    // A name that is no file is a sprite frame's (a missing one is logged by the cache).
    if (FileUtils::instance().isFileExist(_textureName))
        sprite->setTexture(_textureName);
    else
        sprite->setSpriteFrame(_textureName);
}

TextureFrame* TextureFrame::clone() const {
    TextureFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_textureName = _textureName;
    return copy;
}

}  // namespace engine
