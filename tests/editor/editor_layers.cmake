# Fails when the editor's layers are crossed: Qt outside window/, window/ used by anything but
# the program, the window tests, the start-up bench and the manual's builder and tests, or a logic
# folder including one above it (core < keys < write, import, legends; core < keyboard_test).
# Run with -DSOURCE_DIR=<project root>.

set(top_folders bench dorvel editor examples fuzz man manual outside platform tests varno
    virtual_keyboards)
string(CONCAT window_users "^(editor/window/|editor/main\\.cpp$|editor/bench/|tests/editor/window/|"
       "manual/builder/|tests/manual/)")
# The folders each logic folder must not include.
set(above_core "keys|write|import|legends|cli|window")
set(above_keys "write|import|legends|cli|window")
set(above_write "import|legends|cli|window")
set(above_import "write|legends|cli|window")
set(above_legends "write|import|keyboard_test|cli|window")
set(above_keyboard_test "keys|write|import|legends|cli|window")
set(above_cli "window")

set(failures "")
foreach(top IN LISTS top_folders)
  file(GLOB_RECURSE paths "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp"
       "${SOURCE_DIR}/${top}/*.c")
  foreach(path IN LISTS paths)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include")
    string(REGEX MATCH "^editor/(core|keys|write|import|legends|keyboard_test|cli)/" logic
                 "${name}")
    set(layer "${CMAKE_MATCH_1}")
    foreach(line IN LISTS includes)
      if(layer AND line MATCHES "include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]*/)")
        list(APPEND failures "${name} includes Qt: ${line}")
      elseif(layer AND line MATCHES "include[ \t]*[<\"](\\.\\./)*(${above_${layer}})/")
        list(APPEND failures "${name} includes a folder above ${layer}/: ${line}")
      elseif(NOT name MATCHES "${window_users}" AND line MATCHES "include[ \t]*[<\"](\\.\\./)*window/")
        list(APPEND failures "${name} includes window/: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Editor layers crossed:\n${text}")
endif()
