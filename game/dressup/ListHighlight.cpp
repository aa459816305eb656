/*
 * Keeps one highlight sprite behind the caller's weak pointer: it is created when the pointer is
 * empty and afterwards only moved, shown or hidden. The list version works in the list's own
 * coordinates, while the panel version converts through world space because an icon may sit deeper
 * in the panel.
 */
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
    // A saved y of 200 with a content height of 100 at scale 0.5 gives 200 - 25 = 175.
    sprite->setPosition(engine::Vec2(saved.x, saved.y - height / 2));
    sprite->setVisible(true);
}

void showPanelIconHighlight(engine::WeakPtr<KQSprite>& highlight, const char* file, engine::Node* panel,
                            KQSprite* icon) {
    if (!highlight && panel) {
        if (KQSprite* made = KQSprite::create(file, true)) {
            made->setPosition(engine::Vec2(-300, -300));
            made->setVisible(false);
            panel->addChild(made, 1);
            highlight = made;
        }
    }
    KQSprite* light = highlight.get();
    if (!light) return;
    engine::Node* parent = icon ? icon->getParent() : nullptr;
    engine::Node* holder = light->getParent();
    // The icon's position is in its parent's space and the sprite's in its holder's, so without
    // either one there is nothing to convert.
    if (!parent || !holder) {
        light->setVisible(false);
        return;
    }
    light->setPosition(holder->convertToNodeSpace(parent->convertToWorldSpace(icon->getPosition())));
    light->setVisible(true);
}
