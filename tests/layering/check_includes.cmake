# Keeps the include graph between the folders of src/ one-way, SQLite and
# the connection under a calendar (store/Connection.h) inside src/store, libical inside src/ics (the iCalendar mapping) and Qt
# Multimedia inside plugins/chime (loaded at the first chime). Run as
#   cmake -DSOURCE_DIR=<repository> -P tests/layering/check_includes.cmake
# It stops with every offending file:line listed, or says nothing.
cmake_minimum_required(VERSION 3.25)

# Lower folders never know the windows above them: a window above announces
# what happened with Qt signals, and the main window in startup/ wires those
# signals to the windows that react. So a file may include its own folder and
# the folders before it, never one after it. A folder new to src/ must be
# placed here before it builds; folders planned but not yet there are fine.
set(FOLDER_ORDER
  shared
  platform
  store
  ics
  sync
  calendar
  printing
  reminders
  dayview
  editing
  search
  maintenance
  help
  startup)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "Give the repository: cmake -DSOURCE_DIR=<repository> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(problems "")

# Every folder of src/ has its place in the order.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${entry}" AND NOT entry IN_LIST FOLDER_ORDER)
    list(APPEND problems "src/${entry}/ is not in FOLDER_ORDER: place it in tests/layering/check_includes.cmake")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
  "${SOURCE_DIR}/agent/*.h" "${SOURCE_DIR}/agent/*.cpp"
  "${SOURCE_DIR}/plugins/*.h" "${SOURCE_DIR}/plugins/*.cpp")
list(SORT sources)

foreach(source IN LISTS sources)
  # The folder's rank in the order; app/, the agent in agent/ and the
  # plugins sit above every folder.
  string(REGEX MATCH "^(src|app|agent|plugins)/(([^/]+)/)?" top "${source}")
  set(folder "${CMAKE_MATCH_3}")
  # A file outside the order (its folder is reported above) still gets the
  # SQLite check.
  if(NOT CMAKE_MATCH_1 STREQUAL "src")
    set(rank 999)
  elseif(folder STREQUAL "")
    list(APPEND problems "${source} is not in a folder of src/")
    set(rank -1)
  else()
    list(FIND FOLDER_ORDER "${folder}" rank)
  endif()
  set(mayUseSqlite FALSE)
  if(source MATCHES "^src/store/")
    set(mayUseSqlite TRUE)
  endif()
  set(mayUseLibical FALSE)
  if(source MATCHES "^src/ics/")
    set(mayUseLibical TRUE)
  endif()
  set(mayUseMultimedia FALSE)
  if(source MATCHES "^plugins/chime/")
    set(mayUseMultimedia TRUE)
  endif()

  file(READ "${SOURCE_DIR}/${source}" text)
  # One list element per line. Characters that CMake's lists treat
  # specially never occur in an include line, so they go.
  string(REGEX REPLACE "[][;\\\\\r]" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(lineNumber 0)
  foreach(line IN LISTS lines)
    math(EXPR lineNumber "${lineNumber} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      continue()
    endif()
    set(bracket "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(bracket STREQUAL "<")
      set(shown "<${header}>")
    else()
      set(shown "\"${header}\"")
    endif()

    if(NOT mayUseSqlite AND (header MATCHES "^SQLiteCpp/" OR header STREQUAL "sqlite3.h"))
      list(APPEND problems "${source}:${lineNumber} includes ${shown}: only src/store may use SQLite")
    endif()
    if(NOT mayUseSqlite AND header STREQUAL "store/Connection.h")
      list(APPEND problems "${source}:${lineNumber} includes ${shown}: only src/store reaches the SQLite connection (tests and benchmarks may)")
    endif()
    if(NOT mayUseLibical AND header MATCHES "^libical/")
      list(APPEND problems "${source}:${lineNumber} includes ${shown}: only src/ics may use libical")
    endif()
    if(NOT mayUseMultimedia AND (header MATCHES "^QtMultimedia/" OR header MATCHES "^Q(SoundEffect|MediaDevices|AudioDevice|MediaPlayer|AudioOutput)$"))
      list(APPEND problems "${source}:${lineNumber} includes ${shown}: only plugins/chime may use Qt Multimedia")
    endif()

    if(rank GREATER_EQUAL 0 AND bracket STREQUAL "\"" AND header MATCHES "^([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
      list(FIND FOLDER_ORDER "${target}" targetRank)
      if(targetRank GREATER rank)
        list(APPEND problems
          "${source}:${lineNumber} includes ${header}: ${folder} may not include ${target} (a later folder)")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH problems count)
if(count GREATER 0)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "The folder layering is broken in ${count} place(s):\n  ${listed}\n"
    "A folder may include itself and the folders before it in FOLDER_ORDER; "
    "only src/store includes SQLiteCpp or sqlite3.h, only src/ics libical, and only plugins/chime Qt Multimedia.")
endif()
