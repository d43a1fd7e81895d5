/*
 * Checks the framework's exception type: its default message, a given message, an optional inner
 * cause, and that it can be caught and described as an engine exception.
 */
#include "corvane/core/GameFrameworkException.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Corvane::GameFrameworkException;

TEST(GameFrameworkExceptionTest, CarriesMessageAndCause) {
    const GameFrameworkException plain;
    EXPECT_EQ(plain.Message(), "Exception of type 'Corvane.GameFrameworkException' was thrown.");
    EXPECT_FALSE(plain.InnerException());

    const GameFrameworkException withMessage("Format is invalid.");
    EXPECT_STREQ(withMessage.what(), "Format is invalid.");
    EXPECT_EQ(withMessage.TypeName(), "Corvane.GameFrameworkException");

    // The cause is kept as an exception_ptr, so rethrowing it restores the original
    // std::runtime_error type.
    const GameFrameworkException withCause("outer", std::make_exception_ptr(std::runtime_error("inner")));
    ASSERT_TRUE(withCause.InnerException());
    EXPECT_THROW(std::rethrow_exception(withCause.InnerException()), std::runtime_error);
}

TEST(GameFrameworkExceptionTest, IsAnEngineExceptionAndDescribesItself) {
    const auto error = std::make_exception_ptr(GameFrameworkException("Format is invalid."));
    // The description is the type name, a colon and the message, built from an exception_ptr
    // alone.
    EXPECT_EQ(Engine::DescribeException(error), "Corvane.GameFrameworkException: Format is invalid.");
    EXPECT_THROW(std::rethrow_exception(error), Engine::Exception);
}

} // namespace
