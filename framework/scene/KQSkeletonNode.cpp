/*
 * Animates, poses and draws one skeleton. initWithSkeletonData makes the skeleton and the
 * animation state together, so a check of one covers both; until then the calls forwarded to them
 * do nothing or return null or false. Each update carries time from the state to the bones, and
 * draw turns the posed slots into triangle commands taken from a pool that the node keeps between
 * frames. Animation events come back through the listener set at initialisation and go on to the
 * node's own listeners.
 */
#include "framework/scene/KQSkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "framework/scene/KQSkeletonTextureLoader.h"

using namespace engine::skeleton;

bool KQSkeletonNode::initWithSkeletonData(engine::RefPtr<SkeletonData> data) {
    if (!data) return false;
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<AnimationState>(AnimationStateData::create(data));
    // The state belongs to this node, so the listener never outlives it.
    _state->setListener([this](AnimationState&, EventType type, TrackEntry& entry, const Event* event,
                               int loopCount) { onAnimationStateEvent(entry, type, event, loopCount); });
    return true;
}

SkeletonData* KQSkeletonNode::getSkeletonData() const {
    return _skeleton ? _skeleton->getDataRef() : nullptr;
}

TrackEntry* KQSkeletonNode::setAnimation(int trackIndex, const char* name, bool loop) {
    return _state ? _state->setAnimation(trackIndex, name, loop) : nullptr;
}

TrackEntry* KQSkeletonNode::addAnimation(int trackIndex, const char* name, bool loop, float delay) {
    return _state ? _state->addAnimation(trackIndex, name, loop, delay) : nullptr;
}

TrackEntry* KQSkeletonNode::getCurrent(int trackIndex) const {
    return _state ? _state->getCurrent(trackIndex) : nullptr;
}

void KQSkeletonNode::clearTrack(int trackIndex) {
    if (_state) _state->clearTrack(trackIndex);
}

void KQSkeletonNode::clearTracks() {
    if (_state) _state->clearTracks();
}

bool KQSkeletonNode::setMix(const char* from, const char* to, float duration) {
    return _state && from && to && _state->getData().setMix(from, to, duration);
}

bool KQSkeletonNode::setSkin(const char* name) {
    return _skeleton && _skeleton->setSkin(name);
}

Bone* KQSkeletonNode::findBone(const std::string& name) const {
    return _skeleton ? _skeleton->findBone(name) : nullptr;
}

Slot* KQSkeletonNode::findSlot(const std::string& name) const {
    return _skeleton ? _skeleton->findSlot(name) : nullptr;
}

Attachment* KQSkeletonNode::getAttachment(const std::string& slotName, const std::string& name) const {
    return _skeleton ? _skeleton->getAttachment(slotName, name) : nullptr;
}

bool KQSkeletonNode::setAttachment(const std::string& slotName, const char* name) {
    return _skeleton && _skeleton->setAttachment(slotName, name);
}

void KQSkeletonNode::setToSetupPose() {
    if (_skeleton) _skeleton->setToSetupPose();
}

void KQSkeletonNode::setBonesToSetupPose() {
    if (_skeleton) _skeleton->setBonesToSetupPose();
}

void KQSkeletonNode::setSlotsToSetupPose() {
    if (_skeleton) _skeleton->setSlotsToSetupPose();
}

void KQSkeletonNode::onAnimationStateEvent(TrackEntry& entry, EventType type, const Event* event,
                                           int loopCount) {
    const int track = entry.getTrackIndex();
    switch (type) {
        case EventType::Start:
            // The listener is copied before the call, here and in the cases below, because it may
            // replace itself through its setter. Calling the member directly would then destroy
            // the function while it runs.
            if (TrackListener listener = _startListener) listener(track);
            break;
        case EventType::End:
            if (TrackListener listener = _endListener) listener(track);
            break;
        case EventType::Complete:
            if (CompleteListener listener = _completeListener) listener(track, loopCount);
            break;
        case EventType::Event:
            // The listener takes the event by reference, so a null event is not passed on.
            if (EventListener listener = _eventListener; listener && event) listener(track, *event);
            break;
        case EventType::Dispose:
            break;
    }
}

void KQSkeletonNode::update(float dt) {
    if (!_skeleton) return;
    // The order matters: apply poses the bones from the advanced time, and the world transforms
    // are computed from that pose. Computed earlier, they would show the previous frame. With a
    // time scale of 0.5, a dt of 0.02 advances the state by 0.01.
    _state->update(dt * _timeScale);
    _state->apply(*_skeleton);
    _skeleton->updateWorldTransform();
}

void KQSkeletonNode::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    (void)flags;
    // Starts the pool over without freeing it, so new commands are allocated only when a draw
    // needs more than any draw before it. The reset comes before the early return, so a node with
    // nothing to draw counts no commands.
    _commandsUsed = 0;
    if (!renderer || !_skeleton) return;
    // Opacity runs from 0 to 255 and the tint's alpha from 0 to 1: an opacity of 51 gives 0.2.
    const engine::Color4F tint(getDisplayedColor(), getDisplayedOpacity() / 255.0f);
    // Consecutive slots with the same texture and blend function share a command, as the renderer
    // batches such commands anyway: the same triangles in the same order. A slot the renderer refuses
    // (an index past its own vertices) keeps a command of its own, to be refused alone.
    struct Queue {
        KQSkeletonNode& node;
        engine::Renderer& renderer;
        const engine::Mat4& transform;
        // The command that may still take more triangles. Null makes the next slot start a new
        // one, as at the beginning and after a slot with bad indices.
        engine::TrianglesCommand* open = nullptr;

        Queue(KQSkeletonNode& node, engine::Renderer& renderer, const engine::Mat4& transform)
            : node(node), renderer(renderer), transform(transform) {}
        // Pages built without a texture (on a loader thread) get theirs here: pages are made writable
        // by their atlas, which the attachment retains, and only the main thread gives a page its
        // texture.
        void pageWithoutTexture(const AtlasPage& page) {
            KQSkeletonTextureLoader::pageTexture(const_cast<AtlasPage&>(page));
        }
        void add(const engine::skeleton::SlotTrianglesView& slot) {
            const engine::Texture2D* texture = slot.page->texture.get();
            if (!texture || slot.vertexCount == 0 || slot.indexCount == 0) return;
            const bool wellFormed = slot.indicesInRange;
            // Only the latest command is tried, which keeps the draw order: slots with textures A,
            // A, B, A and one blend function give three commands, not two. The limits are checked
            // on the sum with the new slot, so a slot that would overflow the open command starts
            // another.
            const bool joins =
                open && wellFormed && open->getTextureName() == texture->getName() &&
                open->getBlendFunc() == slot.blendFunc &&
                open->getAppendedVertexCount() + slot.vertexCount <= engine::Renderer::MAX_VERTICES &&
                open->getAppendedIndexCount() + slot.indexCount <= engine::Renderer::MAX_INDICES;
            if (!joins) {
                if (node._commandsUsed == node._commands.size())
                    node._commands.push_back(std::make_unique<engine::TrianglesCommand>());
                open = node._commands[node._commandsUsed++].get();
                open->begin(node._globalZOrder, texture->getName(), node._programState.get(), slot.blendFunc,
                            transform);
                // The command is queued while still empty and filled afterwards; its address stays
                // good when the pool grows, since the vector holds pointers and not the commands
                // themselves.
                renderer.addCommand(open);
            }
            // A region's quad goes in with its counts spelled out, so that the copies unroll.
            if (slot.vertexCount == 4 && slot.indexCount == 6)
                slot.fillVertices(open->appendTriangles(4, slot.indices, 6));
            else
                slot.fillVertices(open->appendTriangles(slot.vertexCount, slot.indices, slot.indexCount));
            if (!wellFormed) open = nullptr;
        }
    } queue(*this, *renderer, transform);
    walkSkeletonTriangles(*_skeleton, tint, queue);
    // Finishing waits for the end of the walk because the last command can take triangles until
    // then. Commands left in the pool from a larger draw are not touched.
    for (size_t i = 0; i < _commandsUsed; ++i) _commands[i]->finish();
}

engine::Rect KQSkeletonNode::getBoundingBox() const {
    if (!_skeleton) return engine::Rect(getPosition(), engine::Size());
    const engine::Rect bounds = _skeleton->getBounds();
    // A negative scale swaps the edges, hence the min and fabs below. Bounds from -10 to 30 with a
    // scale of -2 give x1 = 20 and x2 = -60; at position 100 the box starts at 40 and is 80 wide.
    const float x1 = bounds.getMinX() * _scaleX, x2 = bounds.getMaxX() * _scaleX;
    const float y1 = bounds.getMinY() * _scaleY, y2 = bounds.getMaxY() * _scaleY;
    return engine::Rect(_position.x + std::min(x1, x2), _position.y + std::min(y1, y2), std::fabs(x2 - x1),
                        std::fabs(y2 - y1));
}

// The node schedules its update here and drops it in onExit, so outside a running scene its pose
// stands still unless update is called directly.
void KQSkeletonNode::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void KQSkeletonNode::onExit() {
    unscheduleUpdate();
    engine::Node::onExit();
}
