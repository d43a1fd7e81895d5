#pragma once

#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/event/AFPlatformEventMgr.h"
#include "support/StaticsFixture.h"
#include "support/corvane/RecordingEventMgr.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// For the UI reporters: the analytics manager has one recording back end that marks the maps it
// gets, after which the attribution service's hand-over shows whether it got a map of its own.
class ReporterFixture : public StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        RecordingEventMgr::Log().clear();
        recorder->markMaps = true;
        SDK::SdkRegistrations::SetEventBackEndsForTests({{"recorder", [this] {
                                                              return recorder;
                                                          }}});
        SDK::Event::AFPlatformEventMgr::SetSinkForTests(
            [this](const std::string& eventName, const std::shared_ptr<SDK::TextMap>& msg) {
                attribution.emplace_back(eventName, *msg);
            });
    }

    static std::vector<std::string>& Log() { return RecordingEventMgr::Log(); }

    std::shared_ptr<RecordingEventMgr> recorder = std::make_shared<RecordingEventMgr>();
    // (event name, texts) as the hand-over got them.
    std::vector<std::pair<std::string, SDK::TextMap>> attribution;
};

} // namespace Testing
