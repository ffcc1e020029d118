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

# Fails unless ${LOG} holds `needle` exactly `expected` times.
function(expect_count needle expected)
  count_of("${LOG}" "${needle}" n)
  if(NOT n EQUAL expected)
    message(FATAL_ERROR "'${needle}' is in the log ${n} times, not ${expected}:\n${LOG}")
  endif()
endfunction()

# Each text is in ${LOG} exactly once.
function(expect_once)
  foreach(expected IN LISTS ARGN)
    expect_count("${expected}" 1)
  endforeach()
endfunction()

# Fails unless ${LOG} holds `needle` at least `n` times; `what` names the run.
function(expect_at_least needle n what)
  count_of("${LOG}" "${needle}" found)
  if(found LESS ${n})
    message(FATAL_ERROR "${what}: '${needle}' is in the log ${found} times, expected at least ${n}:\n${LOG}")
  endif()
endfunction()

# Fails if ${LOG} holds any of the texts.
function(expect_absent)
  foreach(unexpected IN LISTS ARGN)
    string(FIND "${LOG}" "${unexpected}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the log holds '${unexpected}':\n${LOG}")
    endif()
  endforeach()
endfunction()
