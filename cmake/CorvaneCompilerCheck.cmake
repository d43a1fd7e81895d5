# Compilers known to miscompile Corvane's async library. Run by Corvane's own build and by its package
# config, since a game project compiles the same coroutine templates from the public headers.
#
# corvane_compiler_problem(<variable>): sets <variable> to the reason the C++ compiler in use is refused,
# or to the empty string.
function(corvane_compiler_problem variable)
  set(problem "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    string(CONCAT problem
           "GCC ${CMAKE_CXX_COMPILER_VERSION} destroys a temporary inside a suspended co_await expression twice, "
           "which breaks Corvane's async library. Use GCC 13 or later, or clang 14 or later.")
  endif()
  set(${variable} "${problem}" PARENT_SCOPE)
endfunction()
