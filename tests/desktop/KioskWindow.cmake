# Kiosk mode in a real window under Xvfb. The back key and a window close (the message a window
# manager sends when its close button is clicked) both show the exit question, and the game
# plays on to its end, full screen whatever size was asked for; in normal mode the same close
# quits at once.
#   cmake -DAPP=<balloons> -DCLOSER=<close-window> -DDIR=<scratch folder> -P KioskWindow.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("xvfb-run is not installed (Debian package xvfb); skipped")
  return()
endif()
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
# The X server's GL driver keeps a few bytes past exit, out of our reach (see tests/render).
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")

# Runs the menu in a window; the close goes out when the screenshot at 2 s has been taken.
function(run_window name out)
  string(JOIN " " extra ${ARGN})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" sh -c
            "\"$1\" ${extra} --scene 01_Menu --seconds 5 --size 640x360 --data-dir \"$2/${name}\" --log \"$2/${name}.log\" --screenshot \"2:$2/${name}-2.png\" --screenshot \"4:$2/${name}-4.png\" 2>&1 | \"$3\" Balloons \"${name}-2.png\""
            sh ${APP} ${DIR} ${CLOSER}
    TIMEOUT 120 RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run ended with ${rc}:\n${output}")
  endif()
  expect_contains("${output}" "[close-window] closed 'Balloons'" "the output of the ${name} run")
  file(READ ${DIR}/${name}.log log)
  set(${out} "${log}" PARENT_SCOPE)
endfunction()

# Fails unless the PNG `file` (its header) is `expected` ("WxH") in size.
function(expect_png_size file expected what)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 w)
  string(SUBSTRING "${header}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT "${w}x${h}" STREQUAL expected)
    message(FATAL_ERROR "${what} is ${w}x${h}, not ${expected}")
  endif()
endfunction()

run_window(kiosk log --kiosk --event 1:back --event 1.5:back)
foreach(expected "[Application] kiosk mode on" "[Render] window 1280x720" "[Device] event 1:back"
                 "[Application] kiosk mode: close requested; asking first" "[App] quit after 5")
  expect_contains("${log}" "${expected}" "the kiosk run's log")
endforeach()
count_of("${log}" "[Popup.Open] name = ExitPopup" asked)
if(NOT asked EQUAL 2)
  message(FATAL_ERROR "the exit question was asked ${asked} times, not twice (back key, then the close):\n${log}")
endif()
# Opened by the back key, closed by the next one, opened again by the window close.
string(FIND "${log}" "[Popup.Close] name = ExitPopup" closed)
string(FIND "${log}" "close requested; asking first" close)
string(FIND "${log}" "[Popup.Open] name = ExitPopup" first)
if(closed LESS first OR close LESS closed)
  message(FATAL_ERROR "the back keys and the close came in the wrong order:\n${log}")
endif()
expect_png_size(${DIR}/kiosk-4.png 1280x720 "the kiosk window (the whole screen)")

run_window(normal log)
expect_contains("${log}" "[Application] close requested" "the normal run's log")
string(REGEX MATCH "quit after ([0-9.]+) s" quit "${log}")
if(NOT quit OR CMAKE_MATCH_1 GREATER 4)
  message(FATAL_ERROR "in normal mode the window close did not quit at once:\n${log}")
endif()
if(EXISTS ${DIR}/normal-4.png)
  message(FATAL_ERROR "the normal run went on after the close")
endif()
expect_png_size(${DIR}/normal-2.png 640x360 "the normal window (the size asked for)")
