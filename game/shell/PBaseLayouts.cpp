// The scene base's switch between two layouts of a scene.
#include "engine/actions/Actions.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/PBase.h"

// Hides the old layout and shows the new one within the call, then runs done; the old one leaves
// its parent only after kChangeJsonRemoveDelay, through a tagged action that replaces one still
// pending.
void PBase::playChangeJsonAni(KQLayerJson* from, KQLayerJson* to, bool, const std::function<void()>& done) {
    if (!from || !to) return;
    from->setVisible(false);
    from->stopActionByTag(kChangeJsonRemoveActionTag);
    engine::Action* removal = engine::Sequence::create(engine::DelayTime::create(kChangeJsonRemoveDelay),
                                                       engine::RemoveSelf::create());
    removal->setTag(kChangeJsonRemoveActionTag);
    from->runAction(removal);
    to->setVisible(true);
    if (done) done();
}
