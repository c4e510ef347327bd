# Runs layoutc on a broken layout: it must exit with 1 and name the file, line and column on stderr.
# cmake -DLAYOUTC=<exe> -DINPUT=<file> -DEXPECTED=<stderr text> -DWORK=<dir> -P LayoutcFails.cmake
execute_process(
  COMMAND "${LAYOUTC}" "${INPUT}" "${WORK}" "${WORK}/unused.cpp" storedLayout
  RESULT_VARIABLE result
  ERROR_VARIABLE stderr)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "layoutc exited with '${result}', expected 1")
endif()
string(FIND "${stderr}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "layoutc said '${stderr}', expected it to contain '${EXPECTED}'")
endif()
if(EXISTS "${WORK}/unused.cpp")
  message(FATAL_ERROR "layoutc wrote an output file despite the error")
endif()
