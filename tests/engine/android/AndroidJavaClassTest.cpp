/*
 * Exercises the handles through which code calls a named native class and its objects, against a
 * registry that stands in for the native side. The fixture registers one class whose methods are
 * lambdas and whose static fields hold an object, a number and a null. Tests go from a class
 * handle to the object in its static field, call it, and then compare the answers, the calls the
 * registry recorded, the errors raised or the number of open handles.
 */
#include "engine/android/AndroidJavaClass.h"

#include "engine/android/AndroidJavaException.h"
#include "engine/android/NativeClassRegistry.h"
#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A class with a static operation echoing its arguments and a static field holding an object that
// answers each kind once.
class AndroidJavaClassTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The object and the class below share one name but are separate: the object answers the
        // instance calls, while the class holds the static method and the fields.
        auto object = std::make_shared<NativeObject>("com.example.Tool");
        object->Define("Nothing", [](const std::vector<std::string>&) -> NativeValue { return {}; })
            .Define("Flag", [](const std::vector<std::string>&) -> NativeValue { return true; })
            .Define("Number", [](const std::vector<std::string>&) -> NativeValue { return std::int32_t{-7}; })
            .Define("Text", [](const std::vector<std::string>& args) -> NativeValue { return args.at(0) + "!"; });
        auto nativeClass = std::make_shared<NativeObject>("com.example.Tool");
        nativeClass->Define("Join", [this](const std::vector<std::string>& args) -> NativeValue {
            joined = args;
            return {};
        });
        // The three fields cover the three outcomes of GetStaticObject on an existing field: a
        // usable object, an error because the value is no object, and a null object.
        nativeClass->SetField("INSTANCE", object).SetField("COUNT", std::int32_t{3}).SetField("NONE", NativeValue{});
        NativeClassRegistry::Register(nativeClass);
    }

    // Written by the Join lambda through this, so a test can see the arguments exactly as they
    // arrived, the empty string in the middle included.
    std::vector<std::string> joined;
};

TEST_F(AndroidJavaClassTest, StaticCallsAndObjectCallsReachTheNativeSideWithTheirAnswers) {
    AndroidJavaClass nativeClass("com.example.Tool");
    nativeClass.CallStatic("Join", {"a", "", "c"});
    EXPECT_THAT(joined, ElementsAre("a", "", "c"));

    const AndroidJavaObject tool = nativeClass.GetStaticObject("INSTANCE");
    tool.Call("Nothing");
    EXPECT_TRUE(tool.CallBool("Flag"));
    EXPECT_EQ(tool.CallInt("Number"), -7);
    EXPECT_EQ(tool.CallText("Text", {"hi"}), "hi!");
    // Static and instance calls share one record, in call order and under the class name. Reading
    // the static field adds no entry.
    EXPECT_THAT(NativeClassRegistry::Calls(),
                ElementsAre(NativeCall{"com.example.Tool", "Join", {"a", "", "c"}},
                            NativeCall{"com.example.Tool", "Nothing", {}}, NativeCall{"com.example.Tool", "Flag", {}},
                            NativeCall{"com.example.Tool", "Number", {}},
                            NativeCall{"com.example.Tool", "Text", {"hi"}}));
}

TEST_F(AndroidJavaClassTest, MissingNamesAndWrongKindsRaiseTheNativeError) {
    // Takes the failing call as a lambda so that one test can go through many errors. A call that
    // does not raise is noted as a failure and the test goes on, while an exception of another
    // type leaves the helper.
    const auto raises = [](const auto& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "no error for " << text;
        } catch (const AndroidJavaException& error) {
            EXPECT_THAT(error.Message(), HasSubstr(text));
        }
    };
    // The lookup happens in the constructor, so an unknown class fails before a method is called.
    raises([] { AndroidJavaClass missing("com.example.Missing"); },
           "java.lang.ClassNotFoundException: com.example.Missing");
    AndroidJavaClass nativeClass("com.example.Tool");
    raises([&] { nativeClass.CallStatic("Absent"); }, "java.lang.NoSuchMethodError: no method 'Absent'");
    raises([&] { nativeClass.GetStaticObject("ABSENT"); }, "java.lang.NoSuchFieldError: no static field 'ABSENT'");
    // COUNT exists, so this error must differ from the one for a missing field.
    raises([&] { nativeClass.GetStaticObject("COUNT"); }, "holds no object");
    const AndroidJavaObject tool = nativeClass.GetStaticObject("INSTANCE");
    raises([&] { tool.CallInt("Flag"); }, "'Flag' in class com.example.Tool does not return int");
    raises([&] { tool.CallText("Number"); }, "does not return String");
    raises([&] { tool.CallBool("Nothing"); }, "does not return boolean");

    // Fetching a null field succeeds; only using the result fails, and with the engine's null
    // reference error instead of a Java one.
    const AndroidJavaObject none = nativeClass.GetStaticObject("NONE");
    EXPECT_TRUE(none.IsNull());
    EXPECT_THROW(none.Call("Nothing"), NullReferenceException);
}

TEST_F(AndroidJavaClassTest, AClassIsReleasedWhenItsHandleGoesAlsoAfterARaisingCall) {
    {
        AndroidJavaClass first("com.example.Tool");
        AndroidJavaClass second("com.example.Tool");
        // Two handles to the same class count separately, and both must be gone after the block.
        EXPECT_EQ(NativeClassRegistry::OpenHandles("com.example.Tool"), 2);
    }
    try {
        AndroidJavaClass nativeClass("com.example.Tool");
        // The raised error unwinds the scope, so the handle's destructor runs on the way to the
        // empty catch; the count of zero below depends on that.
        nativeClass.CallStatic("Absent");
    } catch (const AndroidJavaException&) {
    }
    EXPECT_EQ(NativeClassRegistry::OpenHandles("com.example.Tool"), 0);
}

} // namespace
} // namespace Engine
