# Collects the sources of a library from a list of folders below src/.
# New files are picked up on the next build without editing any CMakeLists.
function(arborlore_collect_sources out_var)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp
            ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
        list(APPEND result ${found})
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Public GEDCOM and other files some tests read when present (a git worktree elsewhere names
# the folder with -DARBORLORE_SHARED_TESTDATA_DIR=...).
set(ARBORLORE_SHARED_TESTDATA_DIR "${CMAKE_SOURCE_DIR}/../shared/testdata" CACHE PATH
    "Folder of the shared test files; tests that need them skip when it is absent")

# One QtTest executable per tests/<folder>/tst_<name>.cpp, registered with CTest.
# Helper sources of a folder (files not starting with tst_) are compiled into every test of it.
function(arborlore_add_tests folder)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
    file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
                                        ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    list(FILTER helpers EXCLUDE REGEX "/tst_[^/]*$")
    foreach(test_src IN LISTS tests)
        get_filename_component(name ${test_src} NAME_WE)
        string(REPLACE "/" "_" prefix ${folder})
        set(target ${prefix}_${name})
        add_executable(${target} ${test_src} ${helpers})
        target_link_libraries(${target} PRIVATE ArborloreTestSupport ${ARGN})
        target_compile_definitions(${target} PRIVATE
            ARBORLORE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
            ARBORLORE_SHARED_TESTDATA_DIR="${ARBORLORE_SHARED_TESTDATA_DIR}")
        arborlore_autogen_depends(${target})
        # New packages are copied from the build's template of an empty store.
        if(TARGET arborlore_store_template)
            add_dependencies(${target} arborlore_store_template)
        endif()
        add_test(NAME ${folder}/${name} COMMAND ${target})
        set_tests_properties(${folder}/${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ARBORLORE_TEST_OUTPUT_DIR=${CMAKE_BINARY_DIR}/test-output"
            TIMEOUT ${ARBORLORE_TEST_TIMEOUT})
    endforeach()
endfunction()

# Automoc's Ninja rule only reruns for the files it saw last time, so a file added through the
# globs above would not be moc'ed until the autogen folder is deleted. When a target's list of
# sources changes, its autogen stamp is removed here at configure time, which makes it run again.
function(arborlore_autogen_depends target)
    get_target_property(srcs ${target} SOURCES)
    list(SORT srcs)
    string(REPLACE ";" "\n" content "${srcs}")
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(old "")
    if(EXISTS ${list_file})
        file(READ ${list_file} old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE ${list_file} "${content}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()
