#include "corvane/sdk/nativetool/NativeToolMgr.h"

#include "corvane/sdk/common/FirstUse.h"
#include "corvane/sdk/nativetool/AndroidNativeToolMgr.h"

namespace SDK::NativeTool {
namespace {

struct ClassState {
    std::unique_ptr<NativeToolMgr> instance;
    std::unique_ptr<INativeToolMgr> mgr;
    Common::FirstUse firstUse;
};

ClassState& State() {
    static ClassState state;
    return state;
}

// The class's first use makes the instance, then the back end; a failure there sticks.
ClassState& Initialised() {
    ClassState& state = State();
    state.firstUse.Run([&state] {
        state.instance = std::make_unique<NativeToolMgr>();
        state.mgr = std::make_unique<AndroidNativeToolMgr>();
    });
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
