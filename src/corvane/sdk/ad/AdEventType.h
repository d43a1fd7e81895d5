/*
 * Numbers the things that can happen to an ad and gives each number a text for the engine's enum
 * printing.
 */
#pragma once

#include "engine/base/ToText.h"

#include <cstdint>

namespace SDK::Ad {

// What happened to an ad. The names native messages carry are AdEventTypeHelper's.
enum class AdEventType : std::int32_t {
    // AdEventTypeHelper casts a place in its name table to this type, so the events must run from
    // 1 without gaps in that table's order, with NONE outside it at 0.
    NONE = 0,
    ON_AD_REWARDED = 1,
    ON_AD_LOADING = 2,
    ON_AD_CLOSED = 3,
    ON_AD_SHOWED = 4,
    ON_AD_SHOW_FAILED = 5,
    ON_AD_CLICKED = 6,
    ON_AD_LOADED = 7,
    ON_AD_LOAD_FAILED = 8,
    ON_AD_IMPRESSION = 9,
    ON_AD_REVENUE_PAINED = 10,
};

} // namespace SDK::Ad

template <>
struct Engine::EnumNames<SDK::Ad::AdEventType> {
    // Gives the enumerator's spelling, not the native name: for 4 this is ON_AD_SHOWED, while
    // GetEventName answers OnAdShowed.
    static std::string_view Name(SDK::Ad::AdEventType type) {
        using SDK::Ad::AdEventType;
        switch (type) {
        case AdEventType::NONE:
            return "NONE";
        case AdEventType::ON_AD_REWARDED:
            return "ON_AD_REWARDED";
        case AdEventType::ON_AD_LOADING:
            return "ON_AD_LOADING";
        case AdEventType::ON_AD_CLOSED:
            return "ON_AD_CLOSED";
        case AdEventType::ON_AD_SHOWED:
            return "ON_AD_SHOWED";
        case AdEventType::ON_AD_SHOW_FAILED:
            return "ON_AD_SHOW_FAILED";
        case AdEventType::ON_AD_CLICKED:
            return "ON_AD_CLICKED";
        case AdEventType::ON_AD_LOADED:
            return "ON_AD_LOADED";
        case AdEventType::ON_AD_LOAD_FAILED:
            return "ON_AD_LOAD_FAILED";
        case AdEventType::ON_AD_IMPRESSION:
            return "ON_AD_IMPRESSION";
        case AdEventType::ON_AD_REVENUE_PAINED:
            return "ON_AD_REVENUE_PAINED";
        }
        // Reached by a number cast to the enum that matches no enumerator, such as 11.
        return "";
    }
};
