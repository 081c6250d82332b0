# nlohmann/json from its source release (header-only), for the repository's find_package(nlohmann_json).
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                                "${RAILGUARD_JSON_INCLUDE}")
endif()
set(nlohmann_json_FOUND TRUE)
