#include "engine/scene/NodeCast.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/Sprite.h"

namespace {

using engine::Node;
using engine::nodeCast;

/// A mix-in that is not a node, carried beside a node base as the framework's classes do.
class Marked {
public:
    virtual ~Marked() = default;
    int mark = 7;
};

class MarkedNode : public Node, public Marked {};
class DeeperMarkedNode : public MarkedNode {};
class MarkedSprite : public engine::Sprite, public Marked {};

/// Casts itself while it is being built: its node part is then only a node.
class CastWhileBuilt : public Node {
public:
    CastWhileBuilt() {
        seenWhileBuilt = nodeCast<CastWhileBuilt>(static_cast<Node*>(this));
        markedWhileBuilt = nodeCast<Marked>(static_cast<Node*>(this));
    }
    CastWhileBuilt* seenWhileBuilt = nullptr;
    Marked* markedWhileBuilt = nullptr;
};

TEST(NodeCastTest, GivesWhatDynamicCastGivesTimeAfterTime) {
    MarkedNode marked;
    DeeperMarkedNode deeper;
    MarkedSprite sprite;
    Node plain;
    engine::Sprite plainSprite;
    const std::vector<Node*> nodes = {&marked, &deeper, &sprite, &plain, &plainSprite};
    for (int round = 0; round < 3; ++round)
        for (Node* node : nodes) {
            SCOPED_TRACE(round);
            EXPECT_EQ(nodeCast<Marked>(node), dynamic_cast<Marked*>(node));
            EXPECT_EQ(nodeCast<MarkedNode>(node), dynamic_cast<MarkedNode*>(node));
            EXPECT_EQ(nodeCast<engine::Sprite>(node), dynamic_cast<engine::Sprite*>(node));
            const Node* constant = node;
            EXPECT_EQ(nodeCast<const Marked>(constant), dynamic_cast<const Marked*>(constant));
        }
    EXPECT_EQ(nodeCast<Marked>(static_cast<Node*>(&sprite))->mark, 7);
    EXPECT_EQ(nodeCast<Marked>(static_cast<Node*>(nullptr)), nullptr);
}

TEST(NodeCastTest, AnObjectBeingBuiltIsOnlyWhatIsBuiltOfItSoFar) {
    CastWhileBuilt first;
    EXPECT_EQ(first.seenWhileBuilt, &first);
    // A node that is a CastWhileBuilt only in part, while that part is built.
    struct Outer : CastWhileBuilt, Marked {};
    Outer outer;
    EXPECT_EQ(outer.seenWhileBuilt, static_cast<CastWhileBuilt*>(&outer));
    EXPECT_EQ(outer.markedWhileBuilt, nullptr) << "the mix-in is not built yet";
    EXPECT_EQ(nodeCast<Marked>(static_cast<Node*>(&outer)), static_cast<Marked*>(&outer));
    EXPECT_EQ(nodeCast<Marked>(static_cast<Node*>(&first)), nullptr);
}

}  // namespace
