/*
 * Checks how address text is parsed and how an address with a port is printed, including the
 * inputs that must raise an exception.
 */
#include "engine/net/IPEndPoint.h"

#include "engine/base/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(IPEndPointTest, ParsesLiteralAddressesOnly) {
    const auto v4 = Engine::IPAddress::Parse("127.0.0.1");
    EXPECT_EQ(v4.Family(), Engine::AddressFamily::InterNetwork);
    EXPECT_EQ(v4.GetAddressBytes().size(), 4u);
    EXPECT_EQ(v4.ToString(), "127.0.0.1");

    const auto v6 = Engine::IPAddress::Parse("::1");
    EXPECT_EQ(v6.Family(), Engine::AddressFamily::InterNetworkV6);
    EXPECT_EQ(v6.GetAddressBytes().size(), 16u);

    // Some of these pass elsewhere: resolvers accept host names, and inet_aton reads 127.1 as
    // 127.0.0.1.
    for (const char* bad : {"", "localhost", "127.1", "1.2.3.4.5", "256.0.0.1", " 1.2.3.4", "[::1]"}) {
        EXPECT_THROW(Engine::IPAddress::Parse(bad), Engine::FormatException) << bad;
    }
    // The view is 8 characters long, the 7 of the address and a null, so a parser that stops at
    // the null would wrongly accept it.
    EXPECT_THROW(Engine::IPAddress::Parse(std::string_view("1.2.3.4\0", 8)), Engine::FormatException);
}

TEST(IPEndPointTest, KeepsPortsInRangeAndPrintsThemBesideTheAddress) {
    const auto v4 = Engine::IPAddress::Parse("10.0.0.2");
    EXPECT_EQ(Engine::IPEndPoint(v4, 0).ToString(), "10.0.0.2:0");
    // The brackets keep the colons of the address apart from the one before the port.
    EXPECT_EQ(Engine::IPEndPoint(Engine::IPAddress::Parse("::1"), 65535).ToString(), "[::1]:65535");
    EXPECT_THROW(Engine::IPEndPoint(v4, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Engine::IPEndPoint(v4, 65536), Engine::ArgumentOutOfRangeException);
}

} // namespace
