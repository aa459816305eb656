/*
 * Logs through the free functions logPrint and log, then reads back what Log captured and checks
 * priority, tag and text. The captured lines are static state shared by the whole process, so the
 * fixture empties them around each test and keeps the output off stderr meanwhile. The cases cover
 * formatting, a null tag, long text, the dropping of old lines and several threads logging at
 * once.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clearCaptured();
    }
    void TearDown() override {
        Log::clearCaptured();
        Log::setEchoToStderr(true);
    }
};

TEST_F(LogTest, CapturesPriorityTagAndFormattedText) {
    logPrint(LogPriority::Warn, "KQUtils", "%s: %s", "share", "no network");
    // log takes no priority or tag: the line arrives as Debug with tag "engine", and the trailing
    // newline is not part of the captured text.
    log("loaded %d files in %.1f s\n", 12, 0.5);

    const std::vector<LogLine> lines = Log::captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, LogPriority::Warn);
    EXPECT_EQ(lines[0].tag, "KQUtils");
    EXPECT_EQ(lines[0].text, "share: no network");
    EXPECT_EQ(lines[1].priority, LogPriority::Debug);
    EXPECT_EQ(lines[1].tag, "engine");
    EXPECT_EQ(lines[1].text, "loaded 12 files in 0.5 s");

    EXPECT_TRUE(Log::contains("no net"));
    EXPECT_FALSE(Log::contains("missing"));
    Log::clearCaptured();
    EXPECT_FALSE(Log::contains("no net"));
}

TEST_F(LogTest, NullTagAndLongTextAreKept) {
    const std::string longText(5000, 'x');
    logPrint(LogPriority::Error, nullptr, "%s", longText.c_str());
    const std::vector<LogLine> lines = Log::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, "");
    EXPECT_EQ(lines[0].text, longText);
}

TEST_F(LogTest, CaptureKeepsOnlyTheMostRecentLines) {
    const size_t total = Log::kCaptureCapacity + 25;
    for (size_t i = 0; i < total; ++i) log("line %zu", i);
    const std::vector<LogLine> lines = Log::captured();
    ASSERT_EQ(lines.size(), Log::kCaptureCapacity);
    EXPECT_EQ(lines.front().text, "line 25");
    EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
}

TEST_F(LogTest, LinesFromSeveralThreadsStayWholeAndInOrder) {
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread; ++i) logPrint(LogPriority::Info, "worker", "%d:%d", t, i);
        });
    }
    for (std::thread& thread : threads) thread.join();

    const std::vector<LogLine> lines = Log::captured();
    // 4 threads of 500 lines make 2000, so kCaptureCapacity must stay at 2000 or more for this
    // count to hold.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesPerThread));
    std::vector<int> nextIndex(kThreads, 0);
    for (const LogLine& line : lines) {
        int thread = -1;
        int index = -1;
        ASSERT_EQ(std::sscanf(line.text.c_str(), "%d:%d", &thread, &index), 2) << line.text;
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, kThreads);
        // Lines of different threads may interleave freely; within one thread the index must rise
        // by one from 0, without gap or repeat.
        EXPECT_EQ(index, nextIndex[static_cast<size_t>(thread)]++);
    }
}

}  // namespace
}  // namespace engine
