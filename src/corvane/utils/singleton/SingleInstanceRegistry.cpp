#include "corvane/utils/singleton/SingleInstanceRegistry.h"

#include <algorithm>
#include <vector>

namespace Corvane::Utils {
namespace {

std::vector<SingleInstanceRegistry::Reset>& Resets() {
    static std::vector<SingleInstanceRegistry::Reset> resets;
    return resets;
}

} // namespace

void SingleInstanceRegistry::Add(Reset reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) {
        resets.push_back(reset);
    }
}

void SingleInstanceRegistry::ResetForTests() {
    for (const Reset reset : Resets()) {
        reset();
    }
}

} // namespace Corvane::Utils
