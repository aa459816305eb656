// The scene base's steps around the talks that open and close a level.
#include "engine/actions/Actions.h"
#include "game/shell/PBase.h"

void PBase::showThingOnPeopleTalkEnded(engine::Node* node) {
    if (!node) return;
    node->setOpacity(0);
    node->setVisible(true);
    node->runAction(engine::FadeIn::create(kShowAfterTalkSeconds));
}
