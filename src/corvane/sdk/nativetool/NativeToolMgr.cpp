#include "corvane/sdk/nativetool/NativeToolMgr.h"

#include "corvane/sdk/nativetool/AndroidNativeToolMgr.h"

#include <exception>

namespace SDK::NativeTool {
namespace {

struct ClassState {
    std::unique_ptr<NativeToolMgr> instance;
    std::unique_ptr<INativeToolMgr> mgr;
    std::exception_ptr failed;
};

ClassState& State() {
    static ClassState state;
    return state;
}

// The class's first use makes the instance, then the back end; a failure there sticks.
ClassState& Initialised() {
    ClassState& state = State();
    if (state.failed) {
        std::rethrow_exception(state.failed);
    }
    if (state.instance == nullptr) {
        state.instance = std::make_unique<NativeToolMgr>();
        try {
            state.mgr = std::make_unique<AndroidNativeToolMgr>();
        } catch (...) {
            state.failed = std::current_exception();
            throw;
        }
    }
    return state;
}

} // namespace

NativeToolMgr& NativeToolMgr::INSTANCE() {
    return *Initialised().instance;
}

INativeToolMgr& NativeToolMgr::MGR() {
    return *Initialised().mgr;
}

void NativeToolMgr::ResetForTests() {
    State() = ClassState{};
}

} // namespace SDK::NativeTool
