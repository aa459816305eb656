#pragma once

#include <type_traits>

#include "engine/actions/Action.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

/// Runs an interval action along an easing curve of its time: update(t) updates the inner
/// action with ease(t). Lasts as long as the inner action.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    /// The eased time.
    virtual float ease(float t) const = 0;
    /// The inner action's reverse as an interval, or null.
    ActionInterval* reverseInner() const;
    /// Logs and answers false when a curve parameter is not positive.
    static bool validParameter(float parameter);

    RefPtr<ActionInterval> _inner;
};

/// Eases along a fixed curve; the reverse runs the reversed action along ReverseCurve.
template <float (*Curve)(float), float (*ReverseCurve)(float)>
class EaseCurve : public ActionEase {
public:
    /// Null when the action is null.
    static EaseCurve* create(ActionInterval* action) { return createAutoreleased<EaseCurve>(action); }
    EaseCurve* clone() const override { return create(_inner->clone()); }
    /// Null when the inner action has no reverse.
    ActionEase* reverse() const override {
        ActionInterval* inner = reverseInner();
        return inner ? EaseCurve<ReverseCurve, Curve>::create(inner) : nullptr;
    }

protected:
    float ease(float t) const override { return Curve(t); }
};

/// The parameter of an EaseParameterCurve that create(action) uses: none, or Default::value.
struct NoDefaultParameter {};
struct ElasticPeriodParameter {
    static constexpr float value = tween::kElasticPeriod;
};
struct BackOvershootParameter {
    static constexpr float value = tween::kBackOvershoot;
};

/// Eases along a curve with one parameter (rate, period or overshoot).
template <float (*Curve)(float, float), float (*ReverseCurve)(float, float),
          typename Default = NoDefaultParameter>
class EaseParameterCurve : public ActionEase {
public:
    /// Null when the action is null or the parameter is not positive.
    static EaseParameterCurve* create(ActionInterval* action, float parameter) {
        return createAutoreleased<EaseParameterCurve>(action, parameter);
    }
    template <typename D = Default, std::enable_if_t<!std::is_same_v<D, NoDefaultParameter>, int> = 0>
    static EaseParameterCurve* create(ActionInterval* action) {
        return create(action, D::value);
    }
    bool init(ActionInterval* action, float parameter) {
        if (!validParameter(parameter)) return false;
        _parameter = parameter;
        return ActionEase::init(action);
    }
    float getParameter() const { return _parameter; }
    EaseParameterCurve* clone() const override { return create(_inner->clone(), _parameter); }
    /// Null when the inner action has no reverse.
    ActionEase* reverse() const override {
        ActionInterval* inner = reverseInner();
        return inner ? EaseParameterCurve<ReverseCurve, Curve, Default>::create(inner, _parameter) : nullptr;
    }

protected:
    float ease(float t) const override { return Curve(t, _parameter); }

    float _parameter = 1;
};

/// t^rate, t^(1/rate), and t^rate mirrored at the middle.
using EaseIn = EaseParameterCurve<tween::easeIn, tween::easeOut>;
using EaseOut = EaseParameterCurve<tween::easeOut, tween::easeIn>;
using EaseInOut = EaseParameterCurve<tween::easeInOut, tween::easeInOut>;

using EaseSineIn = EaseCurve<tween::sineEaseIn, tween::sineEaseOut>;
using EaseSineOut = EaseCurve<tween::sineEaseOut, tween::sineEaseIn>;
using EaseSineInOut = EaseCurve<tween::sineEaseInOut, tween::sineEaseInOut>;
using EaseQuadIn = EaseCurve<tween::quadEaseIn, tween::quadEaseOut>;
using EaseQuadOut = EaseCurve<tween::quadEaseOut, tween::quadEaseIn>;
using EaseQuadInOut = EaseCurve<tween::quadEaseInOut, tween::quadEaseInOut>;
using EaseCubicIn = EaseCurve<tween::cubicEaseIn, tween::cubicEaseOut>;
using EaseCubicOut = EaseCurve<tween::cubicEaseOut, tween::cubicEaseIn>;
using EaseCubicInOut = EaseCurve<tween::cubicEaseInOut, tween::cubicEaseInOut>;
using EaseQuartIn = EaseCurve<tween::quartEaseIn, tween::quartEaseOut>;
using EaseQuartOut = EaseCurve<tween::quartEaseOut, tween::quartEaseIn>;
using EaseQuartInOut = EaseCurve<tween::quartEaseInOut, tween::quartEaseInOut>;
using EaseQuintIn = EaseCurve<tween::quintEaseIn, tween::quintEaseOut>;
using EaseQuintOut = EaseCurve<tween::quintEaseOut, tween::quintEaseIn>;
using EaseQuintInOut = EaseCurve<tween::quintEaseInOut, tween::quintEaseInOut>;
using EaseExpoIn = EaseCurve<tween::expoEaseIn, tween::expoEaseOut>;
using EaseExpoOut = EaseCurve<tween::expoEaseOut, tween::expoEaseIn>;
using EaseExpoInOut = EaseCurve<tween::expoEaseInOut, tween::expoEaseInOut>;
using EaseCircIn = EaseCurve<tween::circEaseIn, tween::circEaseOut>;
using EaseCircOut = EaseCurve<tween::circEaseOut, tween::circEaseIn>;
using EaseCircInOut = EaseCurve<tween::circEaseInOut, tween::circEaseInOut>;
using EaseBounceIn = EaseCurve<tween::bounceEaseIn, tween::bounceEaseOut>;
using EaseBounceOut = EaseCurve<tween::bounceEaseOut, tween::bounceEaseIn>;
using EaseBounceInOut = EaseCurve<tween::bounceEaseInOut, tween::bounceEaseInOut>;

/// The parameter is the period (create(action) uses tween::kElasticPeriod).
using EaseElasticIn = EaseParameterCurve<tween::elasticEaseIn, tween::elasticEaseOut, ElasticPeriodParameter>;
using EaseElasticOut =
    EaseParameterCurve<tween::elasticEaseOut, tween::elasticEaseIn, ElasticPeriodParameter>;
using EaseElasticInOut =
    EaseParameterCurve<tween::elasticEaseInOut, tween::elasticEaseInOut, ElasticPeriodParameter>;
/// The parameter is the overshoot (create(action) uses tween::kBackOvershoot).
using EaseBackIn = EaseParameterCurve<tween::backEaseIn, tween::backEaseOut, BackOvershootParameter>;
using EaseBackOut = EaseParameterCurve<tween::backEaseOut, tween::backEaseIn, BackOvershootParameter>;
using EaseBackInOut = EaseParameterCurve<tween::backEaseInOut, tween::backEaseInOut, BackOvershootParameter>;

/// Eases along the cubic Bezier value curve with control values p0..p3 (0 maps to p0, 1 to p3).
class EaseBezierAction : public ActionEase {
public:
    /// Null when the action is null.
    static EaseBezierAction* create(ActionInterval* action, float p0, float p1, float p2, float p3);
    bool init(ActionInterval* action, float p0, float p1, float p2, float p3);
    EaseBezierAction* clone() const override;
    /// The reversed action along the curve mirrored in time and value; null when the action
    /// has no reverse.
    EaseBezierAction* reverse() const override;

protected:
    float ease(float t) const override;

    float _p[4] = {0, 0, 1, 1};
};

}  // namespace engine
