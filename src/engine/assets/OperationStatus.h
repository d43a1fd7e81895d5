#pragma once

namespace Engine {

// Where an operation of the asset store stands: running (None), or done one way or the other.
enum class OperationStatus { None, Succeeded, Failed };

} // namespace Engine
