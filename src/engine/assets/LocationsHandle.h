#pragma once

#include "engine/assets/OperationHandle.h"
#include "engine/assets/ResourceLocation.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A query of the locations a key names. The list is absent when the query failed, and empty when
// no locator knows the key.
class LocationsOperation final : public AssetOperation {
public:
    LocationsOperation(std::string key, std::optional<std::vector<ResourceLocation>> answer, std::string error);

    const std::vector<ResourceLocation>* Locations() const noexcept;

private:
    void CompleteNow() override;

    std::optional<std::vector<ResourceLocation>> m_Answer;
    std::string m_AnswerError;
};

class LocationsHandle : public OperationHandle {
public:
    LocationsHandle() = default;
    explicit LocationsHandle(std::shared_ptr<LocationsOperation> operation) : OperationHandle(std::move(operation)) {}

    // Null while running, when the query failed, and once the handle is released.
    const std::vector<ResourceLocation>* Result() const noexcept;
    const std::vector<ResourceLocation>* WaitForCompletion() const {
        OperationHandle::WaitForCompletion();
        return Result();
    }
};

} // namespace Engine
