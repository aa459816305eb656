#pragma once

#include <string>

namespace engine {
class Label;
class Node;
class ParticleSystemQuad;
}  // namespace engine

class KQLayer;
class KQLayerJson;
class KQSkeletonAnimation;
class KQSprite;

/// The named nodes of one loaded layout, looked up once when an overlay or scene is built: each
/// lookup returns the node of that name and kind, or null after one log line naming the owner, the
/// layout and the node, so the part of the screen that uses it does nothing and the rest still plays.
/// A layout that did not load is logged once and every lookup then answers null. Main thread only.
class LayoutNodes {
public:
    /// Loads file through KQLayerJson::create; the layout, positioned by its anchor point (0.5, 0.5),
    /// sits at the centre of the window. Null (logged) when the file does not load.
    static KQLayerJson* loadCentred(const char* file, const char* owner);

    /// Lookups into layout (which may be null) on behalf of owner (the class name, for log lines).
    LayoutNodes(KQLayerJson* layout, const char* owner);

    engine::Node* node(const char* name) const;
    KQSprite* sprite(const char* name) const;
    KQLayer* layer(const char* name) const;
    engine::Label* label(const char* name) const;
    KQSkeletonAnimation* skeleton(const char* name) const;
    engine::ParticleSystemQuad* particle(const char* name) const;

    KQLayerJson* layout() const { return _layout; }

private:
    /// found, or null with a log line when it is null.
    template <class T>
    T* require(T* found, const char* name) const;

    KQLayerJson* _layout;
    std::string _owner;
};

/// Sets the text of a label; nothing for a null label.
void setLabelText(engine::Label* label, const std::string& text);

/// Shows or hides a node; nothing for a null node.
void setNodeVisible(engine::Node* node, bool visible);
