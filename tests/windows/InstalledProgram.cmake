# Installs a Windows build into a fresh folder and checks what a user gets: exactly one file,
# bin/Corvalina.exe, that needs no DLL of its own beside it, only those every Windows has.
#
#   cmake -DBUILD=<build> -DROOT=<empty folder to install into> -DOBJDUMP=<mingw objdump> -P InstalledProgram.cmake

cmake_minimum_required(VERSION 3.25)

# Windows' own libraries, as the import table spells them (compared without case).
set(system_dlls advapi32 comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shcore shell32
                shlwapi user32 uxtheme version winmm)

file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${ROOT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} failed")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
if(NOT installed STREQUAL "bin/Corvalina.exe")
  message(FATAL_ERROR "the install holds '${installed}', not bin/Corvalina.exe alone")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${ROOT}/bin/Corvalina.exe OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${ROOT}/bin/Corvalina.exe")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "Corvalina.exe imports nothing: objdump's report is not what this check reads")
endif()
foreach(import IN LISTS imports)
  string(REGEX REPLACE "DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "Corvalina.exe imports ${import}, which is not one of Windows' own DLLs")
  endif()
  message(STATUS "imports ${import}")
endforeach()
if(NOT headers MATCHES "Subsystem[\t ]+00000002")
  message(FATAL_ERROR "Corvalina.exe is not a GUI program: it would open a console window")
endif()
