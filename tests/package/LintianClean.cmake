# Runs lintian on the package with every tag shown, info and pedantic ones included. Any error or
# warning fails; so does any other tag that ACCEPTED does not list with the reason it stays.
# Variables: DEB (the package), ACCEPTED (the list: a severity letter, a tag, the reason).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND lintian --pedantic --display-info --show-overrides --no-tag-display-limit "${DEB}"
                OUTPUT_VARIABLE report RESULT_VARIABLE status)
message("${report}")
if(NOT status MATCHES "^[01]$")
  message(FATAL_ERROR "lintian did not run (${status})")
endif()

file(STRINGS "${ACCEPTED}" accepted REGEX "^[A-Z] ")
set(accepted_tags)
foreach(line IN LISTS accepted)
  string(REGEX MATCH "^[A-Z] [^ ]+" tag "${line}")
  list(APPEND accepted_tags "${tag}")
endforeach()

string(REPLACE "\n" ";" lines "${report}")
set(problems)
foreach(line IN LISTS lines)
  if(line MATCHES "^([EWIPXO]): [^ ]+: ([^ ]+)")
    set(tag "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_1 MATCHES "[EW]" OR NOT tag IN_LIST accepted_tags)
      list(APPEND problems "${tag}")
    endif()
  endif()
endforeach()
if(problems)
  list(REMOVE_DUPLICATES problems)
  list(JOIN problems ", " problems)
  message(FATAL_ERROR "lintian reports ${problems}: fix the package, or for an info or pedantic tag "
                      "that must stay, say why in ${ACCEPTED}")
endif()
