// KQCanvas: the undo stack of picture snapshots, and copies of a canvas.
#include <algorithm>

#include "engine/base/Mat4.h"
#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/scene/KQCanvas.h"

namespace {

void logUndo(const char* what, const char* text, size_t size) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s %d", what, text, static_cast<int>(size));
}

}  // namespace

// ---- undo

void KQCanvas::setEnableUndo(bool enable, int64_t maxCount, std::unique_ptr<UndoImages> images) {
    // Switching off sends no event. A null _undo is the off state that pushUndo() and clearUndo()
    // test; _undoMaxCount keeps its old value.
    if (!enable || maxCount < 1) {
        releaseUndoTextures();
        return;
    }
    // Images handed over become the stack as they are, even when there are more than maxCount; the
    // next pushUndo() trims them. Without them, a canvas that already has undo on loses its
    // snapshots, again with no event.
    if (images) {
        _undo = std::move(images);
    } else if (_undo) {
        clearUndo(false);
    } else {
        _undo = std::make_unique<UndoImages>();
        _undo->reserve(static_cast<size_t>(std::min<int64_t>(maxCount, 16)));
    }
    // At least 1 here. pushUndo() relies on that: with a limit of 0 its loop would go on to erase
    // from an empty vector.
    _undoMaxCount = maxCount;
}

// Saves the present picture as the newest snapshot, at the back; the oldest sits at the front.
// doTouchBegan() calls it before the first point is drawn, so one undo() takes back a whole touch
// stroke.
void KQCanvas::pushUndo() {
    if (!_undo || !_mainRender) return;
    bool dropped = false;
    // Makes room before the push: with a limit of 3 and 3 snapshots, one goes and the push brings
    // the count back to 3. With 5 handed over, three go first.
    while (static_cast<int64_t>(_undo->size()) >= _undoMaxCount) {
        _undo->erase(_undo->begin());
        dropped = true;
        logUndo("pushUndo", "pop first:", _undo->size());
    }
    // Queued drawing belongs to the picture of the snapshot.
    if (s_useRenderQueueMode)
        if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();
    engine::RefPtr<engine::Image> image = _mainRender->newImage(false);
    if (!image) {
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s", "pushUndo",
                         "get render image failed.");
        return;
    }
    _undo->push_back(image);
    doEventUndoChanged(dropped ? CanvasUndoType::PushedAfterDrop : CanvasUndoType::Pushed);
    logUndo("pushUndo", "push undo:", _undo->size());
}

bool KQCanvas::undo() {
    if (!isUndoAble() || !_mainRender) return false;
    logUndo("undo", "undo:", _undo->size());
    // Held here because pop_back() drops the stack's reference while replaceWithImage() still
    // needs the image.
    const engine::RefPtr<engine::Image> image = _undo->back();
    _undo->pop_back();
    // The snapshot goes back as it was read: no redraw.
    const bool replaced = _mainRender->replaceWithImage(image.get());
    if (replaced) _mainRender->getTexture()->setAntiAliasTexParameters();
    doEventUndoChanged(CanvasUndoType::Undone);
    return replaced;
}

void KQCanvas::clearUndo(bool notify) {
    if (!_undo) return;
    _undo->clear();
    if (notify) doEventUndoChanged(CanvasUndoType::Cleared);
}

void KQCanvas::releaseUndoTextures() {
    if (!_undo) return;
    clearUndo(false);
    _undo.reset();
}

void KQCanvas::doEventUndoChanged(CanvasUndoType type) {
    // Called through a local copy, so a callback that sets a new _onUndoChanged does not destroy
    // the function it is running in.
    if (UndoChangedCallback callback = _onUndoChanged) callback(this, type);
}

// ---- copies

void KQCanvas::cloneTo(KQCanvas* other) {
    if (!other || other == this || !_mainRender || !other->_mainRender) return;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    engine::Sprite* picture = engine::Sprite::createWithTexture(_mainRender->getTexture());
    if (picture && renderer) {
        // Upright, as the render texture's own sprite shows it.
        picture->setFlippedY(true);
        picture->setPosition(
            engine::Vec2(static_cast<float>(other->_width / 2), static_cast<float>(other->_height / 2)));
        other->_mainRender->clear(0, 0, 0, 0);
        other->_mainRender->begin();
        picture->visit(renderer, engine::Mat4::IDENTITY, 0);
        other->_mainRender->end();
        renderer->render();
    }
    // A cloned pen, as strokes change a pen's state, such as its backed-up colours. Without a pen
    // here, other ends up without one too.
    other->setPen(_pen ? _pen->clone() : nullptr);
}

KQBase* KQCanvas::clone(bool copyAll, bool copyPlainChildren) {
    KQCanvas* copy = create(static_cast<float>(_width), static_cast<float>(_height));
    if (!copy) return nullptr;
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyAll);
    cloneTo(copy);
    copy->setTouchDrawEnabled(_touchDrawEnabled, _keepOnTemporary, _smooth, _noMoveDraw);
    copy->setTouchDrawOffset(_touchDrawOffset, true);
    copy->setTouchDrawFlipY(_flipY);
    copy->setTouchDrawOutside(_touchOutside);
    // With undo on, the copy starts with an empty stack and the same limit; the snapshots stay
    // with this canvas.
    copy->setEnableUndo(isEnableUndo(), _undoMaxCount);
    copy->setCustomizeTouchRect(_touchRect);
    cloneSubNodes(this, copy, copyAll, copyPlainChildren);
    // The callbacks are shared on request only. They receive the canvas that calls them, so one
    // function can serve both.
    if (copyAll) {
        copy->_onTouchDrawBegan = _onTouchDrawBegan;
        copy->_onTouchDrawBeganAfter = _onTouchDrawBeganAfter;
        copy->_onTouchDrawEnd = _onTouchDrawEnd;
        copy->_onTouchDrawing = _onTouchDrawing;
        copy->_onUndoChanged = _onUndoChanged;
    }
    return copy;
}

// ---- running scene

void KQCanvas::onEnter() {
    KQLayer::onEnter();
    addTouchEventListener(true, false);
}

void KQCanvas::onExit() {
    removeTouchEventListener();
    KQLayer::onExit();
}
