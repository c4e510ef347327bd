# The core's folders lean one way: a header includes only headers of its own folder and of
# the folders before it in ORDER. Sources may reach further in one case only, the running
# whole of application, controls and form: the application runs its forms and builds the
# message box, and a control asks its form for the focus and the clipboard.
# Variables: CORE (the toolkit/core folder).
cmake_minimum_required(VERSION 3.25)
set(ORDER layout object text application controls form binding)
set(SOURCES_MAY_REACH "application:form" "controls:form")

file(GLOB files RELATIVE "${CORE}" "${CORE}/*/*.h" "${CORE}/*/*.cpp")
set(wrong "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND ORDER "${folder}" rank)
  if(rank EQUAL -1)
    string(APPEND wrong "\n  ${file}: the folder ${folder} is not in the order")
    continue()
  endif()
  file(STRINGS "${CORE}/${file}" includes REGEX "^#include \"toolkit/core/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"toolkit/core/([^/\"]+)/.*" "\\1" target "${line}")
    list(FIND ORDER "${target}" targetRank)
    if(targetRank LESS_EQUAL rank AND NOT targetRank EQUAL -1)
      continue()
    endif()
    if(file MATCHES "\\.cpp$" AND "${folder}:${target}" IN_LIST SOURCES_MAY_REACH)
      continue()
    endif()
    string(APPEND wrong "\n  ${file} includes ${target}/: ${line}")
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "against the core's one-way folders (${ORDER}):${wrong}")
endif()
