#include "engine/timeline/TextureFrame.h"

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
    (void)node;
}

TextureFrame* TextureFrame::clone() const {
    TextureFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_textureName = _textureName;
    return copy;
}

}  // namespace engine
