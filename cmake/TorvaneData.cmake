# Data shipped with the program: databases are kept as SQL text and built into SQLite
# files next to the executable; tables that are part of the program are compiled in.

set(TORVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(TORVANE_GENERATED_SOURCES "")
file(MAKE_DIRECTORY ${TORVANE_GENERATED_DIR})

find_program(SQLITE3_EXECUTABLE sqlite3 REQUIRED)

set(TORVANE_DATA_OUTPUTS "")
function(torvane_database sql_file db_name)
  set(out ${TORVANE_OUTPUT_DIR}/${db_name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVANE_OUTPUT_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${out}.tmp
    COMMAND ${SQLITE3_EXECUTABLE} -bail ${out}.tmp < ${sql_file}
    COMMAND ${CMAKE_COMMAND} -E rename ${out}.tmp ${out}
    DEPENDS ${sql_file}
    COMMENT "Building ${db_name}"
    VERBATIM)
  set(TORVANE_DATA_OUTPUTS ${TORVANE_DATA_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()

if(EXISTS ${CMAKE_SOURCE_DIR}/data/credits/credits.sql)
  torvane_database(${CMAKE_SOURCE_DIR}/data/credits/credits.sql Credits.db)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/data/materials/materials.sql)
  torvane_database(${CMAKE_SOURCE_DIR}/data/materials/materials.sql mur2005.db)
endif()

# Text data compiled into the program as a string constant.
function(torvane_embed_text input symbol)
  set(out ${TORVANE_GENERATED_DIR}/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${out} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
    COMMENT "Embedding ${symbol}"
    VERBATIM)
  set(TORVANE_GENERATED_SOURCES ${TORVANE_GENERATED_SOURCES} ${out} PARENT_SCOPE)
endfunction()

if(EXISTS ${CMAKE_SOURCE_DIR}/data/gas-tables.txt)
  torvane_embed_text(${CMAKE_SOURCE_DIR}/data/gas-tables.txt GasTablesText)
endif()

# The help file and its pictures, opened from the program's folder.
if(EXISTS ${CMAKE_SOURCE_DIR}/data/AideTorvane.html)
  file(GLOB TORVANE_HELP_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*.png)
  set(help_outputs ${TORVANE_OUTPUT_DIR}/AideTorvane.html)
  set(help_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVANE_OUTPUT_DIR}/help
                    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/AideTorvane.html
                            ${TORVANE_OUTPUT_DIR})
  foreach(picture ${TORVANE_HELP_PICTURES})
    get_filename_component(picture_name ${picture} NAME)
    list(APPEND help_outputs ${TORVANE_OUTPUT_DIR}/help/${picture_name})
    list(APPEND help_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${picture} ${TORVANE_OUTPUT_DIR}/help)
  endforeach()
  add_custom_command(
    OUTPUT ${help_outputs}
    ${help_commands}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/AideTorvane.html ${TORVANE_HELP_PICTURES}
    COMMENT "Copying the help file and its pictures"
    VERBATIM)
  list(APPEND TORVANE_DATA_OUTPUTS ${help_outputs})
endif()

add_custom_target(torvane_data ALL DEPENDS ${TORVANE_DATA_OUTPUTS})
