/*
 * Checks how nested clip rectangles combine, first as plain arithmetic without GL and then against
 * a live context. Each push narrows the current rectangle, each pop brings back the one before it,
 * and the last pop switches scissoring off.
 */
#include "engine/render/ScissorStack.h"

#include <gtest/gtest.h>

#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

using engine::Rect;
using engine::ScissorStack;

TEST(ScissorStackIntersectionTest, OverlapOrEmpty) {
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(5, 5, 5, 5)},
        {Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), Rect(2, 3, 4, 5)},
        {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), Rect(10, 0, 0, 0)},  // touching edges share no pixel
        {Rect(0, 0, 10, 10), Rect(20, 20, 5, 5), Rect(20, 20, 0, 0)},
    };
    for (const Case& c : cases) {
        // Both orders must agree, and an empty result keeps a definite corner with zero size:
        // (0,0,10,10) with (20,20,5,5) gives (20,20,0,0).
        EXPECT_EQ(ScissorStack::intersection(c.a, c.b), c.expected);
        EXPECT_EQ(ScissorStack::intersection(c.b, c.a), c.expected);
    }
}

class ScissorStackTest : public HeadlessGLTest {};

TEST_F(ScissorStackTest, PopRestoresTheEnclosingRectangleAndFinallyTurnsScissoringOff) {
    ScissorStack stack;
    stack.push(Rect(0, 0, 40, 40));
    // x runs from 20 to min(40, 60) = 40, so the pop below restores 20 x 20, not the pushed 40 x
    // 40.
    stack.push(Rect(20, 20, 40, 40));
    stack.push(Rect(50, 50, 5, 5));  // outside the current one: nothing may draw
    EXPECT_EQ(stack.current().size, engine::Size(0, 0));
    ASSERT_TRUE(stack.pop());
    EXPECT_EQ(stack.current(), Rect(20, 20, 20, 20));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>(box, box + 4)), (std::vector<GLint>{20, 20, 20, 20}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    ASSERT_TRUE(stack.pop());
    ASSERT_TRUE(stack.pop());
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(stack.pop());
}

}  // namespace
}  // namespace enginetest
