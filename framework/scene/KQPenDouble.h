#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "framework/scene/KQPen.h"

/// Two pens in one: this pen is the outer brush (with its own opacity), the inner pen a second brush
/// drawn on top. Lines, curves, continuous lines, size and draw step go to both pens; colour, opacity,
/// rotation, blend and colour-run settings reach the outer pen only. During a continuous line each pen
/// draws into its own target (setPenRender), so that the canvas can compose them.
class KQPenDouble : public KQPen {
public:
    /// Null (logged) when either brush image cannot be read.
    static KQPenDouble* create(const std::string& outerFile, uint8_t outerOpacity,
                               const std::string& innerFile);

    using KQPen::init;
    bool init(const std::string& outerFile, uint8_t outerOpacity, const std::string& innerFile);

    /// The continuous-line targets of the outer and the inner pen; (null, null) takes them back.
    void setPenRender(engine::RenderTexture* outer, engine::RenderTexture* inner);
    KQPen* getInnerPen() const { return _innerPen.get(); }

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                    const engine::Vec2& p3) override;
    void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control,
                             const engine::Vec2& p2) override;
    void setPenSize(float size) override;
    /// The outer pen's size.
    float getPenSize() const override { return KQPen::getPenSize(); }
    void setDrawStep(int step) override;
    void resetBatchIndex() override;
    bool isDoublePen() const override { return true; }

private:
    /// Also a child of this node (local z 1).
    engine::RefPtr<KQPen> _innerPen;
};
