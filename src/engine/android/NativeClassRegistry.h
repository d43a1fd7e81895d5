#pragma once

#include "engine/android/NativeObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {

// One operation called on the native side, as the call log keeps it.
struct NativeCall {
    std::string className;
    std::string operation;
    std::vector<std::string> args;
    std::thread::id thread = std::this_thread::get_id();

    friend bool operator==(const NativeCall& a, const NativeCall& b) {
        return a.className == b.className && a.operation == b.operation && a.args == b.args;
    }
};

// The native classes the bridge can open by name, each the static side of a simulated class. Main
// thread only. It also keeps the log of calls made on any native object and how many handles of
// each class are open, so that a caller that forgets to release one shows.
class NativeClassRegistry {
public:
    // Replaces a class of the same name.
    static void Register(std::shared_ptr<NativeObject> nativeClass);
    static void Unregister(std::string_view className);
    // Null when there is no such class.
    static std::shared_ptr<NativeObject> Find(std::string_view className);

    static void RecordCall(NativeCall call);
    static const std::vector<NativeCall>& Calls();
    static void ClearCalls();

    static void AddOpenHandle(std::string_view className, int delta);
    static int OpenHandles(std::string_view className);

    static void ResetForTests();
};

} // namespace Engine
