# Small checks shared by the end-to-end scripts.

# Fails unless `text` contains `expected`; `what` names the text in the message.
function(expect_contains text expected what)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks '${expected}':\n${text}")
  endif()
endfunction()

# Sets `out` to the number of times `needle` occurs in `text`.
function(count_of text needle out)
  string(REPLACE "${needle}" "\n" split "${text}")
  string(LENGTH "${text}" before)
  string(LENGTH "${split}" after)
  string(LENGTH "${needle}" size)
  math(EXPR n "(${before} - ${after}) / (${size} - 1)")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# Each text is found in ${LOG} after the one before it.
function(expect_in_order)
  set(rest "${LOG}")
  foreach(expected IN LISTS ARGN)
    string(FIND "${rest}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the log lacks '${expected}' (or it is out of order):\n${LOG}")
    endif()
    string(LENGTH "${expected}" n)
    math(EXPR at "${at} + ${n}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()
