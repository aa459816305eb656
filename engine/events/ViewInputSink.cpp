#include "engine/events/ViewInputSink.h"

#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace engine {

Vec2 ViewInputSink::toWorld(Vec2 windowPoint) {
    Director* director = Director::getInstanceIfAlive();
    GLView* view = director ? director->getOpenGLView() : nullptr;
    if (!view || view->getScaleX() == 0 || view->getScaleY() == 0) return windowPoint;
    // The viewport rectangle is in frame pixels with the origin at the bottom-left.
    Rect viewport = view->getViewPortRect();
    float fromBottom = view->getFrameSize().height - windowPoint.y;
    return Vec2((windowPoint.x - viewport.origin.x) / view->getScaleX(),
                (fromBottom - viewport.origin.y) / view->getScaleY());
}

}  // namespace engine
