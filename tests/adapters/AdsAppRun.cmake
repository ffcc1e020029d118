# End to end: the app played headless by the bot with the real adapters and the test ads.
#  1. defaults: banners, interstitials, an app-open ad after a pause and a return; every
#     request carries the child-directed tags; every paid impression reaches the analytics file;
#  2. nothing to fill: the refusals are logged, asked again, and the game plays on;
#  3. load errors: the same, with the error's text;
#  4. an SDK that never starts: the manager stays pending and the game plays on.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P AdsAppRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

function(run name)
  execute_process(COMMAND ${APP} --headless --autoplay --seed 1 ${ARGN} --data-dir ${DIR}/${name} --log ${DIR}/${name}.log
                  TIMEOUT 120 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name}: the app ended with ${rc}")
  endif()
  file(READ ${DIR}/${name}.log text)
  set(LOG "${text}" PARENT_SCOPE)
endfunction()


run(defaults --seconds 300 --event 100:pause --event 103:resume)
foreach(line "[ADMOB] Initialization SUCCESS" "[AdsManager.Initialize]: PASS" "[Banner.OnLoadedEvent]" "[MobileAds] test ad on screen: Interstitial"
             "[AppAutoplay] tap TestAdClose" "[Interstitial.OnClosedEvent]" "[Device] event 103:resume" "AppOpenAd is loaded -> Showing AppOpenAd..."
             "[AppOpenAd.OnClosedEvent]")
  expect_contains("${LOG}" "${line}" "the log of the default run")
endforeach()
expect_at_least("[Interstitial.OnClosedEvent]" 2 "the default run")
file(STRINGS ${DIR}/defaults/ad_requests.jsonl requests)
list(LENGTH requests all)
if(all LESS 5)
  message(FATAL_ERROR "only ${all} ad requests were recorded")
endif()
foreach(tag "\"npa\":\"1\"" "\"tagForChildDirectedTreatment\":\"True\"" "\"maxAdContentRating\":\"G\"")
  set(tagged ${requests})
  list(FILTER tagged INCLUDE REGEX "${tag}")
  list(LENGTH tagged n)
  if(NOT n EQUAL all)
    message(FATAL_ERROR "${n} of ${all} ad requests carry ${tag}")
  endif()
endforeach()
count_of("${LOG}" "[OnPaidEvent]:" paid)
file(READ ${DIR}/defaults/analytics.jsonl records)
count_of("${records}" "\"name\":\"ad_revenue\"" revenue)
if(paid LESS 3 OR NOT revenue EQUAL paid)
  message(FATAL_ERROR "${paid} paid events in the log, ${revenue} ad revenue reports in analytics.jsonl")
endif()

file(WRITE ${DIR}/nofill.json "{\"mobileAds\": {\"fill\": 0}}")
run(nofill --seconds 120 --sdk ${DIR}/nofill.json)
expect_at_least("[Interstitial.OnFailedToLoadEvent]" 3 "a run with nothing to fill")
expect_at_least("[Banner.OnFailedToLoadEvent]:" 2 "a run with nothing to fill")
expect_contains("${LOG}" "Error: No fill." "a run with nothing to fill")
expect_contains("${LOG}" "Interstitial not loaded. Show interstitial cancelled" "a run with nothing to fill")
expect_contains("${LOG}" "[MainGameBot] touch the target" "a run with nothing to fill")

file(WRITE ${DIR}/errors.json "{\"mobileAds\": {\"loadError\": 2, \"loadErrorMessage\": \"Network error.\"}}")
run(errors --seconds 60 --sdk ${DIR}/errors.json)
expect_at_least("Error: Network error." 5 "a run with load errors")
expect_contains("${LOG}" "[MainGameBot] touch the target" "a run with load errors")

file(WRITE ${DIR}/never.json "{\"mobileAds\": {\"start\": \"never\"}}")
run(never --seconds 60 --sdk ${DIR}/never.json)
expect_contains("${LOG}" "[MobileAds] initialisation never completes" "a run whose SDK never starts")
expect_contains("${LOG}" "[MainGameBot] touch the target" "a run whose SDK never starts")
string(FIND "${LOG}" "[AdsManager.Initialize]: PASS" passed)
if(NOT passed EQUAL -1)
  message(FATAL_ERROR "the manager passed although its SDK never started:\n${LOG}")
endif()
