/*
 * Runs the wait on the owner and the fade on the label, which is why a restart stops actions on
 * both.
 */
#include "game/dialogue/GoOnHint.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"

void restartGoOnHint(engine::Node* owner, engine::Label* hint) {
    if (!owner) return;
    owner->stopActionByTag(kGoOnHintActionTag);
    if (!hint) return;
    hint->stopAllActions();
    hint->setOpacity(0);
    // The timer belongs to the owner, so the label may be gone when it fires; the weak pointer
    // then gives null.
    engine::WeakPtr<engine::Label> weakHint(hint);
    engine::Action* timer = engine::Sequence::create(
        engine::DelayTime::create(kGoOnHintDelay), engine::CallFunc::create([weakHint] {
            if (engine::Label* label = weakHint.get())
                label->runAction(engine::FadeIn::create(kGoOnHintFadeSeconds));
        }));
    timer->setTag(kGoOnHintActionTag);
    owner->runAction(timer);
}
