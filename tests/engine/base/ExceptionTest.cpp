#include "engine/base/Exception.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string NullMessage(const std::function<void()>& check) {
    try {
        check();
    } catch (const Engine::NullReferenceException& error) {
        return error.Message();
    }
    return "(not thrown)";
}

TEST(ExceptionTest, ThrowIfNullPassesObjectsAndThrowsOnNullRawAndSharedPointers) {
    int value = 3;
    const auto shared = std::make_shared<int>(4);
    EXPECT_NO_THROW(Engine::ThrowIfNull(&value));
    EXPECT_NO_THROW(Engine::ThrowIfNull(shared, "unused"));

    const int* none = nullptr;
    const std::shared_ptr<int> empty;
    EXPECT_EQ(NullMessage([&] { Engine::ThrowIfNull(none); }), Engine::NullReferenceException().Message());
    EXPECT_EQ(NullMessage([&] { Engine::ThrowIfNull(empty, "No player set."); }), "No player set.");
}

} // namespace
