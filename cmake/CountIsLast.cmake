# cmake -D ROOT=<project> -D "FOLDERS=<folder> ..." -D STAMP=<file> -P CountIsLast.cmake
#
# Refuses an enum whose count is not its last enumerator. Tables and arrays by an enum's values are sized by its count,
# `Count` or the enum's name followed by `Count` (`GridFlag::Count`, `WvColorSlotCount`), and a reader bounds what it
# takes by the value before it; an enumerator after the count would be a value that no table has a row for, and the
# compiler says nothing of it. Reads the headers and sources in and below the folders, which are relative to ROOT, and
# touches STAMP when every enum is in order, for the build to know that it need not look again until a file changes.

separate_arguments(folders UNIX_COMMAND "${FOLDERS}")
set(findings "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(READ ${ROOT}/${file} text)
        string(FIND "${text}" "Count" mentioned)
        if(mentioned EQUAL -1)
            continue()
        endif()
        # Comments and the insides of literals go, the ends of their lines stay, so that the lines keep their numbers.
        # A semicolon would split the text into a list.
        string(REGEX REPLACE "//[^\n]*" "" text "${text}")
        # A comment between stars within a line, which may stand before an enumerator; one over several lines would
        # take line ends with it.
        string(REGEX REPLACE "/\\*([^*\n]|\\*+[^*/\n])*\\*+/" " " text "${text}")
        string(REGEX REPLACE "'([^'\\\n]|\\\\.)*'" "''" text "${text}")
        string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" text "${text}")
        string(REPLACE ";" "," text "${text}")
        string(REGEX MATCHALL "(^|[^A-Za-z0-9_])enum[ \t\r\n]+[^{},()=]*{[^{}]*}" enums "${text}")
        foreach(enum IN LISTS enums)
            string(REGEX MATCH "enum[ \t\r\n]+((class|struct)[ \t\r\n]+)?([A-Za-z_][A-Za-z0-9_]*)?[^{]*{([^}]*)}" _
                "${enum}")
            set(name "${CMAKE_MATCH_3}")
            string(REPLACE "," ";" enumerators "${CMAKE_MATCH_4}")
            set(names "")
            foreach(enumerator IN LISTS enumerators)
                if(enumerator MATCHES "^[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*)")
                    list(APPEND names ${CMAKE_MATCH_1})
                endif()
            endforeach()
            list(LENGTH names count)
            set(index 0)
            foreach(enumerator IN LISTS names)
                math(EXPR index "${index} + 1")
                if(NOT (enumerator STREQUAL "Count" OR enumerator STREQUAL "${name}Count") OR index EQUAL count)
                    continue()
                endif()
                string(FIND "${text}" "${enum}" at)
                string(SUBSTRING "${text}" 0 ${at} before)
                string(REGEX MATCHALL "\n" lines "${before}")
                list(LENGTH lines line)
                if(enum MATCHES "^\n")
                    math(EXPR line "${line} + 1")
                endif()
                math(EXPR line "${line} + 1")
                list(SUBLIST names ${index} -1 after)
                list(LENGTH after following)
                list(JOIN after ", " after)
                if(following EQUAL 1)
                    set(follow "follows")
                    set(them "it")
                else()
                    set(follow "follow")
                    set(them "them")
                endif()
                string(APPEND findings "${file}:${line}: error: ${after} ${follow} ${enumerator}, the count of the enum"
                    " ${name} by which its tables are sized: put ${them} before ${enumerator}, which stays last\n")
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(findings)
    message(NOTICE "${findings}")
    message(FATAL_ERROR "An enum's count is its last enumerator (docs/extending.md, An enumerator or a row of a table).")
endif()
file(TOUCH ${STAMP})
