#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class KQBase;

/// One entry of a scroll layer: a framework node and the room it takes in the row or column.
/// The item does not keep its content alive: it reads as null once the node is destroyed.
class KQScrollItem : public engine::Ref {
public:
    /// An autoreleased item of content, width x height points; null when content is null.
    static KQScrollItem* create(KQBase* content, float width, float height);
    /// One framework sprite per file (premultiplied alpha), tagged with the file's index, placed at
    /// (x, y) and scaled, in an item as large as the scaled sprite. A file that cannot be read gives
    /// no item (logged). The sprites are autoreleased: hand the items to a layer in the same frame.
    static std::vector<engine::RefPtr<KQScrollItem>> create(const std::vector<std::string>& files, float x,
                                                            float y, float scale);

    bool init(KQBase* content, float width, float height);

    /// Null once the content node is gone.
    KQBase* getContentBase() const;
    engine::Node* getContentNode() const { return _content.get(); }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }

private:
    engine::WeakPtr<engine::Node> _content;
    float _width = 0;
    float _height = 0;
};
