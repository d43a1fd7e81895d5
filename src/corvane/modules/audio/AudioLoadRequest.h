#pragma once

#include <string>

namespace Corvane {

// A play request that a busy agent keeps until it can serve it.
struct AudioLoadRequest {
    std::string Path;
    bool BAsync = false;
    bool BInPool = false;
};

} // namespace Corvane
