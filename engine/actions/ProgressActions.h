#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Both act on targets that are a ProgressTarget and do nothing on other nodes.

/// Changes the percentage from its value at the start to `percentage`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

protected:
    float _from = 0;
    float _to = 0;
};

/// Changes the percentage from `from` to `to`.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    float _from = 0;
    float _to = 0;
};

}  // namespace engine
