/*
 * Checks that weak handles follow a reference-counted object without keeping it alive, and read
 * null once it is destroyed. Handles are made, copied, assigned, moved and reset, then compared
 * before and after the last strong reference goes, on the same thread or another one.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Ref;
using engine::RefPtr;
using engine::WeakPtr;

class Counted : public Ref {};

TEST(RefTest, WeakHandlesReadNullOnceTheObjectIsGoneHoweverTheyWereMade) {
    auto* object = new Counted();
    WeakPtr<Counted> made(object);
    WeakPtr<Counted> copied(made);
    WeakPtr<Counted> assigned;
    assigned = made;
    WeakPtr<Counted> moved(std::move(WeakPtr<Counted>(object)));
    WeakPtr<Counted> reset;
    reset.reset(object);
    std::vector<WeakPtr<Counted>> grown(1, made);
    // Growing past the capacity relocates the handles again and again, so the first and last
    // elements checked below have lived at several addresses.
    for (int i = 0; i < 100; ++i) grown.push_back(grown.back());  // copies as the vector moves them
    for (const auto* handle : {&made, &copied, &assigned, &moved, &reset, &grown.back()})
        EXPECT_EQ(handle->get(), object);
    // A new object starts with one reference, so this single release destroys it; the weak handles
    // add none.
    object->release();
    for (const auto* handle : {&made, &copied, &assigned, &moved, &reset, &grown.front(), &grown.back()})
        EXPECT_EQ(handle->get(), nullptr);
}

TEST(RefTest, AWeakHandleFollowsWhatItIsSetToAndOutlivesNothing) {
    RefPtr<Counted> first(new Counted());
    // Gives up the reference from creation, leaving the RefPtr as sole owner; otherwise the reset
    // below would not destroy the object.
    first->release();
    RefPtr<Counted> second(new Counted());
    second->release();
    WeakPtr<Counted> handle(first.get());
    handle = second.get();
    // The handle has already moved on to second, so the end of its earlier object must not null
    // it.
    first.reset();
    EXPECT_EQ(handle.get(), second.get());
    handle = nullptr;
    EXPECT_EQ(handle.get(), nullptr);
    WeakPtr<Counted> other(second.get());
    handle = std::move(other);
    EXPECT_EQ(handle.get(), second.get());
    EXPECT_EQ(other.get(), nullptr);
    // The handle may outlive the object and the object the handle: neither leaks nor reads freed memory.
    { WeakPtr<Counted> shortLived(second.get()); }
    second.reset();
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(RefTest, AnObjectReleasedOnAnotherThreadReadsGoneOnThisOne) {
    auto* object = new Counted();
    WeakPtr<Counted> handle(object);
    // The join makes sure the destruction is finished before this thread reads the handle.
    std::thread([object] { object->release(); }).join();
    EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
