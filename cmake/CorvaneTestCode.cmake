# Test code builds without optimisation whatever the preset (the libraries under test keep the preset's):
# most of a build's compile time was the optimiser working on test files, whose template-heavy cases
# take twice as long to compile even at -O1, and the tests run in seconds unoptimised, sanitizers
# included. The headers every test file parses are precompiled once per test program.
function(corvane_test_code target)
  target_compile_options(${target} PRIVATE -O0)
  target_compile_features(${target} PRIVATE cxx_std_20)
  corvane_warnings(${target})
endfunction()

function(corvane_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
endfunction()
