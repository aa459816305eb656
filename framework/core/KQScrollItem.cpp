/*
 * Pairs a framework node with the room it takes in a scroll layer, holding the node weakly, and
 * can build such pairs straight from a list of picture files.
 */
#include "framework/core/KQScrollItem.h"

#include "engine/platform/Log.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQSprite.h"

KQScrollItem* KQScrollItem::create(KQBase* content, float width, float height) {
    return engine::createAutoreleased<KQScrollItem>(content, width, height);
}

std::vector<engine::RefPtr<KQScrollItem>> KQScrollItem::create(const std::vector<std::string>& files, float x,
                                                               float y, float scale) {
    std::vector<engine::RefPtr<KQScrollItem>> items;
    for (size_t i = 0; i < files.size(); ++i) {
        KQSprite* sprite = KQSprite::create(files[i].c_str(), true);
        if (!sprite) {
            engine::logPrint(engine::LogPriority::Debug, "KQUtils", "KQScrollItem: no picture %s",
                             files[i].c_str());
            continue;
        }
        // The tag counts files, not items: when the second of three files cannot be read, the two
        // items carry the tags 0 and 2.
        sprite->setTag(static_cast<int>(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        // Measured after setScale(), since the item has to be as large as the scaled sprite.
        const engine::Size size = sprite->getContentScaleSize();
        items.emplace_back(create(sprite, size.width, size.height));
    }
    return items;
}

bool KQScrollItem::init(KQBase* content, float width, float height) {
    if (!content) return false;
    _content = content->nodeInstance();
    _width = width;
    _height = height;
    return true;
}

KQBase* KQScrollItem::getContentBase() const {
    return KQBase::convertToKQBase(_content.get());
}
