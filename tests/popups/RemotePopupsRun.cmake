# End to end: three runs of the app on one data folder with a remote "popups" document. Each run
# counts its session, the popups open at their moments, and the play time adds up across the
# runs although the third one turns the device's clock back an hour.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P RemotePopupsRun.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/remote.json [=[{"popups": {"popups": [
  {"name": "parents_tip", "anyConditions": [{"game_moment": "start_app", "session_count": 2, "session_step": 1}]},
  {"name": "break_time", "anyConditions": [{"game_moment": "game_finish", "games_played": 1, "games_step": 1}]}
]}}]=])

function(expect_lines log)
  file(READ ${log} text)
  foreach(expected IN LISTS ARGN)
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${log} lacks '${expected}':\n${text}")
    endif()
  endforeach()
endfunction()

foreach(run 1 2 3)
  set(extra)
  if(run EQUAL 3)
    set(extra --event 20:clock:-3600)
  endif()
  # One fixed seed: a round must end within the 100 s whatever the bot meets (banners take the
  # touches along the bottom now).
  execute_process(COMMAND ${APP} --headless --autoplay --seed 1 --seconds 100 --data-dir ${DIR}/data --remote-config ${DIR}/remote.json
                          --log ${DIR}/run${run}.log ${extra} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with ${rc}")
  endif()
  expect_lines(${DIR}/run${run}.log "[RemoteConfigPopupsManager.InvokeGameMoment] start_app; session ${run},"
               "[RemoteConfigPopupsManager.InvokeGameMoment] game_finish; session ${run}," "[Popup.Open] name = Remote_break_time")
endforeach()
expect_lines(${DIR}/run2.log "[Popup.Open] name = Remote_parents_tip")
expect_lines(${DIR}/run3.log "[Device] event 20:clock:-3600" "[Popup.Open] name = Remote_parents_tip")

execute_process(COMMAND ${APP} --print-prefs --data-dir ${DIR}/data OUTPUT_VARIABLE prefs RESULT_VARIABLE rc)
string(REGEX MATCH "ftqjkn7Q5Xy9W4dy\tfloat\t([0-9.]+)" found "${prefs}")
if(NOT found OR CMAKE_MATCH_1 LESS 295 OR CMAKE_MATCH_1 GREATER 305)
  message(FATAL_ERROR "the stored play time is not the three runs' 300 s:\n${prefs}")
endif()
string(FIND "${prefs}" "F9u8w09oQntzBITU\tint\t3" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the stored session count is not 3:\n${prefs}")
endif()
