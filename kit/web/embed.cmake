# Writes the pictures named in NAMES, each FOLDER/<name>.bmp, to OUTPUT as
# C++ byte arrays, and kPictures: each picture's name and bytes, as the
# BuiltIn rows of the file that includes it.
set(text "// Made by kit/web/embed.cmake from assets/; do not edit.\n")
set(table "")
set(index 0)
foreach(name IN LISTS NAMES)
  file(READ "${FOLDER}/${name}.bmp" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND text "inline constexpr unsigned char kPicture${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", kPicture${index}, sizeof kPicture${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "inline constexpr BuiltIn kPictures[] = {\n${table}};\n")
file(WRITE "${OUTPUT}" "${text}")
