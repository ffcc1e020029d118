# End to end: the whole-app bot taps like a child, opens the age gate now and then and mashes
# its keypad; within the run it never gets through to the parental panel.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -DSECONDS=<game seconds> -P AutoplayRun.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
# One fixed seed: every run of the test plays the same taps.
execute_process(COMMAND ${APP} --headless --autoplay --seed 1 --seconds ${SECONDS} --data-dir ${DIR}/data --log ${DIR}/run.log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}")
endif()
file(READ ${DIR}/run.log log)
foreach(expected "[AppAutoplay] tap ForParentsButton" "[Popup.Open] name = AgeVerification" "[AppAutoplay] tap Digit"
                 "wrong answers in a row: the keypad rests")
  string(FIND "${log}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks '${expected}': the bot did not mash the gate")
  endif()
endforeach()
foreach(unwanted "[AgeVerification] age verified" "[Popup.Open] name = ParentalPanel" "[Application.OpenURL]")
  string(FIND "${log}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the bot got through the gate: the log has '${unwanted}'")
  endif()
endforeach()
