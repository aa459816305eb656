#include "game/dressup/ListHighlight.h"

#include "framework/core/KQSprite.h"

void showListItemHighlight(engine::WeakPtr<KQSprite>& highlight, const char* file, KQSprite* item) {
    if (!item) {
        if (KQSprite* shown = highlight.get()) shown->setVisible(false);
        return;
    }
    engine::Node* list = item->getParent();
    if (!list) return;
    if (!highlight) {
        KQSprite* made = KQSprite::create(file, true);
        if (!made) return;
        list->addChild(made, item->getLocalZOrder() - 1);
        highlight = made;
    }
    KQSprite* sprite = highlight.get();
    const engine::Vec2& saved = item->getSavedPosition();
    const float height = item->getContentSize().height * item->getScaleY();
    sprite->setPosition(engine::Vec2(saved.x, saved.y - height / 2));
    sprite->setVisible(true);
}
