#include "support/StaticsFixture.h"

namespace Testing {

void ResetAllStatics() {}

} // namespace Testing
