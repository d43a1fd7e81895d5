/*
 * Keeps the bridge's bookkeeping in one function-local static: classes by name, open-handle counts
 * by name, and the calls in the order they were made. The three are independent, so unregistering
 * a class leaves its count and its logged calls in place.
 */
#include "engine/android/NativeClassRegistry.h"

#include <map>

namespace Engine {
namespace {

struct Registry {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<NativeObject>, std::less<>> classes;
    std::map<std::string, int, std::less<>> openHandles;
    std::vector<NativeCall> calls;
};

Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

void NativeClassRegistry::Register(std::shared_ptr<NativeObject> nativeClass) {
    // The class must not be null, as its name is read here. Handles opened on a replaced class
    // keep the old object.
    std::string name = nativeClass->ClassName();
    State().classes[std::move(name)] = std::move(nativeClass);
}

void NativeClassRegistry::Unregister(std::string_view className) {
    const auto it = State().classes.find(className);
    if (it != State().classes.end()) {
        State().classes.erase(it);
    }
}

std::shared_ptr<NativeObject> NativeClassRegistry::Find(std::string_view className) {
    const auto it = State().classes.find(className);
    return it == State().classes.end() ? nullptr : it->second;
}

void NativeClassRegistry::RecordCall(NativeCall call) {
    State().calls.push_back(std::move(call));
}

const std::vector<NativeCall>& NativeClassRegistry::Calls() {
    return State().calls;
}

void NativeClassRegistry::ClearCalls() {
    State().calls.clear();
}

void NativeClassRegistry::AddOpenHandle(std::string_view className, int delta) {
    auto it = State().openHandles.find(className);
    if (it == State().openHandles.end()) {
        // Counting starts at 0 for a new name: two opens and one close give 1.
        it = State().openHandles.emplace(std::string(className), 0).first;
    }
    it->second += delta;
}

int NativeClassRegistry::OpenHandles(std::string_view className) {
    const auto it = State().openHandles.find(className);
    return it == State().openHandles.end() ? 0 : it->second;
}

void NativeClassRegistry::ResetForTests() {
    // Handles should be closed before this: one closed afterwards takes a fresh count from 0 to
    // -1.
    State() = Registry{};
}

} // namespace Engine
