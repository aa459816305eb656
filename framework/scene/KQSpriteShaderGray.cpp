/*
 * Shows a sprite in gray through the framework's gray mode, turned on once the file has loaded, so
 * it keeps no effect state or parameters.
 */
#include "framework/scene/KQSpriteShaderGray.h"

#include "framework/core/KQGrayProgram.h"

KQSpriteShaderGray* KQSpriteShaderGray::create(const std::string& file) {
    auto* sprite = new KQSpriteShaderGray();
    if (!sprite->initWithFile(file, true)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->onInit();
    return sprite;
}

engine::GLProgram* KQSpriteShaderGray::getShader() {
    return KQGrayProgram::get();
}

void KQSpriteShaderGray::onInit() {
    setGrayEnabled(true, true);
}
