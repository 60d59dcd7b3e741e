# Build settings: give them with -D when configuring. Each becomes a text constant of "data/settings.h".
set(settings_header "// Generated from cmake/settings.cmake.\n#pragma once\n\nnamespace zentor {\n\n")

macro(zentor_setting constant variable default description)
  set(${variable} "${default}" CACHE STRING "${description}")
  string(APPEND settings_header "inline constexpr char ${constant}[] = \"${${variable}}\";\n")
endmacro()

# zentor_setting(kName ZENTOR_NAME "default" "What it is")

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/data/settings.h CONTENT "${settings_header}\n}  // namespace zentor\n")
