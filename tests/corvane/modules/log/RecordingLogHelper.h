/*
 * Serves tests as a log sink that appends each level and message to a public list, in call order,
 * for later inspection.
 */
#pragma once

#include "corvane/modules/log/GameFrameworkLog.h"
#include "engine/base/Boxed.h"

#include <string>
#include <vector>

namespace Testing {

// A sink that keeps what GameFrameworkLog hands it.
class RecordingLogHelper final : public Corvane::GameFrameworkLog::ILogHelper {
public:
    // The message stays boxed, so a test can check its type as well as its text.
    struct Entry {
        Corvane::GameFrameworkLogLevel level;
        Engine::Boxed message;
    };

    void Log(Corvane::GameFrameworkLogLevel level, const Engine::Boxed& message) override {
        entries.push_back({level, message});
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& entry : entries) {
            texts.push_back(entry.message.ToString());
        }
        return texts;
    }

    std::vector<Entry> entries;
};

} // namespace Testing
