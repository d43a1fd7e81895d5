#pragma once

namespace Testing {

// Runs frames until all that was posted to the main-thread queue before the call has run.
void RunPostedWork();

} // namespace Testing
