/*
 * The status codes a failure callback can receive, with the lookup that gives each its name as
 * text.
 */
#pragma once

#include "engine/base/ToText.h"

#include <cstdint>

namespace Corvane {

// Why a callback-style load failed. Only NotReady is ever reported; the others are for the game logic.
enum class LoadResourceStatus : std::uint8_t {
    Success = 0,
    NotExist = 1,
    // ResourceModule passes this whatever made the load fail, so it does not tell a missing asset
    // from a broken one.
    NotReady = 2,
    DependencyError = 3,
    TypeError = 4,
    AssetError = 5,
};

} // namespace Corvane

template <>
struct Engine::EnumNames<Corvane::LoadResourceStatus> {
    static std::string_view Name(Corvane::LoadResourceStatus status) {
        // Without a default case, a compiler that checks enum switches can point out a new value
        // that has no name here.
        switch (status) {
        case Corvane::LoadResourceStatus::Success:
            return "Success";
        case Corvane::LoadResourceStatus::NotExist:
            return "NotExist";
        case Corvane::LoadResourceStatus::NotReady:
            return "NotReady";
        case Corvane::LoadResourceStatus::DependencyError:
            return "DependencyError";
        case Corvane::LoadResourceStatus::TypeError:
            return "TypeError";
        case Corvane::LoadResourceStatus::AssetError:
            return "AssetError";
        }
        // Reached only by a number outside the list, such as 6 cast to the enum.
        return "";
    }
};
