#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "framework/scene/KQPenSprite.h"

/// A pen: turns lines, cubic and quadratic Bezier curves and smoothed polylines into rows of brush
/// stamps (KQPenSprite) at every draw step, drawn into whatever render target is begun (or, inside a
/// continuous line, into the pen's own continuous-line target when one is set). It carries the
/// brush's size (fixed or random per stamp), colour (fixed, random per stamp or a smooth run through a
/// palette), opacity, rotation (fixed, random or following the path), blend function and eraser mode.
///
/// Brush setters reach every stamp sprite; getters read the main stamp sprite. The pen node itself
/// draws nothing. In queue mode each stamp uses its own pooled sprite until resetBatchIndex.
class KQPen : public engine::Node {
public:
    /// Null (logged) when the brush image cannot be read.
    static KQPen* create(const std::string& file);
    ~KQPen() override;

    using engine::Node::init;
    bool init(const std::string& file);
    const std::string& getPenImageFileName() const { return _penImageFileName; }

    // ---- Drawing: each call brackets itself with beginDraw/endDraw

    virtual void beginDrawContinuousLine();
    /// Stamps a still-pending auto-rotated first stamp, then ends the line.
    virtual void endDrawContinuousLine();
    virtual void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    virtual void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                            const engine::Vec2& p3);
    virtual void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control,
                                     const engine::Vec2& p2);
    /// A curve through all points (closed when the first equals the last); a tension of 0 lets each
    /// corner's angle set it.
    virtual void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
    bool isDrawContinuousLine() const { return _drawingContinuousLine; }
    /// The target that beginDraw begins while a continuous line is drawn (null for none).
    void setDrawContinuousLineRender(engine::RenderTexture* target) { _continuousLineRender = target; }
    engine::RenderTexture* getDrawContinuousLineRender() const { return _continuousLineRender.get(); }

    /// Begins the continuous-line target (inside a continuous line), then beginDrawStep.
    void beginDraw();
    void endDraw();
    /// One nesting level more; the outermost level starts a fresh line (first point pending).
    void beginDrawStep();
    void endDrawStep();
    /// The stamp pool starts over (after the renderer was flushed).
    virtual void resetBatchIndex() { _poolIndex = -1; }

    // ---- Brush

    /// Fixes the size: the random size range becomes (size, size).
    virtual void setPenSize(float size);
    virtual float getPenSize() const;
    /// Each stamp gets a scale in [minimum, maximum) unless both are equal.
    void setRandomPenSize(float minimum, float maximum);
    float getRandomPenSizeMin() const { return _randomSizeMin; }
    float getRandomPenSizeMax() const { return _randomSizeMax; }
    void setPenColor(const engine::Color3B& color);
    const engine::Color3B& getPenColor() const;
    void setPenOpacity(uint8_t opacity);
    uint8_t getPenOpacity() const;
    void setPenRotate(float degrees);
    float getPenRotation() const;
    void setPenBlendMode(const engine::BlendFunc& blend);
    const engine::BlendFunc& getPenBlendMode() const;
    /// On: stamps clear the target where the brush is opaque (zero, one minus source alpha); off:
    /// premultiplied drawing (one, one minus source alpha).
    void setPenEraserMode(bool on);
    /// The distance between stamps in points; values of 0 or less are ignored.
    virtual void setDrawStep(int step);
    int getDrawStep() const { return _drawStep; }
    /// Each stamp turned by a random angle in (-range, range] degrees.
    void setRandomPenRotate(bool on, int range);
    /// Each stamp turned along the path.
    void setPenAutoRotate(bool on) { _autoRotate = on; }
    bool isPenAutoRotate() const { return _autoRotate; }
    void setAntiAliasTexParameters();
    /// The larger side of the brush image times its scale, truncated.
    int getPenTextureSize() const;
    virtual bool isDoublePen() const { return false; }

    // ---- Colour runs

    void setPenColorArray(const std::vector<engine::Color3B>& colors) { _palette = colors; }
    const std::vector<engine::Color3B>& getPenColorArray() const { return _palette; }
    void setRandomPenColorEveryPoint(bool on) { _randomColorEveryPoint = on; }
    bool isRandomPenColorEveryPoint() const { return _randomColorEveryPoint; }
    /// Each stamp one step further through the palette, steps stamps from one entry to the next (a
    /// count below 1 counts as 1); switching on starts at a random place.
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return _smoothColorEveryPoint; }
    /// A palette entry at random, or a random colour without a palette.
    engine::Color3B getPenRandomColor() const;
    virtual void randomPenColor();
    /// A random palette index and step.
    void randomSmoothPenColor();
    /// Steps the run on and returns its colour; white without a palette.
    engine::Color3B getNextSmoothPenColor();
    /// Moves the run to (index, step), normalising a step beyond the steps per colour, and gives every
    /// stamp sprite that colour; nothing without a palette.
    void setSmoothPenColor(int index, int step);
    int getSmoothPenColorIndex() const { return _paletteIndex; }
    int getSmoothPenColorStep() const { return _smoothStep; }
    /// Saves the colour and the run's place; restorePenColor puts both back.
    virtual void backupPenColor();
    virtual void restorePenColor();

    /// A plain pen of the same brush file, size range, colour, opacity, rotation, blend function and
    /// draw step (palette, colour runs and rotation modes are not copied); autoreleased.
    virtual KQPen* clone();

    /// The sprite whose settings the getters read.
    KQPenSprite* getMainSprite() const { return _pool.empty() ? nullptr : _pool.front().get(); }

protected:
    /// Straight stamping from the last stamped point (from, at a line's start) to to.
    void drawLineSteps(const engine::Vec2& from, const engine::Vec2& to);
    void drawBezierSteps(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                         const engine::Vec2& p3);
    /// One stamp at position, turned along from -> to when auto rotation is on.
    void visitSprite(const engine::Vec2& position, const engine::Vec2& from, const engine::Vec2& to);

private:
    /// The colour (from + (next - from) x step / steps) between palette entry index and the next.
    engine::Color3B smoothColorAt(int index, int step) const;
    KQPenSprite* stampSprite();

    std::string _penImageFileName;
    /// The main stamp sprite first.
    std::vector<engine::RefPtr<KQPenSprite>> _pool;
    int _poolIndex = -1;
    engine::Vec2 _lastPoint;
    bool _firstPointPending = false;
    int _drawStep = 1;
    unsigned _drawDepth = 0;
    bool _randomColorEveryPoint = false;
    std::vector<engine::Color3B> _palette;
    bool _smoothColorEveryPoint = false;
    int _smoothSteps = 1;
    int _paletteIndex = 0;
    int _smoothStep = 0;
    engine::Color3B _backupColor;
    int _backupPaletteIndex = 0;
    int _backupStep = 0;
    bool _drawingContinuousLine = false;
    engine::RefPtr<engine::RenderTexture> _continuousLineRender;
    bool _randomRotate = false;
    int _randomRotateRange = 0;
    bool _autoRotate = false;
    bool _autoRotateFirstPending = false;
    float _randomSizeMin = 1, _randomSizeMax = 1;
};
