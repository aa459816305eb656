#pragma once

namespace engine::tween {

/// Easing curves by the numbers that scene-file timelines store.
enum class TweenType : int {
    CUSTOM_EASING = -1,
    Linear = 0,
    Sine_EaseIn = 1,
    Sine_EaseOut,
    Sine_EaseInOut,
    Quad_EaseIn,
    Quad_EaseOut,
    Quad_EaseInOut,
    Cubic_EaseIn,
    Cubic_EaseOut,
    Cubic_EaseInOut,
    Quart_EaseIn,
    Quart_EaseOut,
    Quart_EaseInOut,
    Quint_EaseIn,
    Quint_EaseOut,
    Quint_EaseInOut,
    Expo_EaseIn,
    Expo_EaseOut,
    Expo_EaseInOut,
    Circ_EaseIn,
    Circ_EaseOut,
    Circ_EaseInOut,
    Elastic_EaseIn,
    Elastic_EaseOut,
    Elastic_EaseInOut,
    Back_EaseIn,
    Back_EaseOut,
    Back_EaseInOut,
    Bounce_EaseIn,
    Bounce_EaseOut,
    Bounce_EaseInOut = 30,
};

inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kBackOvershoot = 1.70158f;

/// The eased value of time in [0, 1]. CUSTOM_EASING reads the 4 control values of a cubic
/// Bezier from easingParam (linear when it is null); the other types ignore easingParam
/// (elastic uses kElasticPeriod, back kBackOvershoot). Unknown types are linear.
float tweenTo(float time, TweenType type, const float* easingParam);

// Every curve maps 0 to 0 and 1 to 1 exactly.
float linear(float t);

/// t^rate, t^(1/rate), and t^rate mirrored at the middle.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);
float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);
float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);
float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);
float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);
float circEaseIn(float t);
float circEaseOut(float t);
float circEaseInOut(float t);
/// Springs around the end (out) or the start (in); period in units of t.
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);
/// backIn(t) = t^2((s+1)t - s), backOut(t) = (t-1)^2((s+1)(t-1)+s)+1 with s = overshoot.
float backEaseIn(float t, float overshoot);
float backEaseOut(float t, float overshoot);
float backEaseInOut(float t, float overshoot);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

/// The cubic Bezier value curve with control values p0..p3 at t.
float bezier(float t, float p0, float p1, float p2, float p3);

}  // namespace engine::tween
