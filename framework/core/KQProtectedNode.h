#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

/// The holder node of a framework sprite or layer: made on first use, drawn with its host between
/// the host's children of negative local z order and the others, yet not one of the host's
/// children. The host is its parent for transforms, and it follows the host's lifecycle notices and
/// its displayed colour and opacity through the forwarding calls below.
class KQProtectedNode {
public:
    /// host owns this object and outlives it.
    explicit KQProtectedNode(engine::Node& host) : _host(host) {}
    ~KQProtectedNode();
    KQProtectedNode(const KQProtectedNode&) = delete;
    KQProtectedNode& operator=(const KQProtectedNode&) = delete;

    /// The holder, made on first use: a plain node with colour and opacity cascading on, entered
    /// at once when the host runs.
    engine::Node* get();
    /// The holder, or null while it has not been made.
    engine::Node* peek() const { return _node.get(); }
    bool exists() const { return static_cast<bool>(_node); }

    /// Draws the host's children below local z 0, the host itself, the holder's subtree and the other
    /// children, all under modelView, the host's own transform (the holder must exist).
    void visit(engine::Renderer* renderer, const engine::Mat4& modelView, uint32_t flags);

    void onEnter();
    void onExit();
    void onEnterTransitionDidFinish();
    void onExitTransitionDidStart();
    void cleanup();
    void updateDisplayedOpacity(uint8_t opacity);
    void updateDisplayedColor(const engine::Color3B& color);

private:
    engine::Node& _host;
    engine::RefPtr<engine::Node> _node;
};
