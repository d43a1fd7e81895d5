/*
 * Keeps two process-wide tables: a type-erased shared pointer per singleton type, and the reset
 * hooks. A slot starts empty and its caller fills it; resetting runs the hooks, which empty slots
 * without removing them.
 */
#include "corvane/utils/singleton/SingleInstanceRegistry.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Corvane::Utils {
namespace {

std::vector<SingleInstanceRegistry::Reset>& Resets() {
    static std::vector<SingleInstanceRegistry::Reset> resets;
    return resets;
}

std::unordered_map<std::type_index, std::shared_ptr<void>>& Slots() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
    return slots;
}

} // namespace

std::shared_ptr<void>& SingleInstanceRegistry::Slot(const std::type_info& type) {
    // The map's nodes never move, so the reference stays good while other slots are made.
    return Slots()[std::type_index(type)];
}

void SingleInstanceRegistry::Add(Reset reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) {
        resets.push_back(reset);
    }
}

// Hooks stay registered afterwards; a type that never called Add, such as GameTaskUtil, keeps what
// its slot holds.
void SingleInstanceRegistry::ResetForTests() {
    for (const Reset reset : Resets()) {
        reset();
    }
}

} // namespace Corvane::Utils
