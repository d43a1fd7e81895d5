# Warnings every target of this build compiles with. CI turns them into errors so a new warning stops the
# build instead of scrolling past; at a desk they stay warnings, so a half-finished change still runs.
# Packages found on the system are included as system headers, so only this project's code is held to them.
option(CORVANE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (CI turns this on)" OFF)

function(corvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
  if(CORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
