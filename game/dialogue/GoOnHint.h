#pragma once

namespace engine {
class Label;
class Node;
}  // namespace engine

// The hint to go on of a talk: a label that fades in 5 s after the last tap, so a child who waits is
// told to tap. The talk overlay and the opening talk scene share it.

/// The owner's action that waits and then fades the hint in.
constexpr int kGoOnHintActionTag = 5425;
constexpr float kGoOnHintDelay = 5.0f;
constexpr float kGoOnHintFadeSeconds = 0.5f;

/// Hides the hint and starts its wait again on owner (any earlier wait and fade stop first); nothing
/// happens to a null hint.
void restartGoOnHint(engine::Node* owner, engine::Label* hint);
