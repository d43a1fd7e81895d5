/*
 * Turns an answer that is already known when the operation is built into a finished operation.
 * CompleteNow maps the presence of the list to a status, and readers get the list back only
 * through that status.
 */
#include "engine/assets/LocationsHandle.h"

namespace Engine {

LocationsOperation::LocationsOperation(std::string key, std::optional<std::vector<ResourceLocation>> answer,
                                       std::string error)
    : AssetOperation(nullptr, "Locations of '" + key + "'"), m_Answer(std::move(answer)),
      m_AnswerError(std::move(error)) {}

const std::vector<ResourceLocation>* LocationsOperation::Locations() const noexcept {
    return Status() == OperationStatus::Succeeded && IsValid() ? &*m_Answer : nullptr;
}

void LocationsOperation::CompleteNow() {
    if (m_Answer.has_value()) {
        Complete(OperationStatus::Succeeded, nullptr, {});
    } else {
        Complete(OperationStatus::Failed, nullptr, m_AnswerError);
    }
}

const std::vector<ResourceLocation>* LocationsHandle::Result() const noexcept {
    // The unchecked downcast relies on the constructors, which accept nothing but a
    // LocationsOperation.
    const auto* query = static_cast<const LocationsOperation*>(Operation().get());
    return query != nullptr ? query->Locations() : nullptr;
}

} // namespace Engine
