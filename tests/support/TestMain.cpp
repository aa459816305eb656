// The main of every test program: GoogleTest, plus a listener that drains the autorelease
// pool after each test, so objects a test made outside a frame loop are released there.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

class DrainAutoreleasePool : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::instance().drain(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainAutoreleasePool);
    return RUN_ALL_TESTS();
}
