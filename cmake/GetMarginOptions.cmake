# Compile options every target of the project gets, set PRIVATE per target.

# Floating point is part of the output: no fused multiply-add, no value-changing optimizations.
set(GETMARGIN_FP_OPTIONS -ffp-contract=off)

set(GETMARGIN_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion
  -Wshadow -Wold-style-cast)

function(getmargin_target_options target)
  target_compile_options(${target} PRIVATE ${GETMARGIN_FP_OPTIONS} ${GETMARGIN_WARNINGS})
  if(GETMARGIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
