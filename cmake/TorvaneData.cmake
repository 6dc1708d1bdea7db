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

add_custom_target(torvane_data ALL DEPENDS ${TORVANE_DATA_OUTPUTS})
