# Precompiled headers and unity builds.
#
# velmoc_precompile(TARGET [QT_CORE] [QT_WIDGETS] [GTEST]) gives a target a precompiled header
# of the standard library headers the sources use most, with the Qt Core or Qt Widgets headers
# and GoogleTest when the target uses them. Each target compiles its own: the targets differ in the macros
# that the Qt headers read (QT_NO_CAST_FROM_ASCII, the QT_*_LIB list), which a shared header
# would have to match exactly.
#
# VELMOC_UNITY compiles the sources of each test program a few at a time in one translation
# unit (CMake's unity build; see velmoc_add_gtest). The program's own libraries are compiled a
# file at a time: their files keep helpers of the same name in anonymous namespaces. The test
# run turns it on; the quick loop keeps it off, so that an edit rebuilds one file.
option(VELMOC_UNITY "Compile each test program's sources a few at a time (unity build)" OFF)
option(VELMOC_PRECOMPILE "Precompile the standard, Qt and GoogleTest headers of each target" ON)
set(VELMOC_TEST_SHARDS 0 CACHE STRING "Run each test program as this many CTest tests (0: a CTest test for each of its tests)")
set(VELMOC_PRECOMPILE_MIN_UNITS 4 CACHE STRING "Fewest translation units a target precompiles its headers for")

set(VELMOC_PCH_STD <algorithm> <array> <cstdint> <filesystem> <functional> <memory> <optional>
    <string> <string_view> <vector>)
set(VELMOC_PCH_QT_CORE <QObject> <QString> <QTimer>)
set(VELMOC_PCH_QT_WIDGETS <QApplication> <QDialog> <QKeyEvent> <QLabel> <QPainter> <QPushButton>
    <QWidget>)

function(velmoc_precompile target)
  if(NOT VELMOC_PRECOMPILE)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT_CORE;QT_WIDGETS;GTEST" "" "")
  set(headers ${VELMOC_PCH_STD})
  if(arg_QT_CORE OR arg_QT_WIDGETS)
    list(APPEND headers ${VELMOC_PCH_QT_CORE})
  endif()
  if(arg_QT_WIDGETS)
    list(APPEND headers ${VELMOC_PCH_QT_WIDGETS})
  endif()
  if(arg_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Gives every compiled target under DIR its precompiled header: with the Qt Core headers where
# the target runs moc (so it has Qt's include folders), the Qt Widgets ones where it links the
# windows, GoogleTest where it links it.
function(velmoc_precompile_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    # A precompiled header costs as much as parsing the headers for two or three files: it
    # pays only where the target compiles more translation units than that.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx|c)$")
    list(LENGTH sources count)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
      get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
      set(alone 0)
      foreach(source IN LISTS sources)
        get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(skip)
          math(EXPR alone "${alone} + 1")
        endif()
      endforeach()
      math(EXPR count "(${count} - ${alone} + ${batch} - 1) / ${batch} + ${alone}")
    endif()
    if(count LESS VELMOC_PRECOMPILE_MIN_UNITS)
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(flags)
    if(automoc)
      list(APPEND flags QT_CORE)
      if(links MATCHES "Qt6::Widgets|velmoc_ui|velmoc_dialogs|velmoc_editor|velmoc_audience|velmoc_app_net")
        list(APPEND flags QT_WIDGETS)
      endif()
    endif()
    if(links MATCHES "GTest::")
      list(APPEND flags GTEST)
    endif()
    velmoc_precompile(${target} ${flags})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    velmoc_precompile_all(${subdir})
  endforeach()
endfunction()
