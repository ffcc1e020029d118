# A new round order every launch, and a run repeated exactly from its seed: two launches without
# --seed log different seeds; the seed one of them logged, given back with --seed, plays the
# same rounds (targets, touches and their game times), and so does --seed 3 twice.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P Seed.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

# Runs the main game with the bot; sets `seed` to the logged seed and `rounds` to the game's lines.
function(play name seed_out rounds_out)
  execute_process(COMMAND ${APP} --headless --scene 03_Main --mode frutas --autoplay --seconds 40 --data-dir ${DIR}/${name}
                          --log ${DIR}/${name}.log ${ARGN}
                  TIMEOUT 60 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the app ended with ${rc}:\n${err}")
  endif()
  file(STRINGS ${DIR}/${name}.log lines)
  set(rounds "")
  set(seed "")
  foreach(line IN LISTS lines)
    if(line MATCHES "\\[App\\] random seed ([0-9]+)")
      set(seed ${CMAKE_MATCH_1})
    elseif(line MATCHES "MainGameManager|MainGameBot|START ANIMATION")
      string(APPEND rounds "${line}\n")
    endif()
  endforeach()
  if(seed STREQUAL "" OR rounds STREQUAL "")
    message(FATAL_ERROR "${name}: no seed or no round in the log:\n${lines}")
  endif()
  set(${seed_out} ${seed} PARENT_SCOPE)
  set(${rounds_out} "${rounds}" PARENT_SCOPE)
endfunction()

play(first first_seed first_rounds)
play(second second_seed second_rounds)
if(first_seed STREQUAL second_seed)
  message(FATAL_ERROR "two launches without --seed both used seed ${first_seed}")
endif()
file(READ ${DIR}/first.log first_log)
expect_contains("${first_log}" "(from the clock; --seed ${first_seed} repeats this run)" "the first log")

play(again again_seed again_rounds --seed ${first_seed})
if(NOT again_seed STREQUAL first_seed OR NOT again_rounds STREQUAL first_rounds)
  message(FATAL_ERROR "--seed ${first_seed} did not repeat the run:\n${first_rounds}\nversus\n${again_rounds}")
endif()

play(three three_seed three_rounds --seed 3)
play(three_again three_again_seed three_again_rounds --seed 3)
if(NOT three_seed STREQUAL "3" OR NOT three_rounds STREQUAL three_again_rounds)
  message(FATAL_ERROR "--seed 3 twice played different rounds:\n${three_rounds}\nversus\n${three_again_rounds}")
endif()
